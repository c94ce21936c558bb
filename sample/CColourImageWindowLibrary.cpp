// The choice of colour match library table on the Sample and Match page.
#include "sample/CColourImageWindow.h"

#include "app/AppGlobals.h"
#include "app/CAppSettings.h"
#include "tables/CLibColourTable.h"
#include "tables/RegularFile.h"
#include "widgets/TableFileMessages.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>

void CColourImageWindow::reloadLibraryList()
{
    const QString libraryDirectory = appSettings().libraryDirectory;
    const QString selectedLibrary = appSettings().selectedLibrary;

    m_libraryCombo->clear();
    QFileInfoList files;
    if (!libraryDirectory.isEmpty()) {
        files = QDir(libraryDirectory)
                    .entryInfoList({QStringLiteral("*.clrtable")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    }

    int position = 0;
    m_filling = true;
    for (const QFileInfo& file : files) {
        // A link to a FIFO or device passes QDir::Files, and loading a FIFO
        // would wait for a writer; dangling links have no table to show.
        if (!isRegularFile(file.filePath()))
            continue;
        const QString path = file.canonicalFilePath();
        if (path == selectedLibrary)
            position = m_libraryCombo->count();
        m_libraryCombo->addItem(file.completeBaseName(), path);
    }
    m_filling = false;

    if (m_libraryCombo->count() > 0) {
        // Setting the index it already has would not signal: go through -1 so
        // that the chosen table is loaded exactly once.
        if (m_libraryCombo->currentIndex() == position)
            m_libraryCombo->setCurrentIndex(-1);
        m_libraryCombo->setCurrentIndex(position);
    } else {
        // No table to choose: matching against (or adding to) a table of some
        // other folder that the combo no longer shows would mislead.
        m_libraryTable->clear();
        m_matchDone = false;
    }
}

void CColourImageWindow::colourTableComboListChanged(int index)
{
    if (index < 0 || m_filling)
        return;
    const QString path = m_libraryCombo->itemData(index).toString();

    // Loaded into a table of its own, so that a file that fails to load
    // leaves the table that was in use intact.
    auto* table = new CLibColourTable;
    if (loadTableWithMessages(table, this, m_libraryCombo->itemText(index), path)) {
        delete m_libraryTable;
        m_libraryTable = table;
        m_matchDone = false;
        appSettings().selectedLibrary = path;
        return;
    }
    delete table;

    // The combo goes back to the table still in use, so that what it shows is
    // what is matched against and added to. When that table is not listed, or
    // is the very file that failed, nothing is left in use.
    const QString loadedPath = m_libraryTable->fileName();
    const int loaded = loadedPath.isEmpty() ? -1 : m_libraryCombo->findData(loadedPath);
    if (loaded >= 0 && loaded != index) {
        m_filling = true;
        m_libraryCombo->setCurrentIndex(loaded);
        m_filling = false;
    } else {
        m_libraryTable->clear();
        m_matchDone = false;
    }
}
