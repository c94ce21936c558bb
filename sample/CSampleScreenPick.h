#ifndef TINTWISE_SAMPLE_CSAMPLESCREENPICK_H
#define TINTWISE_SAMPLE_CSAMPLESCREENPICK_H

#include "colour/ColourTypes.h"
#include "sampling/PickedColour.h"
#include "sample/ScreenPicking.h"

#include <QObject>
#include <QPointer>

#include <functional>

#include "sample/CScreenPicker.h"
class QAction;
class QImage;
class QWidget;

// The Sample and Match page's Pick from Screen command. On X11 the window
// hides, the screens are grabbed and the screen picker takes over; on
// Wayland the desktop portal picks; where neither can, the command is
// disabled and its tool tip says why. A colour picked reaches the page as
// colourGiven, as a pick from an image would, with where it came from
// ("Screen 1203, 455, 5×5"); a cancelled pick changes nothing.
//
// Object name for tests: "pickFromScreen".
class CSampleScreenPick : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        int pickSize = 1;
        ColourAveragingMode mode = ColourAveragingMode::Rgb;
    };

    // page's window is hidden while the screen is grabbed; options gives the
    // pick size and averaging mode at the moment of the pick.
    CSampleScreenPick(QWidget* window, std::function<Options()> options);

    QAction* action() const { return m_action; }
    const ScreenPickSupport& support() const { return m_support; }
    // The picker while one runs (for tests), else null.
    CScreenPicker* picker() const { return m_picker; }

    // Ends a running pick as a cancel would (the page is going away).
    void cancel();

public slots:
    void pick();

signals:
    void colourGiven(const PickedColour& colour, const QString& area);
    // A pick that could not be made, for the status bar.
    void refused(const QString& message);
    // The picker shows (after the grab); for tests.
    void pickerShown();

private:
    void grabAndPick();
    void takePixels(const QImage& pixels, const QRect& area);
    void restoreWindow();

    QWidget* m_window;
    std::function<Options()> m_options;
    QAction* m_action = nullptr;
    ScreenPickSupport m_support;
    ScreenReading m_reading;
    Options m_current;
    QPointer<CScreenPicker> m_picker;
    bool m_running = false;
};

#endif
