// The helper that answers dialogs must never let a test hang: a dialog that
// ignores its answer, no dialog at all, or one dialog too many each fail the
// test quickly and leave no dialog open. Those failures are expected here.
#include "support/ModalAnswer.h"
#include "support/TestMain.h"

#include <QDialog>
#include <QMessageBox>
#include <QPushButton>

#include <memory>

class TestModalAnswer : public QObject
{
    Q_OBJECT

private slots:
    void answersDialogsInTurn();
    void dialogShownAgainTakesTheNextAnswer();
    void answerArmsAnotherForItsDialogAfterARefusal();
    void dialogThatStaysOpenFailsAndIsClosed();
    void noDialogFailsAndALateOneIsClosed();
    void dialogBeyondTheAnswersFailsAndIsClosed();
};

namespace {

QMessageBox* question(QWidget* parent, const QString& text)
{
    auto* box = new QMessageBox(QMessageBox::Question, QStringLiteral("Tintwise"), text,
                                QMessageBox::Yes | QMessageBox::No, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    return box;
}

} // namespace

// A dialog whose answer opens a message box: the box takes the second answer
// while the first is still running.
void TestModalAnswer::answersDialogsInTurn()
{
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Tintwise - Outer"));
    int boxResult = -1;
    auto* button = new QPushButton(QStringLiteral("Ask"), &dialog);
    connect(button, &QPushButton::clicked, &dialog, [&]() {
        boxResult = question(&dialog, QStringLiteral("Sure?"))->exec();
        dialog.accept();
    });
    ModalAnswer answer({[button](QWidget*) { button->click(); }, ModalAnswer::pressButton(QMessageBox::No)});
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(boxResult, int(QMessageBox::No));
    QCOMPARE(answer.dialogCount(), 2);
    QCOMPARE(answer.title(), QStringLiteral("Tintwise - Outer"));
    QCOMPARE(answer.failures(), QString());
}

void TestModalAnswer::dialogShownAgainTakesTheNextAnswer()
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Tintwise"), QStringLiteral("Again?"),
                    QMessageBox::Yes | QMessageBox::No);
    ModalAnswer answer({ModalAnswer::pressButton(QMessageBox::Yes), ModalAnswer::pressButton(QMessageBox::No)});
    QCOMPARE(box.exec(), int(QMessageBox::Yes));
    QCOMPARE(box.exec(), int(QMessageBox::No));
    QCOMPARE(answer.dialogCount(), 2);
    QCOMPARE(answer.text(), QStringLiteral("Again?"));
    QCOMPARE(answer.failures(), QString());
}

// A dialog that refuses its input with a message box and stays open: the
// answer arms one for the box, and that one arms one to cancel the dialog.
void TestModalAnswer::answerArmsAnotherForItsDialogAfterARefusal()
{
    QDialog dialog;
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    connect(ok, &QPushButton::clicked, &dialog, [&dialog]() {
        QMessageBox::critical(&dialog, QStringLiteral("Tintwise"), QStringLiteral("Refused."));
    });
    std::unique_ptr<ModalAnswer> refusal, cancel;
    bool openAfterRefusal = false;
    ModalAnswer answer([&](QWidget*) {
        refusal.reset(new ModalAnswer([&](QWidget* box) {
            ModalAnswer::pressButton(QMessageBox::Ok)(box);
            openAfterRefusal = dialog.isVisible();
            cancel.reset(new ModalAnswer(ModalAnswer::dismiss()));
        }));
        ok->click();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY(openAfterRefusal);
    QVERIFY(refusal && cancel);
    QCOMPARE(refusal->text(), QStringLiteral("Refused."));
    QVERIFY(cancel->answered());
    QCOMPARE(answer.failures() + refusal->failures() + cancel->failures(), QString());
}

// As a file dialog whose name box kept the focus: accept() leaves it open.
void TestModalAnswer::dialogThatStaysOpenFailsAndIsClosed()
{
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Open Image"));
    int answers = 0;
    ModalAnswer answer([&answers](QWidget*) { ++answers; });
    QEXPECT_FAIL("", "the dialog ignores its answer", Continue);
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY2(answer.failures().contains(QLatin1String("QDialog \"Open Image\" still open")),
             qPrintable(answer.failures()));
    QCOMPARE(answers, ModalAnswer::answersPerDialog);
    QVERIFY(!QApplication::activeModalWidget());
}

void TestModalAnswer::noDialogFailsAndALateOneIsClosed()
{
    ModalAnswer answer(ModalAnswer::pressButton(QMessageBox::Yes), 50);
    QEXPECT_FAIL("", "no dialog comes", Continue);
    QTRY_VERIFY(!answer.failures().isEmpty());
    QVERIFY2(answer.failures().contains(QLatin1String("no dialog appeared within 50 ms")),
             qPrintable(answer.failures()));

    QEXPECT_FAIL("", "the dialog comes after the wait", Continue);
    QCOMPARE(question(nullptr, QStringLiteral("Late?"))->exec(), int(QDialog::Rejected));
    QVERIFY2(answer.failures().contains(QLatin1String("saying \"Late?\" appeared after the wait")),
             qPrintable(answer.failures()));
    QVERIFY(!answer.answered());
}

void TestModalAnswer::dialogBeyondTheAnswersFailsAndIsClosed()
{
    ModalAnswer answer(ModalAnswer::pressButton(QMessageBox::Yes));
    QCOMPARE(question(nullptr, QStringLiteral("First?"))->exec(), int(QMessageBox::Yes));
    QEXPECT_FAIL("", "a second dialog nobody answers", Continue);
    QCOMPARE(question(nullptr, QStringLiteral("Second?"))->exec(), int(QDialog::Rejected));
    QVERIFY2(answer.failures().contains(QLatin1String("unexpected QMessageBox \"Tintwise\" saying \"Second?\"")),
             qPrintable(answer.failures()));
    QCOMPARE(answer.dialogCount(), 1);
}

TINTWISE_TEST_MAIN(TestModalAnswer)
#include "tst_modalanswer.moc"
