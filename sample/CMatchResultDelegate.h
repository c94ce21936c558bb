#ifndef TINTWISE_SAMPLE_CMATCHRESULTDELEGATE_H
#define TINTWISE_SAMPLE_CMATCHRESULTDELEGATE_H

#include <QMargins>
#include <QStyledItemDelegate>

class QFont;
class QFontMetrics;

// Paints the rows of CMatchResultsModel: the swatch filling its cell, the
// entry's name above its RGB and L*a*b* lines, and the band above the score.
// A text wider than its cell ends in "…"; hovering a cut name shows it whole.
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
    // A cut name shows whole in a tool tip; elsewhere the view's own tool tip
    // (the interpretation of the bands) shows.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    static void drawLines(QPainter* painter, const QStyleOptionViewItem& option, const QStringList& lines,
                          bool centred);
};

#endif
