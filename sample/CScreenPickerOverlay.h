#ifndef TINTWISE_SAMPLE_CSCREENPICKEROVERLAY_H
#define TINTWISE_SAMPLE_CSCREENPICKEROVERLAY_H

#include <QWidget>

class CScreenPicker;

// One screen's full-screen window of the screen picker: the still of that
// screen, and the loupe while the picked pixel lies on it. Input goes to the
// picker.
class CScreenPickerOverlay : public QWidget
{
    Q_OBJECT

public:
    CScreenPickerOverlay(CScreenPicker* picker, int screenIndex);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    CScreenPicker* m_picker;
    int m_screenIndex;
};

#endif
