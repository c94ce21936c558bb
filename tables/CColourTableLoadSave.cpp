// CColourTable::load and save, and the load with messages: the file handling
// around the reader and writer of ColourTableFile, with the cursor and the
// message boxes.
#include "tables/CColourTable.h"
#include "tables/ColourTableFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>

namespace {

QString messageTitle()
{
    return QCoreApplication::translate("CColourTable", "Tintwise");
}

// The wait cursor while a table loads; only where there is a GUI to show it
// (a benchmark or command-line tool has none).
class WaitCursor
{
public:
    WaitCursor()
        : m_shown(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (m_shown)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor()
    {
        if (m_shown)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool m_shown;
};

// A critical box with one OK button. Plain text: a file name holding
// something like "<b>" would otherwise be taken for markup and shown altered.
void showCritical(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, messageTitle(), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace

int CColourTable::load(const QString& fileName, int* lineNumber)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return 1;

    WaitCursor waitCursor;
    clear();
    m_fileName = fileName;
    int line = 0;
    const int result = readColourTable(file, *this, &line);
    if (lineNumber)
        *lineNumber = line;
    return result;
}

bool CColourTable::save(QWidget* parent, const QString& fileName, bool noPrompt)
{
    const QFileInfo info(fileName);
    // A folder that cannot be made shows up as a file that cannot be written.
    QDir().mkpath(info.absolutePath());

    if (!noPrompt && info.exists()) {
        const QMessageBox::StandardButton answer = QMessageBox::question(
            parent, messageTitle(),
            QCoreApplication::translate("CColourTable",
                                        "The file:\n%1\nalready exists.\nWould you like to overwrite it?")
                .arg(fileName),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
        if (answer != QMessageBox::Yes)
            return false;
    }

    if (!saveColourTableFile(fileName, *this)) {
        showCritical(parent, QCoreApplication::translate("CColourTable", "Error, writing to file: %1.")
                                 .arg(fileName));
        return false;
    }
    return true;
}

bool loadTableWithMessages(CColourTable* table, QWidget* parent, const QString& displayName,
                           const QString& fileName)
{
    int lineNumber = 0;
    switch (table->load(fileName, &lineNumber)) {
    case 1:
        showCritical(parent, QCoreApplication::translate("CColourTable",
                                                         "Error while attempting to open colour table file:\n%1")
                                 .arg(fileName));
        return false;
    case 2:
        showCritical(parent, QCoreApplication::translate("CColourTable",
                                                         "Unable to load colour table:\n%1\n\nError in line %2")
                                 .arg(displayName, QString::number(lineNumber)));
        return false;
    default:
        return true;
    }
}
