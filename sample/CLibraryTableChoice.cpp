#include "sample/CLibraryTableChoice.h"

#include "settings/CAppSettings.h"
#include "tables/CLibColourTable.h"
#include "tables/ColourTableFile.h"
#include "tables/TableMatching.h"
#include "widgets/TableFileMessages.h"

#include <QDir>
#include <QFileInfo>

CLibraryTableChoice::CLibraryTableChoice(CAppSettings& settings, QWidget* parent)
    : QComboBox(parent)
    , m_settings(settings)
    , m_table(new CLibColourTable)
{
    setObjectName(QStringLiteral("libraryCombo"));
    // As wide as its longest table name, also after a rename or a new
    // folder; the first showing's width cut longer names short.
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Up to about forty characters: a longer file name is elided rather than
    // pushing the image off a small screen.
    setMaximumWidth(fontMetrics().averageCharWidth() * 40 + 40);
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CLibraryTableChoice::colourTableComboListChanged);
    connect(&m_settings, &CAppSettings::changed, this, [this](CAppSettings::Key key) {
        if (key == CAppSettings::LibraryDirectory)
            reload();
    });
}

CLibraryTableChoice::~CLibraryTableChoice() = default;

QString CLibraryTableChoice::placeholderFor(LibraryFolderState state)
{
    switch (state) {
    case LibraryFolderState::Usable:
        break;
    case LibraryFolderState::NotSet:
        return tr("No library folder is set");
    case LibraryFolderState::Missing:
        return tr("The library folder does not exist");
    case LibraryFolderState::NotAFolder:
        return tr("The library folder is a file");
    case LibraryFolderState::Unreadable:
        return tr("The library folder cannot be read");
    }
    return QString();
}

void CLibraryTableChoice::reload()
{
    const QString libraryDirectory = m_settings.text(CAppSettings::LibraryDirectory);
    const QString selectedLibrary = m_settings.text(CAppSettings::SelectedLibrary);

    clear();
    int position = 0;
    m_filling = true;
    for (const QFileInfo& file : libraryTableFiles(libraryDirectory)) {
        const QString path = file.canonicalFilePath();
        if (path == selectedLibrary)
            position = count();
        addItem(file.completeBaseName(), path);
    }
    m_filling = false;

    if (count() > 0) {
        // Setting the index it already has would not signal: go through -1 so
        // that the chosen table is loaded exactly once.
        if (currentIndex() == position)
            setCurrentIndex(-1);
        setCurrentIndex(position);
    } else {
        // No table to choose: matching against (or adding to) a table of some
        // other folder that the combo no longer shows would mislead.
        dropTable();
    }
    // A folder that is a file, or that cannot be read, is said to be so in
    // the empty box and once in the status bar; an empty folder says nothing.
    const QString problem = libraryFolderProblem(libraryDirectory);
    setToolTip(problem);
    setPlaceholderText(placeholderFor(libraryFolderState(libraryDirectory)));
    if (!problem.isEmpty())
        emit libraryFolderUnusable(problem);
}

void CLibraryTableChoice::replaceTable(std::unique_ptr<CLibColourTable> table)
{
    if (table)
        setTable(std::move(table));
}

void CLibraryTableChoice::setTable(std::unique_ptr<CLibColourTable> table)
{
    m_table = std::move(table);
    m_prepared.reset();
}

const CPreparedMatchTable& CLibraryTableChoice::preparedTable() const
{
    if (!m_prepared)
        m_prepared = std::make_unique<CPreparedMatchTable>(*m_table);
    return *m_prepared;
}

QList<LibraryMatchRow> CLibraryTableChoice::matchAllTables(const LabColour& sample, const ListedRows& listed,
                                                          QStringList* problems)
{
    m_allTables.refresh(m_settings.text(CAppSettings::LibraryDirectory));
    if (problems) {
        problems->clear();
        for (const CLibraryTables::Problem& problem : m_allTables.problems())
            problems->append(tr("%1: %2").arg(problem.tableName, problem.reason));
    }
    return m_allTables.match(sample, listed);
}

void CLibraryTableChoice::dropTable()
{
    m_table->clear();
    m_prepared.reset();
    emit tableChanged();
}

void CLibraryTableChoice::colourTableComboListChanged(int index)
{
    if (index < 0 || m_filling)
        return;
    const QString path = itemData(index).toString();

    // Loaded into a table of its own, so that a file that fails to load
    // leaves the table that was in use intact.
    std::unique_ptr<CLibColourTable> table(new CLibColourTable);
    if (loadTableWithMessages(table.get(), this, itemText(index), path)) {
        setTable(std::move(table));
        m_settings.set(CAppSettings::SelectedLibrary, path);
        emit tableChanged();
        return;
    }

    // The combo goes back to the table still in use, so that what it shows is
    // what is matched against and added to. When that table is not listed, or
    // is the very file that failed, nothing is left in use.
    const QString loadedPath = m_table->fileName();
    const int loaded = loadedPath.isEmpty() ? -1 : findData(loadedPath);
    if (loaded >= 0 && loaded != index) {
        m_filling = true;
        setCurrentIndex(loaded);
        m_filling = false;
    } else {
        dropTable();
    }
}
