#ifndef TINTWISE_UPDATE_CDLGUPDATEPROGRESS_H
#define TINTWISE_UPDATE_CDLGUPDATEPROGRESS_H

#include "widgets/HelpRoute.h"

#include <QDialog>
#include <QElapsedTimer>

class QProgressBar;
class QPushButton;

// The small window shown while the new-version check waits: a line of text,
// a bar that keeps moving and a Cancel button. It is shown, not run with
// exec(); running() turns false once the user cancels, presses Escape or
// closes it, or the check closes it. F1 opens the help about the check.
//
// Object names for tests: "updateProgressBar", "cancelButton".
class CDlgUpdateProgress : public QDialog
{
    Q_OBJECT

public:
    explicit CDlgUpdateProgress(QWidget* parent, const HelpRoute& help = HelpRoute());

    bool running() const { return m_running; }
    // One animation step: the bar moves on by one when more than 15 ms have
    // passed since the last step, and starts again after 100.
    void advance();
    int value() const { return m_value; }

public slots:
    void done(int r) override;

private:
    QProgressBar* m_progressBar = nullptr;
    bool m_running = true;
    int m_value = 1;
    QElapsedTimer m_lastStep;
};

#endif
