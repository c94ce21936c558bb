#include "widgets/DialogButtonRow.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QKeySequence>
#include <QVBoxLayout>

QGroupBox* createDialogRule(QWidget* parent)
{
    auto* rule = new QGroupBox(parent);
    rule->setObjectName(QStringLiteral("dialogRule"));
    rule->setFlat(true);
    rule->setMaximumSize(QWIDGETSIZE_MAX, 2);
    return rule;
}

DialogButtons createDialogButtons(QWidget* dialog, HelpButton help)
{
    DialogButtons buttons;
    buttons.row = new QHBoxLayout;
    if (help == HelpButton::Shown) {
        buttons.help = new QPushButton(QCoreApplication::translate("DialogButtonRow", "&Help"), dialog);
        buttons.help->setObjectName(QStringLiteral("helpButton"));
        buttons.help->setAutoDefault(false);
        buttons.row->addWidget(buttons.help);
        // F1 anywhere in the dialog does what the Help button does.
        auto* helpKey = new QShortcut(QKeySequence::HelpContents, dialog);
        helpKey->setContext(Qt::WindowShortcut);
        QPushButton* help = buttons.help;
        QObject::connect(helpKey, &QShortcut::activated, help, [help]() { help->click(); });
    }
    buttons.row->addStretch();
    buttons.ok = new QPushButton(QCoreApplication::translate("DialogButtonRow", "&OK"), dialog);
    buttons.ok->setObjectName(QStringLiteral("okButton"));
    buttons.ok->setDefault(true);
    buttons.ok->setAutoDefault(true);
    buttons.row->addWidget(buttons.ok);
    buttons.cancel = new QPushButton(QCoreApplication::translate("DialogButtonRow", "&Cancel"), dialog);
    buttons.cancel->setObjectName(QStringLiteral("cancelButton"));
    buttons.cancel->setAutoDefault(false);
    buttons.row->addWidget(buttons.cancel);
    return buttons;
}

DialogButtons addDialogButtonRow(QBoxLayout* layout, QWidget* dialog, HelpButton help)
{
    auto* foot = new QVBoxLayout;
    foot->addWidget(createDialogRule(dialog));
    DialogButtons buttons = createDialogButtons(dialog, help);
    foot->addLayout(buttons.row);
    layout->addLayout(foot);
    return buttons;
}

void addHelpKey(QWidget* dialog, const HelpRoute& help, const QString& page)
{
    auto* helpKey = new QShortcut(QKeySequence::HelpContents, dialog);
    helpKey->setObjectName(QStringLiteral("helpKey"));
    helpKey->setContext(Qt::WindowShortcut);
    QObject::connect(helpKey, &QShortcut::activated, dialog, [help, page]() { showHelp(help, page); });
}
