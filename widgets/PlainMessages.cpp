#include "widgets/PlainMessages.h"

#include "settings/Product.h"

#include <QMessageBox>

namespace {

int showPlainBox(QWidget* parent, QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, productName(), text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    return box.exec();
}

} // namespace

void showPlainError(QWidget* parent, const QString& text)
{
    showPlainBox(parent, QMessageBox::Critical, text, QMessageBox::Ok);
}

void showPlainInformation(QWidget* parent, const QString& text)
{
    showPlainBox(parent, QMessageBox::Information, text, QMessageBox::Ok);
}

bool askPlainQuestion(QWidget* parent, const QString& text)
{
    return showPlainBox(parent, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}
