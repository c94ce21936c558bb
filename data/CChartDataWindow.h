#ifndef TINTWISE_DATA_CCHARTDATAWINDOW_H
#define TINTWISE_DATA_CCHARTDATAWINDOW_H

#include "colour/ColourMetaTypes.h"
#include "tables/CDataColourTable.h"
#include "widgets/CMainTabbedWindow.h"
#include "widgets/CurrentPick.h"
#include "widgets/HelpRoute.h"

#include <QIcon>

#include <optional>

class CAppSettings;
class PaletteFormat;
class CChartDataTabContainer;
class CDataModel;
class QAction;
class QToolButton;
class QWidget;

// The "Data" page: one colour data set at a time, shown and edited in the
// grid, with New, Open, Save and Save As, and the guard against losing
// unsaved changes. The set is in one of three conditions: none (after
// start-up), untitled (new, never saved) or file (opened from or saved to
// its file).
//
// Object names for tests: "buttonNewDataFile", "buttonOpenDataFile",
// "buttonSaveDataFile", "buttonSaveDataFileAs" and their actions "action...".
// The Data page's commands, shown by its panel's buttons.
struct DataPageActions
{
    QAction* newFile = nullptr;
    QAction* open = nullptr;
    QAction* save = nullptr;
    QAction* saveAs = nullptr;
};

class CChartDataWindow : public CMainTabbedWindow
{
    Q_OBJECT

public:
    // Built once by the main window, which adds it as its "Data" tab. The
    // data folder of settings is where files are opened and saved, and it
    // follows the last file; help opens the help of the page's dialogs.
    CChartDataWindow(CAppSettings& settings, const HelpRoute& help, QWidget* parent = nullptr);
    ~CChartDataWindow() override;

    const DataPageActions& actions() const { return m_actions; }
    // "colours.txt - /home/me/Data - ", "Untitled - ", or empty with no set;
    // a "*" after the name while the set has unsaved changes.
    QString titlePrefix() override;

    // True when the caller may go on and drop the set: it has no unsaved
    // changes, the user saved them, or chose not to. False on Cancel or when
    // the save failed.
    bool maybeSave();
    // Asks for a data file and opens it; false when cancelled or the file was
    // not read (the set is then as it was).
    bool openDataFile();
    // Reads fileName in place of the set; a file that cannot be read is
    // reported and leaves the set as it was. Silently false when no such file
    // exists.
    bool loadDataFile(const QString& fileName);
    // A palette file (GIMP, Adobe, Photoshop) as a new, untitled data set.
    bool loadPaletteFile(const QString& fileName);
    // Writes the set as a palette file in format (Save As with a palette
    // filter); the set keeps its own file and state.
    bool exportDataSet(const QString& fileName, const PaletteFormat& format);
    // Writes the set to its file, or asks for one when it has none.
    bool saveDataFile();
    // Asks for a file name ("mycolours" becomes "mycolours.txt") and writes the
    // set there; the set then belongs to that file.
    bool saveDataFileAs();
    // Records a sampled colour (components 0..1) through the add dialog; true
    // when a colour was added.
    bool addColourEntry(double r, double g, double b);

    // The Sample page's current pick, marked on the charts (srgb places it in
    // the ternary chart, lab in the 3D plot); none takes the mark away.
    void showCurrentPick(const RgbColour& srgb, const LabColour& lab, PickPresence presence);

    const CDataColourTable& dataSet() const { return m_dataSet; }
    CDataModel* model() const { return m_model; }
    // The grid and the charts, built on the first call: the window opens on
    // the Sample page, so they wait until this page is first shown or
    // something needs them.
    CChartDataTabContainer* tabContainer();

signals:
    // The title prefix may have changed (file, condition or modified state).
    void titlePrefixChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildToolBar();
    // Builds the grid and the charts over the set as it is now, with the
    // last pick the Sample page gave, in the tab order they have beside
    // the tool bar.
    void buildTabContainer();
    // An action and its panel button, named "action" and "button" followed
    // by objectName.
    QToolButton* createCommandButton(QAction** action, const char* objectName, const QString& text,
                                     const QIcon& icon);
    // New, Open, Save and Save As: each keeps the set when the user cancels
    // or a file fails, and leaves it unmodified when it is done.
    void newSet();
    void openSet();
    void saveSet();
    void saveSetAs();
    // The Save button's icon shows whether the set has unsaved changes.
    void updateActions();
    // The data folder follows the folder of the last file opened or saved.
    void rememberDataFolder(const QString& fileName);

    CAppSettings& m_settings;
    HelpRoute m_help;
    CDataColourTable m_dataSet;
    CDataModel* m_model = nullptr;
    CChartDataTabContainer* m_tabContainer = nullptr;
    // The Sample page's last pick while the charts were not yet built.
    std::optional<CurrentPick> m_pick;
    QToolButton* m_newButton = nullptr;
    QToolButton* m_openButton = nullptr;
    QToolButton* m_saveButton = nullptr;
    QToolButton* m_saveAsButton = nullptr;
    DataPageActions m_actions;
    QIcon m_saveIcon;
    QIcon m_modifiedSaveIcon;
};

#endif
