#ifndef TINTWISE_DATA_CHARTS_CCOLOURCHARTVIEW_H
#define TINTWISE_DATA_CHARTS_CCOLOURCHARTVIEW_H

#include "charts/ChartPoint.h"
#include "colour/ColourMetaTypes.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

class CChartPoints;
class QIODevice;
class QItemSelection;
class QItemSelectionModel;
class QPainter;
class QPrinter;

// What the two charts of a data set share: the points, the selection shared
// with the grid through its selection model (a click on a point selects the
// record, a selection in the grid rings its points), the record's name and
// values under the mouse, the Sample page's current pick, and the picture
// as an image, an SVG drawing or a printed page. A subclass draws.
class CColourChartView : public QWidget
{
    Q_OBJECT

public:
    CColourChartView(CChartPoints* points, QItemSelectionModel* selection, QWidget* parent);

    // The current pick of the Sample page, marked when shown.
    void setCurrentPick(const RgbColour& srgb, const LabColour& lab);
    void clearCurrentPick();
    void setPickShown(bool shown);
    bool pickShown() const { return m_pickShown; }

    // The chart as shown, at size (logical pixels) and ratio pixels each.
    QImage toImage(const QSize& size, qreal ratio = 1.0);
    // The chart as an SVG drawing of size; false when the device failed.
    bool writeSvg(QIODevice* device, const QSize& size);
    // The chart fitted to the printer's page.
    void print(QPrinter* printer);

    // The row under position (widget pixels) as last drawn, or -1.
    int recordAt(const QPoint& position) const;
    // "Name", its RGB and its L*a*b*, for the tool tip.
    virtual QString recordText(int row) const;
    // What the chart shows now, selection and pick included.
    ChartScene scene() const;

signals:
    // A click chose this record (already selected in the selection model).
    void recordClicked(int row);

protected:
    // A frame for the screen, drawn into image.
    virtual void renderFrame(QImage* image) = 0;
    // The same picture through a painter, each point a shape of its own.
    virtual void paintVector(QPainter* painter, const QSizeF& size) = 0;
    virtual const QVector<ScreenPoint>& drawnPoints() const = 0;
    virtual double drawnRadius() const = 0;
    // Draws anew at the next paint.
    void invalidate();
    // True while a press may still become a click (it has not moved far).
    bool pressMayClick() const { return m_pressMayClick; }
    QPoint pressPosition() const { return m_pressPosition; }

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void selectionChanged();
    void showRecordTip(const QPoint& position);

    CChartPoints* m_points;
    QItemSelectionModel* m_selection;
    QVector<int> m_selectedRows;
    QImage m_frame;
    bool m_frameValid = false;
    bool m_hasPick = false;
    bool m_pickShown = true;
    RgbColour m_pickRgb;
    LabColour m_pickLab;
    QPoint m_pressPosition;
    bool m_pressMayClick = false;
    int m_hoverRow = -1;
};

#endif
