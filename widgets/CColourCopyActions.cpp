#include "widgets/CColourCopyActions.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QWidget>

namespace {

ColourCopyFormat lastChoice = ColourCopyFormat::Hex;

struct FormatRow
{
    ColourCopyFormat format;
    const char* objectName;
    const char* text;
};

const FormatRow formatRows[] = {
    {ColourCopyFormat::Hex, "copyAsHex", QT_TRANSLATE_NOOP("CColourCopyActions", "&Hex (#6b8e23)")},
    {ColourCopyFormat::CssRgb, "copyAsCssRgb", QT_TRANSLATE_NOOP("CColourCopyActions", "CSS &rgb() (rgb(107 142 35))")},
    {ColourCopyFormat::CssLab, "copyAsCssLab",
     QT_TRANSLATE_NOOP("CColourCopyActions", "CSS &lab(), D50 (lab(54.83% -24.56 49.01))")},
    {ColourCopyFormat::Decimal, "copyAsDecimal",
     QT_TRANSLATE_NOOP("CColourCopyActions", "&Decimal (0.4196, 0.5569, 0.1373)")},
    {ColourCopyFormat::NameWithHex, "copyAsNameWithHex",
     QT_TRANSLATE_NOOP("CColourCopyActions", "&Name and Hex (Olive Drab #6b8e23)")},
};

} // namespace

CColourCopyActions::CColourCopyActions(QWidget* shortcutWidget, Colours colours)
    : QObject(shortcutWidget), m_colours(std::move(colours))
{
    m_copy = new QAction(tr("&Copy"), this);
    m_copy->setObjectName(QStringLiteral("copyColour"));
    m_copy->setShortcut(QKeySequence::Copy);
    m_copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    shortcutWidget->addAction(m_copy);
    connect(m_copy, &QAction::triggered, this, &CColourCopyActions::copy);

    m_copyAs = new QMenu(tr("Copy &As"), shortcutWidget);
    m_group = new QActionGroup(this);
    for (const FormatRow& row : formatRows) {
        QAction* action = m_copyAs->addAction(tr(row.text));
        action->setObjectName(QString::fromLatin1(row.objectName));
        action->setCheckable(true);
        m_group->addAction(action);
        const ColourCopyFormat format = row.format;
        connect(action, &QAction::triggered, this, [this, format]() { copyAs(format); });
    }
    // Every menu shows the choice that is in force when it opens.
    connect(m_copyAs, &QMenu::aboutToShow, this, [this]() {
        const QList<QAction*> actions = m_group->actions();
        for (int i = 0; i < actions.size(); ++i)
            actions.at(i)->setChecked(formatRows[i].format == lastChoice);
    });
}

void CColourCopyActions::addTo(QMenu* menu) const
{
    menu->addAction(m_copy);
    menu->addMenu(m_copyAs);
}

void CColourCopyActions::setEnabled(bool enabled)
{
    m_copy->setEnabled(enabled);
    m_copyAs->setEnabled(enabled);
}

ColourCopyFormat CColourCopyActions::lastFormat()
{
    return lastChoice;
}

void CColourCopyActions::copy()
{
    copyColoursToClipboard(m_colours(), lastChoice);
}

void CColourCopyActions::copyAs(ColourCopyFormat format)
{
    lastChoice = format;
    copy();
}
