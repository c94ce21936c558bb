#ifndef TINTWISE_WIDGETS_CTEXTINPUTDLG_H
#define TINTWISE_WIDGETS_CTEXTINPUTDLG_H

#include <QDialog>
#include <QString>

#include <functional>

class QLineEdit;
class QPushButton;

// Asks for one name (at most 32 characters). Shows what the name is for
// (currentLabel over currentText, both left out when both are empty), takes
// the new name under newLabel, and refuses a blank answer with emptyMessage.
// With a helpPage it has a Help button and F1, which emit displayHelpSignal
// for whoever opened the dialog to route (routeHelp, widgets/HelpRoute.h). After exec() returns Accepted, text() is
// the trimmed, non-empty name; after Cancel it is empty.
//
// A preset name longer than 32 characters (one read from a file) is shown
// whole: the limit then is its own length, so OK without a change returns it
// as it was.
//
// Object names for tests: "textInputEdit", "helpButton", "okButton",
// "cancelButton", "currentTextLabel".
class CTextInputDlg : public QDialog
{
    Q_OBJECT

public:
    CTextInputDlg(const QString& title, const QString& currentLabel, const QString& currentText,
                  const QString& newLabel, const QString& emptyMessage, QWidget* parent,
                  const QString& helpPage = QString(), bool preset = false);

    const QString& text() const { return m_text; }

    // A caller's own check of a non-empty answer: the message refusing text,
    // or an empty string to accept it. A refused answer stays in the dialog.
    using TextCheck = std::function<QString(const QString& text)>;
    void setTextCheck(const TextCheck& check) { m_check = check; }

    static constexpr int maximumLength = 32;

signals:
    void displayHelpSignal(const QString& page);

private slots:
    void displayHelp();
    void accept() override;
    void reject() override;

private:
    QWidget* m_parent = nullptr;
    QString m_text;
    QString m_helpPage;
    QString m_emptyMessage;
    TextCheck m_check;
    QLineEdit* m_lineEdit = nullptr;
    QPushButton* m_helpButton = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

#endif
