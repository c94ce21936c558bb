#ifndef TINTWISE_HELP_CTIPDIALOG_H
#define TINTWISE_HELP_CTIPDIALOG_H

#include "widgets/HelpRoute.h"

#include <QDialog>
#include <QStringList>

class CAppSettings;
class QCheckBox;
class QPushButton;
class QTextBrowser;
class QUrl;

// "Tip Of The Day": one tip from the tips file at a time, a button for the
// next and a check box that turns the dialog off for later starts. The tip
// index and the check box live in settings (General/startTipIndex and
// General/showStartTip). F1 opens the help about the tip (the configuration's
// General tab, which has the same check box).
class CTipDialog : public QDialog
{
    Q_OBJECT

public:
    // Reads the tips at tipsPath and shows the tip due.
    CTipDialog(QWidget* parent, CAppSettings& settings, const QString& tipsPath, const HelpRoute& help = HelpRoute());

    QTextBrowser* tipView() const { return m_tipView; }

private slots:
    void displayNextTip();
    void finished();
    void openLink(const QUrl& url);

private:
    QCheckBox* m_showAtStartup = nullptr;
    QTextBrowser* m_tipView = nullptr;
    QStringList m_tips;
    QPushButton* m_nextButton = nullptr;
    CAppSettings& m_settings;
};

#endif
