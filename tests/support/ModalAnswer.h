#ifndef TINTWISE_TESTS_MODALANSWER_H
#define TINTWISE_TESTS_MODALANSWER_H

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

// Answers the modal dialogs that a call opens, from a timer, the way a user
// would: waits (polling, never a fixed delay) until
// QApplication::activeModalWidget() is set, records its window title and
// text, then calls the next answer on it.
//
// It never lets a test hang. While it lives:
// - a dialog still open a while after its answer is answered again a few
//   times, then fails the test and is closed;
// - no dialog within the wait fails the test, and a dialog that comes later
//   is closed at once;
// - a dialog beyond the answers given fails the test and is closed.
// Failures are reported through QTest with the place the ModalAnswer was made.
//
// Several may live at once: an answer may arm another for the dialog it opens
// or for its own dialog kept open by a refusal. A dialog goes to the newest
// one with an answer left, else back to the one that answered it.
class ModalAnswer
{
public:
    using Answer = std::function<void(QWidget* dialog)>;

    // Arms the timer; answer runs on the first modal widget that appears.
    explicit ModalAnswer(Answer answer, int waitMs = 5000, const char* file = __builtin_FILE(),
                         int line = __builtin_LINE());
    // One answer per dialog, in the order the dialogs appear (a dialog opened
    // from inside an answer takes the next one).
    explicit ModalAnswer(std::vector<Answer> answers, int waitMs = 5000, const char* file = __builtin_FILE(),
                         int line = __builtin_LINE());
    ~ModalAnswer();
    ModalAnswer(const ModalAnswer&) = delete;
    ModalAnswer& operator=(const ModalAnswer&) = delete;

    // Presses the QMessageBox button with that role text, or the first button.
    static Answer pressButton(int standardButton);
    // Closes a QMessageBox or QDialog with reject()/its escape button.
    static Answer dismiss();

    // Whether a dialog was answered, and how many different ones.
    bool answered() const;
    int dialogCount() const;
    // Of the first dialog answered: its title, for a QMessageBox its text and
    // its QMessageBox::Icon.
    QString title() const;
    QString text() const;
    int icon() const;
    // The failures reported so far, one a line; empty when all went well.
    QString failures() const;

    // While one lives, modal windows of className (a progress window shown
    // while the code waits, say) are no dialogs to answer: every ModalAnswer
    // passes over them as if none were open.
    class PassOver
    {
    public:
        explicit PassOver(const char* className);
        ~PassOver();
        PassOver(const PassOver&) = delete;
        PassOver& operator=(const PassOver&) = delete;

    private:
        const char* m_className;
    };

    // How long a dialog may stay open after its answer before it is answered
    // again, and how many answers it gets before the test fails.
    static constexpr int retryMs = 300;
    static constexpr int answersPerDialog = 4;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

#endif
