#include "tables/CLibColourTable.h"
#include "tables/ColourTableFile.h"
#include "widgets/TableFileMessages.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

#include <cmath>
#include <memory>

#include "support/FifoWatchdog.h"
#include "support/ModalAnswer.h"
#include "support/TestMain.h"
#include "tables/FileSizeLimit.h"

namespace {

QString fixture(const QString& name)
{
    return QStringLiteral(TINTWISE_TEST_FIXTURES_DIR "/") + name;
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("<cannot be read>");
    return file.readAll();
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

CLibColourTable* bigTable(int count)
{
    auto* table = new CLibColourTable;
    for (int i = 0; i < count; ++i)
        table->addEntry(QStringLiteral("Colour %1").arg(i), RgbColour{0.25, 0.5, 0.75});
    return table;
}

} // namespace

// The message boxes of saveTableWithMessages and loadTableWithMessages.
class TestTableFileMessages : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void saveDoesNotChangeFileName();
    void saveCreatesMissingFolders();
    void overwriteQuestion_data();
    void overwriteQuestion();
    void noPromptOverwritesWithoutAsking();
    void saveReportsFileThatCannotBeCreated_data();
    void saveReportsFileThatCannotBeCreated();
    void failedWriteIsReported();
    void saveRefusesBeforeAsking_data();
    void saveRefusesBeforeAsking();
    void loadTableWithMessages_data();
    void loadTableWithMessages();

private:
    QTemporaryDir* m_dir = nullptr;
};

void TestTableFileMessages::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
}

void TestTableFileMessages::cleanup()
{
    delete m_dir;
    m_dir = nullptr;
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void TestTableFileMessages::saveDoesNotChangeFileName()
{
    CLibColourTable table;
    qint64 line = 0;
    QCOMPARE(table.load(fixture(QStringLiteral("golden.clrtable")), &line), 0);
    QVERIFY(saveTableWithMessages(table, nullptr, m_dir->filePath(QStringLiteral("copy.clrtable")), OverwriteQuestion::DontAsk));
    QCOMPARE(table.fileName(), fixture(QStringLiteral("golden.clrtable")));
}

void TestTableFileMessages::saveCreatesMissingFolders()
{
    const QString path = m_dir->filePath(QStringLiteral("new/deeper/table.clrtable"));
    CLibColourTable table;
    table.addColour(QStringLiteral("One"), RgbColour{1, 0, 0});
    QVERIFY(saveTableWithMessages(table, nullptr, path, OverwriteQuestion::Ask));
    QCOMPARE(contents(path), QByteArray("1.0000, 0.0000, 0.0000, One\n"));
}

void TestTableFileMessages::overwriteQuestion_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("written");

    QTest::addRow("No keeps the file") << int(QMessageBox::No) << false;
    QTest::addRow("Yes replaces it") << int(QMessageBox::Yes) << true;
}

void TestTableFileMessages::overwriteQuestion()
{
    QFETCH(int, button);
    QFETCH(bool, written);

    const QString path = m_dir->filePath(QStringLiteral("existing.clrtable"));
    const QByteArray old("#old\n0.0000, 0.0000, 0.0000, Old\n");
    QVERIFY(writeBytes(path, old));
    CLibColourTable table;
    table.addColour(QStringLiteral("New"), RgbColour{1, 1, 1});

    bool hasDefaultButton = true;
    int buttons = 0;
    const ModalAnswer::Answer press = ModalAnswer::pressButton(button);
    ModalAnswer answer([&hasDefaultButton, &buttons, press](QWidget* dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            hasDefaultButton = box->defaultButton() != nullptr;
            buttons = int(box->standardButtons());
        }
        press(dialog);
    });
    QCOMPARE(saveTableWithMessages(table, nullptr, path, OverwriteQuestion::Ask), written);
    QVERIFY(!hasDefaultButton);
    QCOMPARE(buttons, int(QMessageBox::Yes | QMessageBox::No));
    QVERIFY(answer.answered());
    QCOMPARE(answer.title(), QStringLiteral("Tintwise"));
    QCOMPARE(answer.text(), QStringLiteral("The file:\n%1\nalready exists.\nWould you like to overwrite it?").arg(path));
    QCOMPARE(answer.icon(), int(QMessageBox::Question));
    QCOMPARE(contents(path), written ? QByteArray("1.0000, 1.0000, 1.0000, New\n") : old);
}

