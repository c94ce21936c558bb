#ifndef TINTWISE_APP_WINDOWLAYOUT_H
#define TINTWISE_APP_WINDOWLAYOUT_H

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

class CAppSettings;
class QScreen;
class QVariant;
class QWidget;

// No stored window is ever smaller than this in either direction.
constexpr int minimumWindowExtent = 64;

// The main window's first-run rectangle: 90% by 80% of the screen, centred.
QRect defaultMainWindowRect(const QRect& screen);
// The help window's first-run rectangle, sized from the main window's
// rectangle; its position does not follow the main window's.
QRect defaultHelpWindowRect(const QRect& mainRect);

// Makes rect at least minWidth x minHeight, then moves it (and clips it where
// it is larger) so that it lies on screen.
QRect fitRectToScreen(QRect rect, int minWidth, int minHeight, const QRect& screen);
// The same against the primary screen.
QRect fitRectToScreen(const QRect& rect, int minWidth, int minHeight);

// The smallest size that widget's own minimum and its layout allow. Before
// a window is first shown its pages count as empty, so this grows then.
QSize effectiveMinimumSize(const QWidget* widget);

// The stored rectangle (defaultRect when stored is invalid, the key absent)
// fitted to the primary screen, no smaller than widget's minimum size or 64x64.
QRect readWindowRect(const QVariant& stored, const QWidget* widget, const QRect& defaultRect);

// The main window's frame rectangle, stored or default, fitted to the screen.
QRect restoreMainWindowLayout(const CAppSettings& settings, const QWidget* mainWindow);
// The help window's rectangle and splitter sizes, defaults derived from mainRect.
void restoreHelpWindowLayout(const CAppSettings& settings, const QWidget* mainWindow, QRect mainRect, QRect& helpRect,
                             QList<int>& splitterSizes);

// Fits a window that is being shown for the first time to screen, now that
// its layout knows its minimum size. A minimum larger than the screen is
// lowered to the screen's size, so that the layout squeezes the pages instead
// of pushing the window's bottom (status bar, results) off the screen.
void placeWindowOnScreen(QWidget* window, const QRect& screen);

// Whether the main window opens maximised on a screen of this size: below
// 1366x768 a window of 90% by 80% leaves the results too little height.
bool opensMaximised(const QSize& screen);
// Shows the main window as the program starts it on screen: maximised on a
// small screen, else as placed.
void showMainWindow(QWidget* window, const QScreen* screen);

// The primary screen's geometry; an empty rectangle when there is no screen.
QRect primaryScreenGeometry();

#endif
