#ifndef TINTWISE_SAMPLE_CCOLOURIMAGEWINDOW_H
#define TINTWISE_SAMPLE_CCOLOURIMAGEWINDOW_H

#include "widgets/CMainTabbedWindow.h"
#include "colour/ColourMetaTypes.h"
#include "colour/MatchScoring.h"
#include "sample/CMultipleSelect.h"
#include "sampling/PickedColour.h"
#include "tables/TableMatching.h"
#include "sample/SamplePageActions.h"
#include "settings/CAppSettings.h"
#include "widgets/CurrentPick.h"
#include "widgets/HelpRoute.h"

#include <QList>
#include <QRect>

#include <memory>

class CColourDisplay;
class CSampleColourTransfer;
class CSampleScreenPick;
class CColourImageWindowView;
class CLibColourTable;
class CLibraryTableChoice;
class CMatchDetails;
class CMatchResultsTable;
class CMultipleSelectionStrip;
class PixelReadingAhead;
class QAction;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLayout;
class QToolButton;
class QWidget;

// The "Sample && Match" page: the picking controls, the colour display, the
// multiple selection, the choice of library table and the match results on
// the left, the image view on the right. It is given the settings, the
// library table choice and the help route by whoever builds it, follows the
// settings it shows (changed), and reports to the window that holds it by
// signals.
class CColourImageWindow : public CMainTabbedWindow
{
    Q_OBJECT

public:
    // The page takes libraryChoice into its panel; help opens the help of the
    // dialogs the page opens.
    CColourImageWindow(CAppSettings& settings, CLibraryTableChoice* libraryChoice, const HelpRoute& help,
                       QWidget* parent = nullptr);
    ~CColourImageWindow() override;

    // The page's commands, for the window's tool bar.
    const SamplePageActions& actions() const { return m_actions; }
    CSampleScreenPick* screenPick() const { return m_screenPick; }
    // "leaf.png - /home/me/Pictures - ", or empty with no image.
    QString titlePrefix() override;

    // The file of the image shown; its embedded profile (when profiles are
    // used) is read from it for every later pick, or taken from ahead when
    // it was read there while the image decoded.
    void setImageFileName(const QString& fileName, PixelReadingAhead* ahead = nullptr);
    // Reads the image's profile again, as "Colour/useEmbeddedProfiles" says
    // (from ahead, when given, if it read the same).
    void updatePixelReading(PixelReadingAhead* ahead = nullptr);
    // Reads the current pick, or every multiple-selection item, again from
    // its image area through the pixel reading in use: after profiles were
    // turned on or off the old colour stayed under the new label.
    void rereadPicks();
    // "Display P3", "sRGB (no profile)": where the values shown come from.
    QString colourSpaceName() const;
    const QString& imageFileName() const { return m_imageFileName; }
    CColourImageWindowView* view() const { return m_view; }
    // The view's zoom index, 0 to 15.
    int zoomIndex() const;

    void reloadLibraryList();
    // The RGB texts of the current colour again, in the current format.
    void refreshRgbLabels();
    // Repeated: after a new pick or a changed setting, which only runs once
    // a match has been run.
    enum class MatchRun { Asked, Repeated };
    void match(MatchRun run);

    // Called by the image view and the multiple selection.
    // ColourShown::None clears the current colour (r, g and b are then shown
    // nowhere).
    enum class ColourShown { Colour, None };
    void showColour(double r, double g, double b, ColourShown shown);
    // Full also returns to click picking and single selection; ImageOnly
    // keeps them, for a new image.
    enum class Reset { ImageOnly, Full };
    void reset(Reset scope);
    void addToMultipleSelection(const RgbColour& colour, const QRect& rectangle);
    SelectionMode selectionMode() const;
    PickMethod pickMethod() const;
    // The eight multiple-selection items.
    const CMultipleSelect* items() const;
    int itemCount() const;

