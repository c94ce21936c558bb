#ifndef TINTWISE_SAMPLE_CPICKMARKER_H
#define TINTWISE_SAMPLE_CPICKMARKER_H

#include <QLabel>
#include <QRect>

// The square frame around the pixels a click would pick. It is drawn in the
// screen's device pixels, so that on a scaled screen it hugs a pick of one
// device pixel, which no frame of whole widget pixels could: the widget is
// the smallest one of whole widget pixels around the square, and the frame
// is drawn inside it where the square lies.
class CPickMarker : public QLabel
{
    Q_OBJECT

public:
    explicit CPickMarker(QWidget* parent);

    // Frames the square of side device pixels whose top-left device pixel is
    // topLeft, in the parent's device pixels at ratio, with lines of
    // lineWidth device pixels (inside the square).
    void place(const QPoint& topLeft, int side, int lineWidth, double ratio);
    // The framed square, in the parent's device pixels.
    QRect deviceSquare() const { return m_square; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect m_square;
    int m_deviceLineWidth = 1;
    double m_ratio = 1.0;
};

#endif
