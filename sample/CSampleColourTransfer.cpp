#include "sample/CSampleColourTransfer.h"

#include "colour/ColourConversions.h"
#include "colour/DeltaE2000.h"
#include "widgets/CColourCopyActions.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QWidget>

namespace {

// A colour given as L*a*b* or Oklab may lie outside sRGB: its swatch then
// shows the nearest sRGB colour, as for a profiled pick.
constexpr float outOfGamutDifference = 0.5f;

} // namespace

CSampleColourTransfer::CSampleColourTransfer(QWidget* page, std::function<QVector<ClipboardColour>()> currentColour)
    : QObject(page)
{
    m_copy = new CColourCopyActions(page, std::move(currentColour));
    m_copy->setEnabled(false);

    m_paste = new QAction(tr("&Paste Colour"), this);
    m_paste->setObjectName(QStringLiteral("pasteColour"));
    m_paste->setShortcut(QKeySequence::Paste);
    m_paste->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    page->addAction(m_paste);
    connect(m_paste, &QAction::triggered, this, &CSampleColourTransfer::paste);

    m_valueEdit = new QLineEdit;
    m_valueEdit->setObjectName(QStringLiteral("colourValueEdit"));
    // Its name stands in the entry until something is typed.
    m_valueEdit->setPlaceholderText(tr("Colour value"));
    m_valueEdit->setAccessibleName(tr("Colour value"));
    m_valueEdit->setToolTip(tr("Type a colour and press Enter: #rgb or #rrggbb, r, g, b (0 to 255), lab:L,a,b, "
                               "CSS rgb(), hsl(), lab(), lch(), oklab(), oklch(), or a CSS colour name."));
    m_valueEdit->setMaxLength(colourTextMaxLength);
    connect(m_valueEdit, &QLineEdit::returnPressed, this, &CSampleColourTransfer::enterValue);
}

void CSampleColourTransfer::addTo(QMenu* menu) const
{
    m_copy->addTo(menu);
    menu->addAction(m_paste);
}

void CSampleColourTransfer::paste()
{
    TextColour colour;
    QString reason;
    if (colourFromMimeData(QGuiApplication::clipboard()->mimeData(), &colour, &reason))
        takeColour(colour, tr("Pasted colour"));
    else
        refuse(tr("The clipboard"), reason);
}

void CSampleColourTransfer::enterValue()
{
    TextColour colour;
    QString reason;
    if (readColourText(m_valueEdit->text(), &colour, &reason))
        takeColour(colour, tr("Pasted colour"));
    else
        refuse(tr("The colour value"), reason);
}

void CSampleColourTransfer::takeColour(const TextColour& colour, const QString& area)
{
    PickedColour pick;
    pick.rgb = colour.rgb;
    pick.lab = colour.lab;
    pick.display = colour.rgb;
    pick.outOfGamut = deltaE2000(rgbToLab(colour.rgb), colour.lab) > outOfGamutDifference;
    emit colourGiven(pick, area);
}

void CSampleColourTransfer::refuse(const QString& what, const QString& reason)
{
    emit refused(tr("%1 holds no colour: %2.").arg(what, reason));
}
