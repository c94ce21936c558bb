#include "update/CDlgUpdateProgress.h"

#include "settings/Product.h"
#include "widgets/DialogButtonRow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

CDlgUpdateProgress::CDlgUpdateProgress(QWidget* parent, const HelpRoute& help)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint)
{
    setWindowTitle(productVersionTitle());
    addHelpKey(this, help, QStringLiteral("config.html#configUpdate"));
    m_lastStep.start();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Checking for a newer version"), this));
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("updateProgressBar"));
    m_progressBar->setRange(1, 100);
    m_progressBar->setValue(m_value);
    m_progressBar->setTextVisible(false);
    layout->addWidget(m_progressBar);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    auto* cancel = new QPushButton(tr("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    buttonRow->addWidget(cancel);
    buttonRow->addStretch();
    layout->addLayout(buttonRow);
    connect(cancel, &QPushButton::clicked, this, &CDlgUpdateProgress::reject);

    // Roomier than a plain dialog, so the small window does not look cramped.
    QMargins margins = layout->contentsMargins();
    margins.setLeft(margins.left() * 3);
    margins.setRight(margins.right() * 3);
    margins.setTop(margins.top() * 3 / 2);
    margins.setBottom(margins.top() * 3 / 2);
    layout->setContentsMargins(margins);

    setFixedSize(sizeHint());
    setWindowModality(Qt::ApplicationModal);
    show();
}

void CDlgUpdateProgress::advance()
{
    if (m_lastStep.elapsed() <= 15)
        return;
    m_lastStep.restart();
    m_value = m_value >= 100 ? 1 : m_value + 1;
    m_progressBar->setValue(m_value);
}

void CDlgUpdateProgress::done(int r)
{
    m_running = false;
    QDialog::done(r);
}
