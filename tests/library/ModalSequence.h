#ifndef TINTWISE_TESTS_LIBRARY_MODALSEQUENCE_H
#define TINTWISE_TESTS_LIBRARY_MODALSEQUENCE_H

#include "support/ModalAnswer.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QList>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

#include <memory>
#include <vector>

// Answers the modal dialogs that open one after another (a name box, then
// the message it leads to), each with its own answer, in order. Answer i+1
// is armed by a ModalAnswer just before answer i acts, so it meets the dialog
// that answer i brings up, even one nested inside it. Records each dialog's
// title and, for message boxes, text.
class ModalSequence
{
public:
    explicit ModalSequence(QList<ModalAnswer::Answer> answers, const char* file = __builtin_FILE(),
                           int line = __builtin_LINE())
        : m_answers(std::move(answers)), m_file(file), m_line(line)
    {
        arm(0);
    }

    int answered() const { return m_titles.size(); }
    const QStringList& titles() const { return m_titles; }
    const QStringList& texts() const { return m_texts; }
    QString text(int i) const { return i < m_texts.size() ? m_texts.at(i) : QString(); }

private:
    void arm(int i)
    {
        if (i >= m_answers.size())
            return;
        m_pending.push_back(std::make_unique<ModalAnswer>([this, i](QWidget* dialog) {
            m_titles << dialog->windowTitle();
            const auto* box = qobject_cast<QMessageBox*>(dialog);
            m_texts << (box ? box->text() : QString());
            arm(i + 1);
            m_answers.at(i)(dialog);
        }, 5000, m_file, m_line));
    }

    QList<ModalAnswer::Answer> m_answers;
    const char* m_file;
    int m_line;
    std::vector<std::unique_ptr<ModalAnswer>> m_pending;
    QStringList m_titles;
    QStringList m_texts;
};

// Types text into a name box (a CTextInputDlg or the add dialog) and presses OK.
inline ModalAnswer::Answer enterText(const QString& text)
{
    return [text](QWidget* dialog) {
        QLineEdit* edit = dialog->findChild<QLineEdit*>(QStringLiteral("textInputEdit"));
        if (!edit)
            edit = dialog->findChild<QLineEdit*>(QStringLiteral("nameEdit"));
        QPushButton* ok = dialog->findChild<QPushButton*>(QStringLiteral("okButton"));
        if (!edit || !ok) {
            if (auto* d = qobject_cast<QDialog*>(dialog))
                d->reject();
            return;
        }
        edit->setText(text);
        ok->click();
    };
}

// Notes the text left in a name box (one kept open after a refusal) and
// cancels it.
inline ModalAnswer::Answer noteTextAndCancel(QString* kept)
{
    return [kept](QWidget* dialog) {
        if (QLineEdit* edit = dialog->findChild<QLineEdit*>(QStringLiteral("textInputEdit")))
            *kept = edit->text();
        if (auto* d = qobject_cast<QDialog*>(dialog))
            d->reject();
    };
}

// Presses the OK (or only) button of a message box.
inline ModalAnswer::Answer pressOk()
{
    return ModalAnswer::pressButton(QMessageBox::Ok);
}

#endif
