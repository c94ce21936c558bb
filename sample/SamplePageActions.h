#ifndef TINTWISE_SAMPLE_SAMPLEPAGEACTIONS_H
#define TINTWISE_SAMPLE_SAMPLEPAGEACTIONS_H

#include "sample/PickModes.h"

class QAction;
class QActionGroup;
class QObject;

// The Sample and Match page's commands. The page performs them and sets
// their states; its panel's buttons and the window's tool bar show them.
struct SamplePageActions
{
    QAction* maintainLibrary = nullptr;
    QAction* matchColour = nullptr;
    QAction* addToDataSet = nullptr;
    QAction* addToLibrary = nullptr;
    // The pick method: exactly one of clickSelect and rubberBandSelect is checked.
    QActionGroup* pickMethod = nullptr;
    QAction* clickSelect = nullptr;
    QAction* rubberBandSelect = nullptr;
    // The selection mode: exactly one of singleSelection and multipleSelection is checked.
    QActionGroup* selectionMode = nullptr;
    QAction* singleSelection = nullptr;
    QAction* multipleSelection = nullptr;
    QAction* clearMultipleSelection = nullptr;
    QAction* pickFromScreen = nullptr;
    // The image view's zoom, for the window's tool bar; enabled only while
    // the page is the current one, as far as the zoom steps go.
    QAction* zoomOut = nullptr;
    QAction* zoomActualSize = nullptr;
    // The largest zoom step that shows the whole image.
    QAction* zoomFit = nullptr;
    QAction* zoomIn = nullptr;
};

// The page's actions and their groups, children of owner, connected to
// nothing; pickFromScreen is the screen pick's own and left out.
SamplePageActions createSamplePageActions(QObject* owner);

#endif
