#include "app/MainCommandTable.h"

#include "app/CMainWindow.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QList>

namespace {

struct CommandText
{
    int id;
    const char* text;
    const char* shortcut;
    const char* statusTip;
    const char* iconFile;
};

// The zoom rows get their shortcuts from the standard key sequences, and
// HelpContents from the platform's help key, when the table is built.
const CommandText commandTexts[] = {
    {RecentImages, QT_TRANSLATE_NOOP("CMainWindow", "Recent Images"), "",
     QT_TRANSLATE_NOOP("CMainWindow", "Recent image files"), "toolbar/btn_toolbar_recent.png"},
    {OpenImage, QT_TRANSLATE_NOOP("CMainWindow", "Open &Image"), "ALT+I",
     QT_TRANSLATE_NOOP("CMainWindow", "Open an image file"), "toolbar/btn_toolbar_open_img.png"},
    {Configure, QT_TRANSLATE_NOOP("CMainWindow", "&Configure"), "ALT+C",
     QT_TRANSLATE_NOOP("CMainWindow", "Display the configuration dialogue box"), "toolbar/btn_toolbar_configure.png"},
    {Exit, QT_TRANSLATE_NOOP("CMainWindow", "E&xit"), "ALT+X",
     QT_TRANSLATE_NOOP("CMainWindow", "Exit the application"), "toolbar/btn_toolbar_exit.png"},
    {HelpContents, QT_TRANSLATE_NOOP("CMainWindow", "&Contents"), "",
     QT_TRANSLATE_NOOP("CMainWindow", "Help Contents"), "toolbar/btn_toolbar_help.png"},
    {About, QT_TRANSLATE_NOOP("CMainWindow", "&About"), "", QT_TRANSLATE_NOOP("CMainWindow", "About"),
     "toolbar/btn_toolbar_about.png"},
    {ZoomOut, QT_TRANSLATE_NOOP("CMainWindow", "Zoom Out"), "", QT_TRANSLATE_NOOP("CMainWindow", "Zoom Out: [%1]"),
     "toolbar/btn_toolbar_zoom_out.png"},
    {ZoomIn, QT_TRANSLATE_NOOP("CMainWindow", "Zoom In"), "", QT_TRANSLATE_NOOP("CMainWindow", "Zoom In: [%1]"),
     "toolbar/btn_toolbar_zoom_in.png"},
    {ZoomActualSize, QT_TRANSLATE_NOOP("CMainWindow", "Zoom Actual Size"), "",
     QT_TRANSLATE_NOOP("CMainWindow", "Zoom Actual Size: [%1]"), "toolbar/btn_toolbar_zoom_actual.png"},
    {ZoomFit, QT_TRANSLATE_NOOP("CMainWindow", "Fit to Window"), "",
     QT_TRANSLATE_NOOP("CMainWindow", "Fit to Window: the largest zoom step that shows the whole image [%1]"),
     "toolbar/btn_toolbar_zoom_fit.png"},
};

} // namespace

QVector<CommandEntry> mainCommandTable()
{
    QVector<CommandEntry> table;
    for (const CommandText& row : commandTexts) {
        CommandEntry entry;
        entry.id = row.id;
        entry.text = QCoreApplication::translate("CMainWindow", row.text);
        entry.shortcut = QString::fromLatin1(row.shortcut);
        entry.statusTip = QCoreApplication::translate("CMainWindow", row.statusTip);
        entry.iconFile = QString::fromLatin1(row.iconFile);
        table.append(entry);
    }
    table[HelpContents].shortcut = QKeySequence(QKeySequence::HelpContents).toString(QKeySequence::PortableText);
    return table;
}

QList<int> mainToolBarLayout()
{
    return {RecentImages, OpenImage, Separator, Configure, Spacer, ZoomOut, ZoomActualSize, ZoomFit,
            ZoomIn, Expander, Separator, HelpContents, About, Exit, EndOfLayout};
}
