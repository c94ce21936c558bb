#include "support/HelpPages.h"
#include "support/ModalAnswer.h"
#include "support/TestMain.h"
#include "widgets/CElidedLabel.h"
#include "widgets/CTextInputDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>

namespace {

const QString emptyMessage = QStringLiteral("Please enter the name of the new colour table.");

QLineEdit* edit(CTextInputDlg& dialog)
{
    return dialog.findChild<QLineEdit*>(QStringLiteral("textInputEdit"));
}

QPushButton* button(CTextInputDlg& dialog, const char* name)
{
    return dialog.findChild<QPushButton*>(QLatin1String(name));
}

} // namespace

class TestTextInputDlg : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void acceptsTrimmedText_data();
    void acceptsTrimmedText();
    void refusesBlankWithCallersMessage_data();
    void refusesBlankWithCallersMessage();
    void limitsTo64CharactersAndSaysSo();
    void longPresetKeptWhole();
    void callersCheckRefusesAndStaysOpen();
    void presetAndCaption_data();
    void presetAndCaption();
    void helpOnlyWithHelpPage();
    void cancelEmptiesText();
    void layout();
};

void TestTextInputDlg::cleanup()
{
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

void TestTextInputDlg::acceptsTrimmedText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    QTest::addRow("plain") << "Autumn" << "Autumn";
    QTest::addRow("outer blanks removed, inner kept") << "  Autumn  Shades \t" << "Autumn  Shades";
}

void TestTextInputDlg::acceptsTrimmedText()
{
    QFETCH(QString, typed);
    QFETCH(QString, result);
    CTextInputDlg dialog(QStringLiteral("Tintwise - New Colour Table"), QString(), QString(),
                         QStringLiteral("Table Name:"), emptyMessage, nullptr);
    edit(dialog)->setText(typed);
    button(dialog, "okButton")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.text(), result);
}

void TestTextInputDlg::refusesBlankWithCallersMessage_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addRow("empty") << "";
    QTest::addRow("only blanks") << "    ";
}

void TestTextInputDlg::refusesBlankWithCallersMessage()
{
    QFETCH(QString, typed);
    CTextInputDlg dialog(QStringLiteral("Tintwise - New Colour Table"), QString(), QString(),
                         QStringLiteral("Table Name:"), emptyMessage, nullptr);
    edit(dialog)->setText(typed);
    ModalAnswer answer(ModalAnswer::pressButton(QMessageBox::Ok));
    button(dialog, "okButton")->click();
    QVERIFY(answer.answered());
    QCOMPARE(answer.title(), QStringLiteral("Tintwise"));
    QCOMPARE(answer.text(), emptyMessage);
    QCOMPARE(answer.icon(), int(QMessageBox::Critical));
    // The dialog stays open with the entry as the user left it.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(edit(dialog)->text(), typed);
    QCOMPARE(dialog.text(), QString());
}

