#include "widgets/CTextInputDlg.h"

#include "settings/Product.h"
#include "widgets/CElidedLabel.h"
#include "widgets/DialogButtonRow.h"
#include "widgets/NameLengthHint.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

CTextInputDlg::CTextInputDlg(const QString& title, const QString& currentLabel, const QString& currentText,
                             const QString& newLabel, const QString& emptyMessage, QWidget* parent,
                             const QString& helpPage, NameStart start)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint),
      m_parent(parent),
      m_helpPage(helpPage),
      m_emptyMessage(emptyMessage)
{
    setWindowTitle(title);
    setWindowModality(Qt::WindowModal);

    const QFontMetrics metrics(QLabel().font());
    const int w = metrics.averageCharWidth();
    const int c = metrics.capHeight();

    auto* layout = new QVBoxLayout(this);
    if (!currentLabel.isEmpty() || !currentText.isEmpty()) {
        layout->addWidget(new QLabel(currentLabel, this));
        auto* currentRow = new QHBoxLayout;
        currentRow->addSpacing(3 * w);
        auto* current = new CElidedLabel(currentText, this);
        current->setObjectName(QStringLiteral("currentTextLabel"));
        current->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        current->setMinimumWidth(42 * w);
        currentRow->addWidget(current);
        layout->addLayout(currentRow);
    }

    layout->addSpacing(2 * c);
    layout->addWidget(new QLabel(newLabel, this));
    auto* editRow = new QHBoxLayout;
    editRow->addSpacing(3 * w);
    m_lineEdit = new QLineEdit(this);
    m_lineEdit->setObjectName(QStringLiteral("textInputEdit"));
    m_lineEdit->setMinimumWidth(32 * w);
    if (start == NameStart::CurrentText)
        m_lineEdit->setText(currentText);
    editRow->addWidget(m_lineEdit);
    editRow->addStretch();
    layout->addLayout(editRow);
    auto* hintRow = new QHBoxLayout;
    hintRow->addSpacing(3 * w);
    hintRow->addWidget(addNameLengthHint(m_lineEdit, this));
    layout->addLayout(hintRow);

    layout->addSpacing(4 * c);
    layout->addStretch();
    const DialogButtons buttons = addDialogButtonRow(layout, this, m_helpPage.isEmpty() ? HelpButton::None : HelpButton::Shown);
    m_helpButton = buttons.help;
    m_okButton = buttons.ok;
    m_cancelButton = buttons.cancel;

    setMinimumSize(250, 200);

    connect(m_okButton, &QPushButton::clicked, this, &CTextInputDlg::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &CTextInputDlg::reject);
    if (!m_helpPage.isEmpty())
        connect(m_helpButton, &QPushButton::clicked, this, &CTextInputDlg::displayHelp);
}

void CTextInputDlg::displayHelp()
{
    showHelp(m_help, m_helpPage);
}

void CTextInputDlg::accept()
{
    m_text = m_lineEdit->text().trimmed();
    if (m_text.isEmpty()) {
        QMessageBox::critical(this, productName(), m_emptyMessage, QMessageBox::Ok);
        return;
    }
    const QString refusal = m_check ? m_check(m_text) : QString();
    if (!refusal.isEmpty()) {
        m_text.clear();
        // Plain text: the message may quote what was typed.
        QMessageBox box(QMessageBox::Critical, productName(), refusal, QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return;
    }
    if (m_question && !m_question(this, m_text)) {
        m_text.clear();
        return;
    }
    QDialog::accept();
}

void CTextInputDlg::reject()
{
    m_text.clear();
    QDialog::reject();
}
