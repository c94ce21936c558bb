#include "help/CDlgAbout.h"

#include "settings/Product.h"
#include "widgets/DialogButtonRow.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#ifndef TINTWISE_VERSION_MAJOR
#error "TINTWISE_VERSION_MAJOR and TINTWISE_VERSION_MINOR come from the build"
#endif

CDlgAbout::CDlgAbout(QWidget* parent, const HelpRoute& help)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint)
{
    addHelpKey(this, help, QStringLiteral("about.html"));
    setObjectName(QStringLiteral("aboutDialog"));
    setWindowTitle(tr("About ") + productName());
    setWindowModality(Qt::WindowModal);

    auto* icon = new QLabel;
    icon->setPixmap(QPixmap(QStringLiteral(":/resources/icons/TintwiseIcon48x48.png")));
    icon->setAlignment(Qt::AlignHCenter);
    auto* name = new QLabel(QStringLiteral("<b>%1</b>").arg(productName()));
    name->setObjectName(QStringLiteral("aboutName"));
    name->setAlignment(Qt::AlignHCenter);
    auto* version = new QLabel(QStringLiteral("<b>%1</b>").arg(versionText()));
    version->setObjectName(QStringLiteral("aboutVersion"));
    version->setAlignment(Qt::AlignHCenter);
    auto* purpose = new QLabel(tr("Samples colours from images and matches them against\n"
                                  "libraries of named colours by CIEDE2000."));
    purpose->setAlignment(Qt::AlignHCenter);
    auto* copyright = new QLabel(tr("Copyright &copy; 2026 Quillmoor. All rights reserved."));
    copyright->setObjectName(QStringLiteral("aboutCopyright"));
    copyright->setTextFormat(Qt::RichText);
    copyright->setAlignment(Qt::AlignHCenter);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(icon);
    layout->addWidget(name);
    layout->addWidget(version);
    layout->addSpacing(8);
    layout->addWidget(purpose);
    layout->addSpacing(8);
    layout->addWidget(copyright);
    layout->addSpacing(8);
    layout->addWidget(createDialogRule(this));
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* ok = new QPushButton(tr("&OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    row->addWidget(ok);
    layout->addLayout(row);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    setFixedSize(sizeHint());
}

QString CDlgAbout::versionText()
{
    return QStringLiteral("v%1.%2.0").arg(TINTWISE_VERSION_MAJOR).arg(TINTWISE_VERSION_MINOR);
}
