#ifndef TINTWISE_SAMPLE_CMATCHRESULTDELEGATE_H
#define TINTWISE_SAMPLE_CMATCHRESULTDELEGATE_H

#include <QMargins>
#include <QStyledItemDelegate>

class QFont;
class QFontMetrics;

// Paints the rows of CMatchResultsModel: the swatch filling its cell, the
// entry's name (with its table's, when every table was matched) above its RGB
// and L*a*b* lines, and the band above the score; the selected row in the
// highlight colour. A text wider than its cell ends in "…". Hovering a row
// shows its tool tip: the whole name, how it differs from the sample, and
// what its band means.
class CMatchResultDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit CMatchResultDelegate(QObject* parent = nullptr);

    // Every row is as high as the entry column's three lines, so that the
    // view needs no measuring of rows.
    static int rowHeight(const QFont& font);
    // text as drawn in width pixels: whole, or cut with "…" at the end.
    static QString shownText(const QFontMetrics& metrics, const QString& text, int width);
    // The space kept free around a cell's texts.
    static QMargins padding() { return QMargins(5, 2, 5, 2); }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The first line of the entry column: "Name", or "Name (Table)".
    static QString nameLine(const QModelIndex& index);

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    static void drawLines(QPainter* painter, const QStyleOptionViewItem& option, const QStringList& lines,
                          bool centred);
};

#endif
