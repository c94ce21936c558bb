#include "tables/LibraryMatching.h"

#include "tables/CLibColourTable.h"
#include "tables/ColourTableFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QtConcurrent>

#include <algorithm>
#include <limits>
#include <numeric>

namespace {

// NaN ranks last, as in one table's ranking.
float rankValue(float d)
{
    return std::isnan(d) ? std::numeric_limits<float>::infinity() : d;
}

} // namespace

QList<LibraryMatchRow> mergeListings(const QVector<QList<MatchResult>>& perTable, const QStringList& tableNames,
                                     const ListedRows& listed)
{
    struct Candidate
    {
        float deltaE;
        int table;
        int row;
    };
    std::vector<Candidate> candidates;
    for (int t = 0; t < perTable.size(); ++t)
        for (int r = 0; r < perTable.at(t).size(); ++r)
            candidates.push_back(Candidate{rankValue(perTable.at(t).at(r).deltaE), t, r});
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& x, const Candidate& y) { return x.deltaE < y.deltaE; });

    std::vector<RankedEntry> ranked;
    ranked.reserve(std::min(candidates.size(), listed.capacity()));
    for (std::size_t i = 0; i < candidates.size() && i < listed.capacity(); ++i)
        ranked.push_back(RankedEntry{int(i), candidates[i].deltaE});
    const int count = listed.listedCount(ranked);

    QList<LibraryMatchRow> rows;
    for (int i = 0; i < count; ++i) {
        const Candidate& c = candidates[std::size_t(i)];
        rows.append(LibraryMatchRow{perTable.at(c.table).at(c.row), tableNames.value(c.table)});
    }
    return rows;
}

QStringList CLibraryTables::names() const
{
    QStringList list;
    for (const Table& t : m_tables)
        list << t.name;
    return list;
}

void CLibraryTables::refresh(const QString& libraryDirectory)
{
    if (libraryDirectory != m_directory) {
        m_tables.clear();
        m_directory = libraryDirectory;
    }
    m_problems.clear();
    m_readByLastRefresh = 0;
    QVector<Table> kept;
    for (const QFileInfo& file : libraryTableFiles(libraryDirectory)) {
        const QString path = file.absoluteFilePath();
        const auto known = std::find_if(m_tables.cbegin(), m_tables.cend(), [&](const Table& t) {
            return t.path == path && t.size == file.size() && t.modified == file.lastModified();
        });
        if (known != m_tables.cend()) {
            kept.append(*known);
            continue;
        }
        CLibColourTable table;
        qint64 badLine = 0;
        QString lineProblem;
        const int loaded = table.load(path, &badLine, &lineProblem);
        ++m_readByLastRefresh;
        if (loaded != 0) {
            m_problems.append(Problem{file.completeBaseName(),
                                      loaded == 2 ? QCoreApplication::translate("LibraryMatching", "error in line %1: %2")
                                                        .arg(QString::number(badLine), lineProblem)
                                                  : QCoreApplication::translate("LibraryMatching",
                                                                                "the file cannot be read")});
            continue;
        }
        kept.append(Table{path, file.completeBaseName(), file.size(), file.lastModified(),
                          std::make_shared<const CPreparedMatchTable>(table)});
    }
    m_tables = kept;
}

QList<LibraryMatchRow> CLibraryTables::match(const LabColour& sample, const ListedRows& listed) const
{
    // One table a task, each on one core: each lists its own rows; the merge
    // keeps the tables' order.
    QVector<QList<MatchResult>> perTable(m_tables.size());
    QVector<int> indexes(m_tables.size());
    std::iota(indexes.begin(), indexes.end(), 0);
    QtConcurrent::blockingMap(indexes, [&](int i) {
        perTable[i] = m_tables.at(i).prepared->matchListed(sample, listed, ScoringThreads::One).toList();
    });
    return mergeListings(perTable, names(), listed);
}
