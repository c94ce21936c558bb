#ifndef TINTWISE_SAMPLE_CCOLOURIMAGEWINDOW_H
#define TINTWISE_SAMPLE_CCOLOURIMAGEWINDOW_H

#include "app/CMainTabbedWindow.h"
#include "colour/ColourTypes.h"
#include "sample/CMultipleSelect.h"
#include "sample/SampleCommand.h"

#include <QRect>

class CColourImageWindowView;
class CMainWindow;

// The "Sample && Match" page. (Skeleton: the page is being built.)
class CColourImageWindow : public CMainTabbedWindow
{
    Q_OBJECT

public:
    explicit CColourImageWindow(CMainWindow* mainWindow);
    ~CColourImageWindow() override;

    void pageActivated() override;
    QString titlePrefix() override;

    void setImageFileName(const QString& fileName);
    const QString& imageFileName() const { return m_imageFileName; }
    CColourImageWindowView* view() const { return m_view; }
    CMainWindow* mainWindow() const { return m_mainWindow; }

    void reloadLibraryList();
    void refreshRgbLabels();
    void match(bool automatic);
    void updateZoomCommands(int zoomIndex);
    void disableZoomCommands();

    // Called by the image view.
    void showColour(double r, double g, double b, bool none);
    void reset(bool full);
    void addToMultipleSelection(const RgbColour& colour, const QRect& rectangle);
    // SingleSelection (19) or MultipleSelection (20).
    int selectionMode() const { return m_selectionMode; }
    // The eight multiple-selection items.
    const CMultipleSelect* items() const { return m_items; }

public slots:
    void processCommand(int action);

private:
    CMainWindow* m_mainWindow = nullptr;
    CColourImageWindowView* m_view = nullptr;
    QString m_imageFileName;
    int m_selectionMode = SingleSelection;
    CMultipleSelect m_items[MultipleSelectionMaximum];
};

#endif
