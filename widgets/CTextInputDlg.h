#ifndef TINTWISE_WIDGETS_CTEXTINPUTDLG_H
#define TINTWISE_WIDGETS_CTEXTINPUTDLG_H

#include "widgets/NameLengthHint.h"

#include "widgets/HelpRoute.h"

#include <QDialog>
#include <QString>

#include <functional>

class QLineEdit;
class QPushButton;

// Asks for one name (at most typedNameMaxLength characters, said beside the
// field when reached). Shows what the name is for
// (currentLabel over currentText, both left out when both are empty), takes
// the new name under newLabel, and refuses a blank answer with emptyMessage.
// With a helpPage it has a Help button and F1, which ask the help route
// (setHelpRoute) for that page. After exec() returns Accepted, text() is
// the trimmed, non-empty name; after Cancel it is empty.
//
// NameStart::CurrentText starts the field with currentText, to be changed
// (a rename); Blank starts it empty. A preset name longer than the limit
// (one read from a file) is shown whole:
// the limit then is its own length, so OK without a change returns it as it
// was.
//
// Object names for tests: "textInputEdit", "helpButton", "okButton",
// "cancelButton", "currentTextLabel".
class CTextInputDlg : public QDialog
{
    Q_OBJECT

public:
    enum class NameStart { Blank, CurrentText };
    CTextInputDlg(const QString& title, const QString& currentLabel, const QString& currentText,
                  const QString& newLabel, const QString& emptyMessage, QWidget* parent,
                  const QString& helpPage = QString(), NameStart start = NameStart::Blank);

    const QString& text() const { return m_text; }

    // A caller's own check of a non-empty answer: the message refusing text,
    // or an empty string to accept it. A refused answer stays in the dialog.
    using TextCheck = std::function<QString(const QString& text)>;
    void setTextCheck(const TextCheck& check) { m_check = check; }
    // Asked after the check let an answer through, with the dialog as the
    // parent of any question it asks (a table to be replaced, say): false
    // keeps the dialog open with the name as typed.
    using TextQuestion = std::function<bool(QWidget* dialog, const QString& text)>;
    void setTextQuestion(const TextQuestion& question) { m_question = question; }

    // Where Help and F1 ask for the help page.
    void setHelpRoute(const HelpRoute& help) { m_help = help; }

    static constexpr int maximumLength = typedNameMaxLength;

private slots:
    void displayHelp();
    void accept() override;
    void reject() override;

private:
    QWidget* m_parent = nullptr;
    QString m_text;
    QString m_helpPage;
    HelpRoute m_help;
    QString m_emptyMessage;
    TextCheck m_check;
    TextQuestion m_question;
    QLineEdit* m_lineEdit = nullptr;
    QPushButton* m_helpButton = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

#endif