// One limit for every typed name, and said when reached: at 32 the typing
// stopped without a word, while the add dialogs took far more.
void TestTextInputDlg::limitsTo64CharactersAndSaysSo()
{
    CTextInputDlg dialog(QStringLiteral("Tintwise - New Colour Table"), QString(), QString(),
                         QStringLiteral("Table Name:"), emptyMessage, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* hint = dialog.findChild<QLabel*>(QStringLiteral("nameLengthHint"));
    QVERIFY(hint);
    QVERIFY(!hint->isVisible());
    const QSize before = dialog.size();
    const QString seventy = QString(QStringLiteral("0123456789")).repeated(7);
    QLineEdit* line = edit(dialog);
    line->setFocus();
    QTest::keyClicks(line, seventy.left(40));
    QVERIFY(!hint->isVisible());
    QTest::keyClicks(line, seventy.mid(40));
    QCOMPARE(line->text(), seventy.left(64));
    QCOMPARE(CTextInputDlg::maximumLength, 64);
    QVERIFY(hint->isVisible());
    QCOMPARE(hint->text(), QStringLiteral("A name has at most 64 characters."));
    // Shown within the dialog, which keeps its size.
    QVERIFY(dialog.rect().contains(QRect(hint->mapTo(&dialog, QPoint()), hint->size())));
    QCOMPARE(dialog.size(), before);
    QTest::keyClick(line, Qt::Key_Backspace);
    QVERIFY(!hint->isVisible());
    QTest::keyClicks(line, QStringLiteral("x"));
    button(dialog, "okButton")->click();
    QCOMPARE(dialog.text(), seventy.left(63) + QLatin1Char('x'));
}

void TestTextInputDlg::longPresetKeptWhole()
{
    // A name read from a file may be longer than the 64 typed characters.
    const QString forty = QString(QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyzABCD")).repeated(2);
    CTextInputDlg dialog(QStringLiteral("Tintwise - Edit Record"), QStringLiteral("Renaming:"), forty,
                         QStringLiteral("New Name:"), QStringLiteral("Please enter a new name."), nullptr, QString(),
                         CTextInputDlg::NameStart::CurrentText);
    QCOMPARE(edit(dialog)->text(), forty);
    button(dialog, "okButton")->click();
    QCOMPARE(dialog.text(), forty);
}

void TestTextInputDlg::callersCheckRefusesAndStaysOpen()
{
    CTextInputDlg dialog(QStringLiteral("Tintwise - Edit Record"), QStringLiteral("Renaming:"),
                         QStringLiteral("Navy"), QStringLiteral("New Name:"), QStringLiteral("Please enter a new name."),
                         nullptr, QString(), CTextInputDlg::NameStart::CurrentText);
    QStringList checked;
    dialog.setTextCheck([&checked](const QString& text) {
        checked << text;
        return text.contains(QLatin1Char('#')) ? QStringLiteral("No <b>#</b> here.") : QString();
    });
    edit(dialog)->setText(QStringLiteral(" Red #2 "));
    ModalAnswer answer(ModalAnswer::pressButton(QMessageBox::Ok));
    button(dialog, "okButton")->click();
    QVERIFY(answer.answered());
    QCOMPARE(answer.title(), QStringLiteral("Tintwise"));
    QCOMPARE(answer.icon(), int(QMessageBox::Critical));
    QCOMPARE(answer.text(), QStringLiteral("No <b>#</b> here."));
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(dialog.text(), QString());
    QCOMPARE(edit(dialog)->text(), QStringLiteral(" Red #2 "));
    // An answer the check lets through closes the dialog.
    edit(dialog)->setText(QStringLiteral("Red"));
    button(dialog, "okButton")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.text(), QStringLiteral("Red"));
    QCOMPARE(checked, (QStringList{QStringLiteral("Red #2"), QStringLiteral("Red")}));
}

void TestTextInputDlg::presetAndCaption_data()
{
    QTest::addColumn<QString>("currentLabel");
    QTest::addColumn<QString>("currentText");
    QTest::addColumn<bool>("preset");
    QTest::addColumn<bool>("caption");
    QTest::addColumn<QString>("startText");
    QTest::addRow("new table: no caption") << "" << "" << false << false << "";
    QTest::addRow("rename: caption, preset") << "Rename:" << "Autumn" << true << true << "Autumn";
    QTest::addRow("copy: caption, empty edit") << "Copying:" << "Autumn" << false << true << "";
    QTest::addRow("label only: caption") << "Importing:" << "" << false << true << "";
}

void TestTextInputDlg::presetAndCaption()
{
    QFETCH(QString, currentLabel);
    QFETCH(QString, currentText);
    QFETCH(bool, preset);
    QFETCH(bool, caption);
    QFETCH(QString, startText);
    CTextInputDlg dialog(QStringLiteral("Tintwise - Rename Colour Table"), currentLabel, currentText,
                         QStringLiteral("New Name:"), emptyMessage, nullptr, QString(),
                         preset ? CTextInputDlg::NameStart::CurrentText : CTextInputDlg::NameStart::Blank);
    auto* current = dialog.findChild<CElidedLabel*>(QStringLiteral("currentTextLabel"));
    QCOMPARE(current != nullptr, caption);
    if (current)
        QCOMPARE(current->text(), currentText);
    QCOMPARE(edit(dialog)->text(), startText);
}

void TestTextInputDlg::helpOnlyWithHelpPage()
{
    {
        CTextInputDlg dialog(QStringLiteral("Tintwise - Copy Colour Table"), QStringLiteral("Copying:"),
                             QStringLiteral("Autumn"), QStringLiteral("Destination:"), emptyMessage, nullptr);
        HelpPages spy;
        dialog.setHelpRoute(spy.route());
        QVERIFY(!button(dialog, "helpButton"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QTest::keyClick(&dialog, Qt::Key_F1);
        QCOMPARE(spy.count(), 0);
    }
    const QString page = QStringLiteral("library.html#libMaintTabB");
    CTextInputDlg dialog(QStringLiteral("Tintwise - Import Colour Table"), QStringLiteral("Importing:"),
                         QStringLiteral("/tables/old.config"), QStringLiteral("Save To:"), emptyMessage, nullptr,
                         page);
    HelpPages spy;
    dialog.setHelpRoute(spy.route());
    QPushButton* help = button(dialog, "helpButton");
    QVERIFY(help);
    QCOMPARE(help->text(), QStringLiteral("&Help"));
    help->click();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClick(&dialog, Qt::Key_F1);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toString(), page);
    QCOMPARE(spy.at(1).at(0).toString(), page);
    // Help does not close the dialog.
    QVERIFY(dialog.isVisible());
    dialog.close();
}

void TestTextInputDlg::cancelEmptiesText()
{
    CTextInputDlg dialog(QStringLiteral("Tintwise - Rename Item"), QStringLiteral("Rename colour table item:"),
                         QStringLiteral("Navy"), QStringLiteral("New Name:"), QStringLiteral("Please enter a new name."),
                         nullptr, QString(), CTextInputDlg::NameStart::CurrentText);
    QCOMPARE(edit(dialog)->text(), QStringLiteral("Navy"));
    button(dialog, "cancelButton")->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(dialog.text(), QString());
}

void TestTextInputDlg::layout()
{
    CTextInputDlg dialog(QStringLiteral("Tintwise - New Colour Table"), QString(), QString(),
                         QStringLiteral("Table Name:"), emptyMessage, nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Tintwise - New Colour Table"));
    QCOMPARE(dialog.windowModality(), Qt::WindowModal);
    QCOMPARE(dialog.minimumSize(), QSize(250, 200));
    QPushButton* ok = button(dialog, "okButton");
    QCOMPARE(ok->text(), QStringLiteral("&OK"));
    QVERIFY(ok->isDefault());
    QCOMPARE(button(dialog, "cancelButton")->text(), QStringLiteral("&Cancel"));
}

TINTWISE_TEST_MAIN(TestTextInputDlg)
#include "tst_textinputdlg.moc"
