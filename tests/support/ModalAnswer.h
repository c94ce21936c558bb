#ifndef TINTWISE_TESTS_MODALANSWER_H
#define TINTWISE_TESTS_MODALANSWER_H

#include <QString>
#include <functional>

class QWidget;

// Answers the next modal dialog from a timer, the way a user would: waits
// (polling, never a fixed delay) until QApplication::activeModalWidget() is
// set, records its window title and text, then calls answer on it.
class ModalAnswer
{
public:
    using Answer = std::function<void(QWidget* dialog)>;

    // Arms the timer; answer runs on the first modal widget that appears.
    explicit ModalAnswer(Answer answer, int timeoutMs = 5000);
    ~ModalAnswer();

    // Presses the QMessageBox button with that role text, or the first button.
    static Answer pressButton(int standardButton);
    // Closes a QMessageBox or QDialog with reject()/its escape button.
    static Answer dismiss();

    bool answered() const;
    QString title() const;
    // For a QMessageBox, its text; otherwise empty.
    QString text() const;
    // For a QMessageBox, its QMessageBox::Icon.
    int icon() const;

private:
    struct State;
    State* m_state;
};

#endif
