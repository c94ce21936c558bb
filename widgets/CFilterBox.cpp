#include "widgets/CFilterBox.h"

#include "widgets/CColourFilterProxy.h"

#include <QAbstractItemView>
#include <QAction>
#include <QKeyEvent>

CFilterBox::CFilterBox(CColourFilterProxy* proxy, QAbstractItemView* view, QWidget* owner, QWidget* parent)
    : QLineEdit(parent), m_proxy(proxy), m_view(view)
{
    setObjectName(QStringLiteral("filterBox"));
    setPlaceholderText(tr("Find: a name, #6b8 or ~#6b8e23 5 (Ctrl+F)"));
    setClearButtonEnabled(true);
    setMaxLength(colourFilterMaxLength);
    m_help = tr("Shows the entries whose name holds the text (case and accents aside),\n"
                "whose hex begins with #digits, or, after ~, those within a CIEDE2000\n"
                "distance of a colour (5 unless a number follows it), closest first.");
    setToolTip(m_help);

    m_findAction = new QAction(tr("&Find"), owner);
    m_findAction->setObjectName(QStringLiteral("findAction"));
    m_findAction->setShortcut(QKeySequence::Find);
    m_findAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    owner->addAction(m_findAction);
    connect(m_findAction, &QAction::triggered, this, [this] {
        setFocus(Qt::ShortcutFocusReason);
        selectAll();
    });
    connect(this, &QLineEdit::textChanged, this, &CFilterBox::applyText);
}

void CFilterBox::applyText(const QString& text)
{
    m_proxy->setFilterText(text);
    const ColourFilter& filter = m_proxy->filter();
    setToolTip(filter.kind == ColourFilter::Kind::Invalid ? filter.reason : m_help);
    // The list keeps a current row, so that the keys go on from it.
    if (!m_view)
        return;
    if (!m_view->currentIndex().isValid() && m_proxy->rowCount() > 0)
        m_view->setCurrentIndex(m_proxy->index(0, 1));
    // The rows shown start at the top, or at the current row when it stays.
    if (m_view->currentIndex().isValid())
        m_view->scrollTo(m_view->currentIndex());
    else
        m_view->scrollToTop();
}

void CFilterBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && !text().isEmpty()) {
        clear();
        event->accept();
        return;
    }
    // Enter ends the typing, not the dialog (whose default button saves).
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if ((enter || event->key() == Qt::Key_Down || event->key() == Qt::Key_PageDown) && m_view) {
        m_view->setFocus(Qt::TabFocusReason);
        if (!m_view->currentIndex().isValid() && m_proxy->rowCount() > 0)
            m_view->setCurrentIndex(m_proxy->index(0, 1));
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
