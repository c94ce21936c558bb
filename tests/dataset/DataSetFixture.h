#ifndef TINTWISE_TESTS_DATASETFIXTURE_H
#define TINTWISE_TESTS_DATASETFIXTURE_H

#include "support/ModalAnswer.h"

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QString>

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

#endif