void TestTableFileMessages::noPromptOverwritesWithoutAsking()
{
    const QString path = m_dir->filePath(QStringLiteral("existing.clrtable"));
    QVERIFY(writeBytes(path, "#old\n"));
    CLibColourTable table;
    table.addColour(QStringLiteral("New"), RgbColour{1, 1, 1});

    ModalAnswer answer(ModalAnswer::pressButton(QMessageBox::No));
    QVERIFY(saveTableWithMessages(table, nullptr, path, OverwriteQuestion::DontAsk));
    QVERIFY(!answer.answered());
    QCOMPARE(contents(path), QByteArray("1.0000, 1.0000, 1.0000, New\n"));
}

void TestTableFileMessages::saveReportsFileThatCannotBeCreated_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addRow("plain name") << "table.clrtable";
    // Shown as markup, the name lost its "<b>" and the rest turned bold.
    QTest::addRow("name that looks like markup") << "a<b>c.clrtable";
}

void TestTableFileMessages::saveReportsFileThatCannotBeCreated()
{
    QFETCH(QString, fileName);

    // A file where the folder should be: neither the folder nor the file can
    // be made, whatever the user's rights.
    QVERIFY(writeBytes(m_dir->filePath(QStringLiteral("plain")), "x"));
    const QString path = m_dir->filePath(QStringLiteral("plain/sub/") + fileName);
    CLibColourTable table;
    table.addColour(QStringLiteral("One"), RgbColour{1, 0, 0});

    bool shownAsMarkup = true;
    const ModalAnswer::Answer press = ModalAnswer::pressButton(QMessageBox::Ok);
    ModalAnswer answer([&shownAsMarkup, press](QWidget* dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            shownAsMarkup = box->textFormat() == Qt::RichText
                            || (box->textFormat() == Qt::AutoText && Qt::mightBeRichText(box->text()));
        }
        press(dialog);
    });
    QVERIFY(!saveTableWithMessages(table, nullptr, path, OverwriteQuestion::Ask));
    QVERIFY(answer.answered());
    QCOMPARE(answer.title(), QStringLiteral("Tintwise"));
    // The folder cannot be made where a file is: the system's reason is given.
    QCOMPARE(answer.text(), QStringLiteral("Error, writing to file: %1.\n\nThe system says: Not a directory.").arg(path));
    QCOMPARE(answer.icon(), int(QMessageBox::Critical));
    QVERIFY(!shownAsMarkup);
}

void TestTableFileMessages::failedWriteIsReported()
{
    const QString path = m_dir->filePath(QStringLiteral("precious.clrtable"));
    const QByteArray old("#precious\n0.1000, 0.2000, 0.3000, Only copy\n");
    QVERIFY(writeBytes(path, old));
    QScopedPointer<CLibColourTable> table(bigTable(10000));

    bool saved = true;
    ModalAnswer answer(ModalAnswer::pressButton(QMessageBox::Ok));
    {
        FileSizeLimit limit{rlim_t(64 * 1024)};
        QVERIFY(limit.active());
        saved = saveTableWithMessages(*table, nullptr, path, OverwriteQuestion::DontAsk);
    }
    QVERIFY(!saved);
    QVERIFY(answer.answered());
    // Cut short at the size limit, the write fails with a reason given.
    QVERIFY2(answer.text().startsWith(QStringLiteral("Error, writing to file: %1.\n\nThe system ").arg(path)),
             qPrintable(answer.text()));
    QCOMPARE(contents(path), old);
}

