#ifndef TINTWISE_CONFIG_CDLGTABPAGE_H
#define TINTWISE_CONFIG_CDLGTABPAGE_H

#include <QString>
#include <QWidget>

// A page of the configuration dialog, with the help page of its tab.
class CDlgTabPage : public QWidget
{
    Q_OBJECT

public:
    CDlgTabPage(const QString& helpPage, QWidget* parent);

    const QString& helpPage() const { return m_helpPage; }

private:
    QString m_helpPage;
};

#endif
