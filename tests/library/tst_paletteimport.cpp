// Palette files in the library maintenance: imported as a new table (the
// palette's name offered, what had to change said), a damaged one refused
// with where it went wrong, and a table exported.
#include "library/CLibColourTableDlg.h"
#include "library/CLibColourTableTabImport.h"
#include "library/PaletteImport.h"
#include "tables/CLibColourTable.h"

#include <QComboBox>
#include <QLineEdit>

#include "LibraryFixture.h"
#include "ModalSequence.h"
#include "support/TestMain.h"

namespace {

QString fixture(const QString& name)
{
    return QStringLiteral(TINTWISE_TEST_FIXTURES_DIR "/palettes/") + name;
}

} // namespace

class TestPaletteImport : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QCOMPARE(QApplication::topLevelWidgets().size(), 0); }

    void importOffersThePalettesName()
    {
        LibraryFolder library;
        CLibColourTableDlg dialog(nullptr, library.settings(), HelpRoute());
        QString offered;
        ModalSequence sequence({[&offered](QWidget* box) {
                                    offered = box->findChild<QLineEdit*>(QStringLiteral("textInputEdit"))->text();
                                    box->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
                                },
                                pressOk()});
        QVERIFY(dialog.findChild<CLibColourTableTabImport*>()->importPalette(fixture("odd-ones.gpl")));
        QCOMPARE(offered, QStringLiteral("Odd Ones"));
        QCOMPARE(library.read(QStringLiteral("Odd Ones.clrtable")),
                 QByteArray("#Imported from odd-ones.gpl\n#hand-made: no Columns line, tabs between numbers\n"
                            "1.0000, 0.0000, 0.0000, Red \xEF\xBC\x83" "1\n0.0000, 0.5020, 0.0000, Green\n"
                            "0.0000, 0.0000, 1.0000, \n0.0392, 0.0784, 0.1176, Spaced Name\n"));
        // The name with '#' was changed, and said so.
        QVERIFY2(sequence.texts().last().contains(QStringLiteral("2 names were changed")),
                 qPrintable(sequence.texts().last()));
        auto* chooser = dialog.findChild<QComboBox*>(QStringLiteral("tableChooser"));
        QCOMPARE(chooser->itemText(0), QStringLiteral("Odd Ones"));
    }

    void damagedFileWritesNothing()
    {
        LibraryFolder library;
        const QString path = library.rootPath() + QStringLiteral("/bad.ase");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("ASEF\0\1\0\0\0\0\0\5", 12));
        file.close();
        ModalSequence sequence({pressOk()});
        QVERIFY(!importPaletteFile(nullptr, path, library.directory(), HelpRoute()));
        QVERIFY2(sequence.texts().first().contains(
                     QStringLiteral("byte 8: the header counts 5 blocks, more than the file can hold")),
                 qPrintable(sequence.texts().first()));
        QCOMPARE(library.files(), QStringList());
    }
};

TINTWISE_TEST_MAIN(TestPaletteImport)

#include "tst_paletteimport.moc"