    // The file's values of the current colour.
    const RgbColour& currentColour() const { return m_currentPick.rgb; }
    // The current colour as picked, with its L*a*b* (what is matched).
    const PickedColour& currentPick() const { return m_currentPick; }
    bool colourSelected() const { return m_colourSelected; }
    CMatchResultsTable* resultsTable() const { return m_resultsTable; }
    // The last match's listed rows, ranked.
    const CMatchResults& results() const { return m_results; }
    const CLibColourTable* libraryTable() const;

public slots:
    // What Add Colour to DataSet and Add Colour to Colour Library perform.
    // Their actions are enabled only with a colour; without one these record
    // nothing (the reset white), and the library's says so.
    void addCurrentToDataSet();
    void addCurrentToLibrary();

signals:
    // The image view's status text, for the window's status bar.
    void statusMessage(const QString& text);
    // Add Colour to DataSet with the current colour (components 0..1).
    void addColourToDataSetRequested(double r, double g, double b);
    // The current colour changed: its sRGB (for the screen) and its L*a*b*;
    // none when there is no current colour any more.
    void currentPickChanged(const RgbColour& srgb, const LabColour& lab, PickPresence presence);

private slots:
    // A pick on the image: the current colour, or a new multiple-selection item.
    void takePick(const PickedColour& colour, const QRect& area);
    void colourPickSizeChanged(int index);
    // A colour pasted, typed or dropped: the current colour as a pick would
    // make it (or an item of the multiple selection), area the words shown
    // where a pick's area would be.
    void takeGivenColour(const PickedColour& colour, const QString& area);
    // Shows what a changed setting changes: the RGB format, the units, the
    // number of results, the averaging and the profile choice.
    void followSetting(CAppSettings::Key key);
    // However the dialog closed, a changed table must not stay loaded.
    void maintainLibrary();

private:
    // The left panel.
    QWidget* buildLeftPanel();
    QLayout* buildPickingColumn();
    QLayout* buildLibraryRow();
    // Copy, paste, the "Colour value" entry and drops on the swatch.
    void buildColourTransfer();
    void buildScreenPick();
    // The actions, their groups and what each performs.
    void createActions();
    // The enabled states of every command, from the current colour, the
    // multiple selection, the zoom and whether the page is current.
    void updateActions();
    void currentPageChanged() override;
    // The panel's button of action, named "button" and the action's name
    // without its "action".
    QToolButton* createCommandButton(QAction* action);
    static void addHorizontalRule(QBoxLayout* layout);
    static void addVerticalRule(QBoxLayout* layout);

    // A new pick or multiple-selection average: shown, and matched at once
    // when a match has been run, so that the rows never belong to another
    // colour.
    void chooseColour(const PickedColour& colour);
    void showPick(const PickedColour& pick, ColourShown shown);
    // The current colour for a table, which holds sRGB: through a profile,
    // the sRGB of its L*a*b*.
    RgbColour currentColourInSrgb() const;
    void setPickMethod(PickMethod method);
    void setSelectionMode(SelectionMode mode);

    void setUpResultsTable(QBoxLayout* layout);
    // The image view above the details of the selected result row.
    QLayout* buildViewColumn();
    void showResultDetails(int row);
    // How alike the pixels of the current pick, or the multiple selection's
    // picks, are.
    void showSpread();
    // The spread of the current pick, measured after its average was shown.
    void takeSpread(const SpreadFigures& figures);
    void deleteResults();
    void redrawSelectionMarkers();

    CAppSettings& m_settings;
    HelpRoute m_help;
    CLibraryTableChoice* m_libraryChoice = nullptr;
    CMatchResultsTable* m_resultsTable = nullptr;
    CMatchDetails* m_details = nullptr;
    // "All tables": a match ranks every table of the library at once.
    QCheckBox* m_allTablesCheck = nullptr;
    QString m_imageFileName;
    bool m_matchDone = false;
    QToolButton* m_clickSelectButton = nullptr;
    QToolButton* m_rubberBandButton = nullptr;
    QToolButton* m_singleSelectionButton = nullptr;
    QToolButton* m_multipleSelectionButton = nullptr;
    QToolButton* m_addToDataSetButton = nullptr;
    QToolButton* m_addToLibraryButton = nullptr;
    QToolButton* m_matchButton = nullptr;
    QComboBox* m_pickSizeCombo = nullptr;
    CColourDisplay* m_colourDisplay = nullptr;
    CSampleColourTransfer* m_transfer = nullptr;
    CSampleScreenPick* m_screenPick = nullptr;
    bool m_colourSelected = false;
    CMultipleSelectionStrip* m_multipleSelection = nullptr;
    CColourImageWindowView* m_view = nullptr;
    CMatchResults m_results;
    PixelReading m_reading;
    PickedColour m_currentPick;
    // The current pick's spread is still being measured: its line keeps the
    // last pick's words until the figures come, so it never goes blank
    // between two picks. m_nextPickAwaitsSpread tells showPick so of the
    // pick it is given.
    bool m_spreadAwaited = false;
    bool m_nextPickAwaitsSpread = false;
    // The image area of the current pick; empty for a colour given otherwise.
    QRect m_currentArea;
    int m_rgbDecimals = 2;
    SamplePageActions m_actions;
};

#endif
