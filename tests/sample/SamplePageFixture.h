#ifndef TINTWISE_TESTS_SAMPLE_SAMPLEPAGEFIXTURE_H
#define TINTWISE_TESTS_SAMPLE_SAMPLEPAGEFIXTURE_H

#include "sample/CColourImageWindow.h"
#include "sample/CLibraryTableChoice.h"
#include "sample/CMatchResultsModel.h"
#include "sample/CMatchResultsTable.h"
#include "settings/CAppSettings.h"

#include <QFile>
#include <QLabel>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <memory>

// The settings object of a page built without a main window, and a library
// folder of its own for every test.
class PageSettings
{
public:
    PageSettings()
    {
        m_settings.set(CAppSettings::LibraryDirectory, m_library.path());
        m_settings.set(CAppSettings::SelectedLibrary, QString());
        m_settings.set(CAppSettings::MaxRecordsDisplay, 4);
        m_settings.set(CAppSettings::RgbFormat, 0);
        m_settings.set(CAppSettings::AverageInRgb, true);
        m_settings.set(CAppSettings::ScoreAsPercent, true);
    }

    CAppSettings* operator->() { return &m_settings; }
    CAppSettings& settings() { return m_settings; }
    QString libraryPath(const QString& fileName) const { return m_library.filePath(fileName); }

    // Writes a library table: one "red, green, blue, name" line per entry.
    QString writeTable(const QString& fileName, const QStringList& lines) const
    {
        const QString path = libraryPath(fileName);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
            return QString();
        QTextStream out(&file);
        for (const QString& line : lines)
            out << line << '\n';
        return QFileInfo(path).canonicalFilePath();
    }

private:
    QTemporaryDir m_library;
    CAppSettings m_settings;
};

// A page of its own settings, without a main window; help goes nowhere.
inline std::unique_ptr<CColourImageWindow> makePage(PageSettings& settings, const HelpRoute& help = HelpRoute())
{
    return std::make_unique<CColourImageWindow>(settings.settings(), new CLibraryTableChoice(settings.settings()),
                                                help);
}

// The texts of a results row, as its model gives them to the view.
inline QString resultData(const CMatchResultsTable* table, int row, int column, int role = Qt::DisplayRole)
{
    return table->model()->index(row, column).data(role).toString();
}

inline QString resultName(const CMatchResultsTable* table, int row)
{
    return resultData(table, row, CMatchResultsModel::EntryColumn);
}

// "R:…, G:…, B:…" and "L:…, a:…, b:…" on two lines.
inline QString resultValues(const CMatchResultsTable* table, int row)
{
    return resultData(table, row, CMatchResultsModel::EntryColumn, CMatchResultsModel::RgbTextRole) + '\n'
           + resultData(table, row, CMatchResultsModel::EntryColumn, CMatchResultsModel::LabTextRole);
}

inline QString resultScore(const CMatchResultsTable* table, int row)
{
    return resultData(table, row, CMatchResultsModel::ScoreColumn);
}

inline QString resultSwatch(const CMatchResultsTable* table, int row)
{
    return table->model()->index(row, CMatchResultsModel::SwatchColumn).data(Qt::DecorationRole).value<QColor>().name();
}

#endif
