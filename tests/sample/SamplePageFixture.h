#ifndef TINTWISE_TESTS_SAMPLE_SAMPLEPAGEFIXTURE_H
#define TINTWISE_TESTS_SAMPLE_SAMPLEPAGEFIXTURE_H

#include "app/AppGlobals.h"
#include "app/CAppSettings.h"
#include "sample/CColourImageWindow.h"

#include <QFile>
#include <QLabel>
#include <QStringList>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <memory>

// The settings object a page reads, without a main window around it, and a
// library folder of its own for every test.
class PageSettings
{
public:
    PageSettings()
    {
        setAppSettings(&m_settings);
        m_settings.libraryDirectory = m_library.path();
        m_settings.selectedLibrary.clear();
        m_settings.maxRecordsDisplay = 4;
        m_settings.rgbFormat = 0;
        m_settings.rgbAverage = true;
        m_settings.rgbDifference = true;
    }
    ~PageSettings() { setAppSettings(nullptr); }

    CAppSettings* operator->() { return &m_settings; }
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

inline std::unique_ptr<CColourImageWindow> makePage()
{
    return std::unique_ptr<CColourImageWindow>(new CColourImageWindow(nullptr));
}

// The entry name shown in a results row (column 1 holds name and values).
inline QString resultName(const QTableWidget* table, int row)
{
    const QWidget* cell = table->cellWidget(row, 1);
    const QList<QLabel*> labels = cell ? cell->findChildren<QLabel*>() : QList<QLabel*>();
    return labels.isEmpty() ? QString() : labels.first()->text();
}

inline QString resultValues(const QTableWidget* table, int row)
{
    const QWidget* cell = table->cellWidget(row, 1);
    const QList<QLabel*> labels = cell ? cell->findChildren<QLabel*>() : QList<QLabel*>();
    return labels.size() < 2 ? QString() : labels.at(1)->text();
}

inline QString resultScore(const QTableWidget* table, int row)
{
    const auto* label = qobject_cast<const QLabel*>(table->cellWidget(row, 2));
    return label ? label->text() : QString();
}

#endif
