#include "library/TableImport.h"

#include "colour/ColourConversions.h"
#include "colour/DeltaE2000.h"
#include "library/KettlebyFile.h"
#include "tables/ColourTableFile.h"
#include "library/LibraryTableName.h"
#include "settings/Product.h"
#include "tables/CLibColourTable.h"
#include "tables/RegularFile.h"
#include "widgets/CTextInputDlg.h"
#include "widgets/PlainMessages.h"
#include "widgets/TableFileMessages.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("TableImport", text);
}

// The records whose L*a*b* lies outside the sRGB gamut a table holds:
// labToRgb holds each component to 0..1, so such a record is stored as
// another colour. A shift below 0.1 does not count: converting in gamut and
// back moves a colour by up to about 0.02, since the conversion rounds to
// four decimals through a four-decimal matrix.
struct GamutClipping
{
    int count = 0;
    float largest = 0.0f;
};

GamutClipping gamutClipping(const CLibColourTable& table)
{
    GamutClipping clipping;
    for (int i = 0; i < table.count(); ++i) {
        // lab is the record's own value, colour the sRGB kept.
        const float shift = deltaE2000(table.lab(i), rgbToLab(table.colour(i)));
        if (shift < 0.1f)
            continue;
        ++clipping.count;
        clipping.largest = qMax(clipping.largest, shift);
    }
    return clipping;
}

} // namespace

QString askImportedTableName(QWidget* parent, const QString& shownLabel, const QString& shown, const QString& preset,
                             const QString& libraryFolder, const HelpRoute& help)
{
    CTextInputDlg dialog(productName() + tr(" - Import Colour Table"), shownLabel, shown, tr("Save To:"),
                         tr("Please enter a name to use for the newly imported colour table."), parent,
                         QStringLiteral("library.html#libMaintTabB"),
                         preset.isEmpty() ? CTextInputDlg::NameStart::Blank : CTextInputDlg::NameStart::CurrentText);
    dialog.setHelpRoute(help);
    // Checked, and the replacing of a table asked, in the name box, which
    // stays open with the name typed when it is refused or No is answered.
    dialog.setTextCheck([&libraryFolder](const QString& name) {
        const QString refusal = tableNameRefusal(name);
        if (!refusal.isEmpty())
            return refusal;
        // A table file of this very name may be replaced, if the user says
        // so; a link is not (the write would land wherever it leads), nor
        // anything else, nor a table whose name differs only in letter case.
        const QString path = libraryTablePath(name, libraryFolder);
        const QFileInfo file(path);
        const bool replaceable = file.exists() && !file.isSymLink() && isRegularFile(path);
        if (!replaceable && tableNameTaken(name, libraryFolder))
            return tr("The \"%1\" colour table already exists. Please choose a different name to import to.")
                .arg(name);
        return QString();
    });
    dialog.setTextQuestion([&libraryFolder](QWidget* box, const QString& name) {
        const QString path = libraryTablePath(name, libraryFolder);
        if (!QFileInfo::exists(path))
            return true;
        return askPlainQuestion(box, tr("The file:\n%1\nalready exists.\nWould you like to overwrite it?")
                                         .arg(path));
    });
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.text();
}

bool importTable(CLibColourTable* table, QWidget* parent, const QString& fileName, const QString& libraryFolder,
                 const HelpRoute& help)
{
    table->clear();

    // Only a regular file: a FIFO would wait for a writer, a device never end.
    QFile file(fileName);
    // Not in text mode: that drops every CR, so CR-only line ends would vanish.
    if (!isRegularFile(fileName) || !file.open(QIODevice::ReadOnly)) {
        showPlainError(parent, tr("Error, opening file: %1.").arg(fileName));
        return false;
    }
    QString problem;
    const qint64 badLine = readImportFile(table, &file, &problem);
    file.close();
    if (badLine != 0) {
        showPlainError(parent, tr("Error in line %1: %2\nwhile processing:\n%3.")
                                   .arg(QString::number(badLine), problem, fileName));
        return false;
    }
    if (table->count() == 0) {
        showPlainError(parent, tr("Error while processing:\n%1\nNo records found").arg(fileName));
        return false;
    }

    table->sort();
    table->setHeader(tr("#Imported from %1\n#%2\n\n")
                         .arg(QFileInfo(fileName).fileName(),
                              QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));

    const QString name = askImportedTableName(parent, tr("Importing:"), QDir::toNativeSeparators(fileName), QString(),
                                              libraryFolder, help);
    if (name.isEmpty())
        return false;
    const QString path = libraryTablePath(name, libraryFolder);
    const GamutClipping clipping = gamutClipping(*table);
    if (!saveTableWithMessages(*table, parent, path, OverwriteQuestion::DontAsk))
        return false;
    if (clipping.count > 0) {
        showPlainInformation(parent, tr("%1 of the %2 colours lie outside the sRGB colours a table holds and were "
                                        "clipped into them, each by at most %3 (\u0394E00).")
                                         .arg(QString::number(clipping.count), QString::number(table->count()),
                                              QString::number(double(clipping.largest), 'f', 2)));
    }
    return true;
}
