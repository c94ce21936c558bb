#ifndef TINTWISE_SAMPLE_CLIBRARYTABLECHOICE_H
#define TINTWISE_SAMPLE_CLIBRARYTABLECHOICE_H

#include "tables/ColourTableFile.h"
#include "tables/LibraryMatching.h"

#include <QComboBox>

#include <memory>

class CAppSettings;
class CLibColourTable;
class CPreparedMatchTable;

// The choice of colour match library table on the Sample and Match page: one
// item per regular *.clrtable file of "ColourLibrary/directory", named by
// the file name without its last extension, and the chosen table, loaded. A
// file that fails to load is reported, and the choice goes back to the table
// still in use. A new library folder in the settings is listed at once.
class CLibraryTableChoice : public QComboBox
{
    Q_OBJECT

public:
    explicit CLibraryTableChoice(CAppSettings& settings, QWidget* parent = nullptr);
    ~CLibraryTableChoice() override;

    // Lists the library folder again and loads "ColourLibrary/selected", or
    // the first table when that is not listed.
    void reload();

    // The table in use; empty when none could be loaded.
    const CLibColourTable* table() const { return m_table.get(); }
    // A new state of the table in use (its file written anew) takes its place.
    void replaceTable(std::unique_ptr<CLibColourTable> table);
    // The table in use prepared for matching: made on first use, and made
    // again whenever the table in use changes in any way.
    const CPreparedMatchTable& preparedTable() const;
    // The listed rows for sample over every table of the library folder:
    // each table is prepared once and kept while its file is unchanged.
    // problems, when given, gets the tables left out and why.
    QList<LibraryMatchRow> matchAllTables(const LabColour& sample, const ListedRows& listed,
                                          QStringList* problems = nullptr);

signals:
    // Another table, or none, is in use now.
    void tableChanged();
    // reload() found no folder of tables it can read; problem says why.
    void libraryFolderUnusable(const QString& problem);

private slots:
    void colourTableComboListChanged(int index);

private:
    // The short text the empty box shows for a folder it cannot list.
    static QString placeholderFor(LibraryFolderState state);
    void dropTable();
    void setTable(std::unique_ptr<CLibColourTable> table);

    CAppSettings& m_settings;
    std::unique_ptr<CLibColourTable> m_table;
    mutable std::unique_ptr<CPreparedMatchTable> m_prepared;
    CLibraryTables m_allTables;
    bool m_filling = false;
};

#endif
