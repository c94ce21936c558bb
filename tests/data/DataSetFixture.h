#ifndef TINTWISE_TESTS_DATASETFIXTURE_H
#define TINTWISE_TESTS_DATASETFIXTURE_H

#include "support/ModalAnswer.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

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

// A ModalAnswer over a list of answers that also notes, for each dialog it
// answers, the title and (of a message box) the text, for tests that check
// more than the first dialog. With no answers it expects no dialog at all:
// one that shows fails the test and is closed.
class DialogSequence
{
public:
    explicit DialogSequence(const QList<ModalAnswer::Answer>& answers, const char* file = __builtin_FILE(),
                            int line = __builtin_LINE())
        : m_seen(std::make_shared<Seen>()),
          m_count(answers.size()),
          m_answer(noting(answers, m_seen), answers.isEmpty() ? 600000 : 5000, file, line)
    {
    }

    // Each answer given once, and nothing went wrong.
    bool allAnswered() const { return m_answer.dialogCount() == m_count && m_answer.failures().isEmpty(); }
    int answered() const { return m_answer.dialogCount(); }
    const QStringList& titles() const { return m_seen->titles; }
    const QStringList& texts() const { return m_seen->texts; }
    QString failures() const { return m_answer.failures(); }

private:
    struct Seen
    {
        QStringList titles;
        QStringList texts;
    };

    static std::vector<ModalAnswer::Answer> noting(const QList<ModalAnswer::Answer>& answers,
                                                   const std::shared_ptr<Seen>& seen)
    {
        std::vector<ModalAnswer::Answer> result;
        for (const ModalAnswer::Answer& answer : answers) {
            result.push_back([seen, answer](QWidget* dialog) {
                seen->titles << dialog->windowTitle();
                auto* box = qobject_cast<QMessageBox*>(dialog);
                seen->texts << (box ? box->text() : QString());
                answer(dialog);
            });
        }
        return result;
    }

    std::shared_ptr<Seen> m_seen;
    int m_count = 0;
    ModalAnswer m_answer;
};

#endif
