#include "sample/CMatchResultDelegate.h"

#include "sample/CMatchResultsModel.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace {

// The space between the name and the values below it.
constexpr int NameGap = 1;

} // namespace

CMatchResultDelegate::CMatchResultDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

int CMatchResultDelegate::rowHeight(const QFont& font)
{
    const QFontMetrics metrics(font);
    return padding().top() + 3 * metrics.lineSpacing() + NameGap + padding().bottom();
}

QString CMatchResultDelegate::shownText(const QFontMetrics& metrics, const QString& text, int width)
{
    return metrics.elidedText(text, Qt::ElideRight, width, Qt::TextSingleLine);
}

void CMatchResultDelegate::drawLines(QPainter* painter, const QStyleOptionViewItem& option, const QStringList& lines,
                                     bool centred)
{
    const QRect box = option.rect.marginsRemoved(padding());
    const QFontMetrics metrics(option.font);
    const int gaps = centred ? 0 : NameGap;
    const int height = lines.size() * metrics.lineSpacing() + gaps;
    int y = centred ? box.top() + (box.height() - height) / 2 : box.top();
    painter->setFont(option.font);
    const bool selected = option.state & QStyle::State_Selected;
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    for (int i = 0; i < lines.size(); ++i) {
        const QRect line(box.left(), y, box.width(), metrics.lineSpacing());
        painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          shownText(metrics, lines.at(i), box.width()));
        y += metrics.lineSpacing() + (i == 0 ? gaps : 0);
    }
}

QString CMatchResultDelegate::nameLine(const QModelIndex& index)
{
    const QString name = index.data(Qt::DisplayRole).toString();
    const QString table = index.data(CMatchResultsModel::TableRole).toString();
    return table.isEmpty() ? name : tr("%1 (%2)").arg(name, table);
}

void CMatchResultDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
    painter->save();
    painter->setClipRect(option.rect);
    const bool selected = option.state & QStyle::State_Selected;
    if (selected && index.column() != CMatchResultsModel::SwatchColumn)
        painter->fillRect(option.rect, option.palette.color(QPalette::Highlight));
    switch (index.column()) {
    case CMatchResultsModel::SwatchColumn:
        painter->fillRect(option.rect, index.data(Qt::DecorationRole).value<QColor>());
        // The selected row's swatch is ringed in the highlight colour.
        if (selected) {
            const QColor ring = option.palette.color(QPalette::Highlight);
            const QRect& r = option.rect;
            painter->fillRect(QRect(r.left(), r.top(), r.width(), 3), ring);
            painter->fillRect(QRect(r.left(), r.bottom() - 2, r.width(), 3), ring);
            painter->fillRect(QRect(r.left(), r.top(), 3, r.height()), ring);
        }
        break;
    case CMatchResultsModel::EntryColumn:
        drawLines(painter, option,
                  {nameLine(index), index.data(CMatchResultsModel::RgbTextRole).toString(),
                   index.data(CMatchResultsModel::LabTextRole).toString()},
                  false);
        break;
    default:
        drawLines(painter, option, index.data(Qt::DisplayRole).toString().split(QLatin1Char('\n')), true);
        break;
    }
    // The grid: a line below every cell and right of all but the last column.
    const QColor grid = option.palette.color(QPalette::Mid);
    const QRect& cell = option.rect;
    painter->fillRect(QRect(cell.left(), cell.bottom(), cell.width(), 1), grid);
    if (index.column() + 1 < index.model()->columnCount(index.parent()))
        painter->fillRect(QRect(cell.right(), cell.top(), 1, cell.height()), grid);
    painter->restore();
}

QSize CMatchResultDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), rowHeight(option.font));
}

bool CMatchResultDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem&,
                                     const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return false;
    // The row's own tip: its whole name, how it differs from the sample and
    // what its band means (rich text, the name escaped by the model).
    const QString tip = index.data(Qt::ToolTipRole).toString();
    if (tip.isEmpty())
        return false;
    QToolTip::showText(event->globalPos(), tip, view->viewport(), view->visualRect(index));
    return true;
}
