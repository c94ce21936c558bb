#ifndef TINTWISE_TESTS_DATASETFIXTURE_H
#define TINTWISE_TESTS_DATASETFIXTURE_H

#include "support/ModalAnswer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>

// Small helpers shared by the data set tests.

inline bool writeTextFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

inline QByteArray readTextFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Answers a file dialog with path, typed into its name box (selectFile()
// depends on focus), then accepts it; afterwards runs then (to arm the answer
// of a question that follows). Anything but a file dialog is rejected.
inline ModalAnswer::Answer chooseFile(const QString& path, std::function<void()> then = {})
{
    return [path, then](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) {
            ModalAnswer::dismiss()(modal);
            return;
        }
        if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            edit->setText(path);
        else
            dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept();
        if (then)
            then();
    };
}

// Answers the modal dialogs that follow one another (a question, then the
// file dialog it leads to, then a message), each with the next answer, and
// records their titles and message texts. It polls with fresh single-shot
// timers, so a dialog opened from inside an answer (OK pressed on a dialog
// that then shows a message) is answered too. A dialog left open by its
// answer is not answered twice, unless another dialog came in between.
// Dialogs beyond the answers, and a dialog still open two seconds after its
// answer, are dismissed and recorded as unexpected: a test that meets one
// more question than it expects fails instead of hanging.
class ModalSequence
{
public:
    explicit ModalSequence(QList<ModalAnswer::Answer> answers) : m_state(std::make_shared<State>())
    {
        m_state->answers = std::move(answers);
        schedule(m_state);
    }
    ~ModalSequence() { m_state->stopped = true; }
    ModalSequence(const ModalSequence&) = delete;
    ModalSequence& operator=(const ModalSequence&) = delete;

    int answered() const { return m_state->titles.size(); }
    // Every answer used, and no dialog more.
    bool allAnswered() const { return answered() == m_state->answers.size() && m_state->unexpected.isEmpty(); }
    const QStringList& titles() const { return m_state->titles; }
    // A message box's text; empty for other dialogs.
    const QStringList& texts() const { return m_state->texts; }
    // The titles of the dialogs that came after the last answer.
    const QStringList& unexpected() const { return m_state->unexpected; }

private:
    struct State
    {
        QList<ModalAnswer::Answer> answers;
        QStringList titles;
        QStringList texts;
        QStringList unexpected;
        QPointer<QWidget> last;
        QElapsedTimer sinceLast;
        bool stopped = false;
        QObject context;
    };

    static void schedule(const std::shared_ptr<State>& state)
    {
        QTimer::singleShot(10, &state->context, [state]() { poll(state); });
    }

    static void poll(const std::shared_ptr<State>& state)
    {
        if (state->stopped)
            return;
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            schedule(state);
            return;
        }
        if (modal == state->last && modal->isVisible()) {
            if (state->sinceLast.elapsed() > 2000) {
                state->unexpected << modal->windowTitle() + QStringLiteral(" (left open)");
                state->sinceLast.start();
                ModalAnswer::dismiss()(modal);
            }
            schedule(state);
            return;
        }
        state->last = modal;
        state->sinceLast.start();
        schedule(state);
        if (state->titles.size() >= state->answers.size()) {
            state->unexpected << modal->windowTitle();
            ModalAnswer::dismiss()(modal);
            return;
        }
        state->titles << modal->windowTitle();
        auto* box = qobject_cast<QMessageBox*>(modal);
        state->texts << (box ? box->text() : QString());
        state->answers.at(state->titles.size() - 1)(modal);
    }

    std::shared_ptr<State> m_state;
};

// For calls that must ask nothing: dismisses any modal dialog that shows
// while it lives and records its title.
class NoDialogExpected
{
public:
    NoDialogExpected() : m_sequence(QList<ModalAnswer::Answer>()) {}
    QStringList shown() const { return m_sequence.unexpected(); }

private:
    ModalSequence m_sequence;
};

#endif