void TestTableFileMessages::saveRefusesBeforeAsking_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");

    const QString notAFile = QStringLiteral(
        "Error, writing to file: %1.\n\nIt is not a regular file (a pipe, a device or a broken link, say).");
    QTest::addRow("FIFO") << "fifo" << notAFile;
    QTest::addRow("link to a FIFO") << "link to a fifo" << notAFile;
    QTest::addRow("table that would not read back")
        << "unreadable table"
        << "Error, writing to file: %1.\n\nThe colour \"Odd\" (entry 1) has a component that is not a number.";
    // A library table's path without a library folder.
    QTest::addRow("no file name") << "no file name"
                                  << "The colour table was not written: no library folder is set.\n"
                                     "Choose a library folder in the configuration first.";
}

void TestTableFileMessages::saveRefusesBeforeAsking()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);

    const QDir dir(m_dir->path());
    std::unique_ptr<FifoWatchdog> fifo;
    QString path = dir.filePath(QStringLiteral("special.clrtable"));
    CLibColourTable table;
    if (kind == QLatin1String("fifo") || kind == QLatin1String("link to a fifo")) {
        fifo.reset(new FifoWatchdog(dir.filePath(QStringLiteral("fifo"))));
        QVERIFY(fifo->made());
        if (kind == QLatin1String("fifo"))
            path = dir.filePath(QStringLiteral("fifo"));
        else
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("fifo")), path));
        table.addColour(QStringLiteral("New"), RgbColour{1, 1, 1});
    } else if (kind == QLatin1String("unreadable table")) {
        QVERIFY(writeBytes(path, "#old\n"));
        table.addEntry(QStringLiteral("Odd"), RgbColour{std::nan(""), 0, 0});
    } else {
        path.clear();
    }

    // Only the error: no overwrite question comes first.
    ModalAnswer answer(ModalAnswer::pressButton(QMessageBox::Ok));
    QVERIFY(!saveTableWithMessages(table, nullptr, path, OverwriteQuestion::Ask));
    QVERIFY(!fifo || !fifo->fired());
    QVERIFY(answer.answered());
    QCOMPARE(answer.icon(), int(QMessageBox::Critical));
    QCOMPARE(answer.text(), message.contains(QLatin1String("%1")) ? message.arg(path) : message);
    if (kind == QLatin1String("unreadable table"))
        QCOMPARE(contents(path), QByteArray("#old\n"));
}

void TestTableFileMessages::loadTableWithMessages_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("message");

    const QString missing = QStringLiteral(TINTWISE_TEST_FIXTURES_DIR "/no such table.clrtable");
    QTest::addRow("loaded, no message") << fixture(QStringLiteral("golden.clrtable")) << true << QString();
    QTest::addRow("cannot open") << missing << false
                                 << "Error while attempting to open colour table file:\n" + missing;
    QTest::addRow("bad line")
        << fixture(QStringLiteral("bad-line.clrtable")) << false
        << QStringLiteral("Unable to load colour table:\n50%2 Shades\n\nError in line 4: the blue value \"Missing "
                          "blue\" is not a number.");
    QTest::addRow("FIFO") << "fifo" << false << "Error while attempting to open colour table file:\n%1";
}

void TestTableFileMessages::loadTableWithMessages()
{
    QFETCH(QString, file);
    QFETCH(bool, loaded);
    QFETCH(QString, message);

    std::unique_ptr<FifoWatchdog> fifo;
    if (file == QLatin1String("fifo")) {
        file = m_dir->filePath(QStringLiteral("fifo.clrtable"));
        fifo.reset(new FifoWatchdog(file));
        QVERIFY(fifo->made());
        message = message.arg(file);
    }
    CLibColourTable table;
    ModalAnswer answer(ModalAnswer::pressButton(QMessageBox::Ok));
    // A display name holding "%2" is shown as it is.
    QCOMPARE(::loadTableWithMessages(&table, nullptr, QStringLiteral("50%2 Shades"), file), loaded);
    QCOMPARE(answer.answered(), !loaded);
    if (!loaded) {
        QCOMPARE(answer.title(), QStringLiteral("Tintwise"));
        QCOMPARE(answer.text(), message);
        QCOMPARE(answer.icon(), int(QMessageBox::Critical));
    }
    QVERIFY(!fifo || !fifo->fired());
}

TINTWISE_TEST_MAIN(TestTableFileMessages)
#include "tst_tablefilemessages.moc"
