#include "widgets/TableFileMessages.h"

#include "widgets/PlainMessages.h"

#include "tables/CColourTable.h"
#include "tables/ColourTableFile.h"
#include "tables/RegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>

namespace {

QString translated(const char* text)
{
    return QCoreApplication::translate("CColourTable", text);
}

QString messageTitle()
{
    return translated("Tintwise");
}

// A critical box with one OK button. Plain text: a file name holding
// something like "<b>" would otherwise be taken for markup and shown altered.
void showWriteError(QWidget* parent, const QString& fileName, const QString& problem = QString())
{
    QString text = translated("Error, writing to file: %1.").arg(fileName);
    if (!problem.isEmpty())
        text += QLatin1String("\n\n") + problem;
    showPlainError(parent, text);
}

} // namespace

bool saveTableWithMessages(CColourTable& table, QWidget* parent, const QString& fileName,
                           OverwriteQuestion question)
{
    // An empty name is what a library table's path is without a library
    // folder; writing it would fail with a message naming no file.
    if (fileName.isEmpty()) {
        showPlainError(parent, translated("The colour table was not written: no library folder is set.\n"
                                        "Choose a library folder in the configuration first."));
        return false;
    }
    // Refused before the question: neither a FIFO or device nor a table the
    // file could not give back is worth asking about.
    if (!mayWriteFileAt(fileName)) {
        showWriteError(parent, fileName, unwritablePlaceProblem(fileName));
        return false;
    }
    const QString problem = colourTableWriteProblem(table);
    if (!problem.isEmpty()) {
        showWriteError(parent, fileName, problem);
        return false;
    }

    const QFileInfo info(fileName);
    // A folder that cannot be made shows up as a file that cannot be written.
    QDir().mkpath(info.absolutePath());

    if (question == OverwriteQuestion::Ask && info.exists()) {
        const QMessageBox::StandardButton answer = QMessageBox::question(
            parent, messageTitle(),
            translated("The file:\n%1\nalready exists.\nWould you like to overwrite it?").arg(fileName),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
        if (answer != QMessageBox::Yes)
            return false;
    }

    QString writeProblem;
    if (!saveColourTableFile(fileName, table, &writeProblem)) {
        showWriteError(parent, fileName, writeProblem);
        return false;
    }
    table.setFileStamp(FileStamp::of(fileName));
    return true;
}

ChangedFileAnswer askAboutChangedFile(QWidget* parent, const QString& fileName)
{
    QMessageBox box(QMessageBox::Warning, messageTitle(),
                    translated("The file:\n%1\nhas been changed by another program since it was opened.\n\nReload it "
                               "and lose your changes, overwrite it and lose the other changes, or cancel?")
                        .arg(fileName),
                    QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton* reload = box.addButton(translated("&Reload"), QMessageBox::DestructiveRole);
    reload->setObjectName(QStringLiteral("reloadButton"));
    QPushButton* overwrite = box.addButton(translated("&Overwrite"), QMessageBox::AcceptRole);
    overwrite->setObjectName(QStringLiteral("overwriteButton"));
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == reload)
        return ChangedFileAnswer::Reload;
    if (box.clickedButton() == overwrite)
        return ChangedFileAnswer::Overwrite;
    return ChangedFileAnswer::Cancel;
}

QString badLineMessage(qint64 lineNumber, const QString& problem)
{
    return problem.isEmpty() ? translated("Error in line %1").arg(lineNumber)
                             : translated("Error in line %1: %2.").arg(QString::number(lineNumber), problem);
}

QString tooManyColoursMessage(const QString& name)
{
    return translated("Unable to load:\n%1\n\nIt holds more than %2 colours, the most a table or data set may "
                      "hold.")
        .arg(name, QLocale().toString(colourTableMaxEntries));
}

bool loadTableWithMessages(CColourTable* table, QWidget* parent, const QString& displayName,
                           const QString& fileName)
{
    qint64 lineNumber = 0;
    QString problem;
    switch (table->load(fileName, &lineNumber, &problem)) {
    case 1:
        showPlainError(parent, translated("Error while attempting to open colour table file:\n%1").arg(fileName));
        return false;
    case 2:
        showPlainError(parent, translated("Unable to load colour table:\n%1\n\n%2")
                                 .arg(displayName, badLineMessage(lineNumber, problem)));
        return false;
    case 3:
        showPlainError(parent, tooManyColoursMessage(displayName));
        return false;
    default:
        return true;
    }
}
