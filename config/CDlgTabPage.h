#ifndef TINTWISE_CONFIG_CDLGTABPAGE_H
#define TINTWISE_CONFIG_CDLGTABPAGE_H

#include <QString>
#include <QWidget>

// A page of the configuration dialog, with the help page of its tab and the
// settings it shows and, on OK, saves into.
class CAppSettings;

class CDlgTabPage : public QWidget
{
    Q_OBJECT

public:
    CDlgTabPage(const QString& helpPage, CAppSettings& settings, QWidget* parent);

    const QString& helpPage() const { return m_helpPage; }

protected:
    CAppSettings& m_settings;

private:
    QString m_helpPage;
};

#endif
