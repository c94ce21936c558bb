#ifndef TINTWISE_LIBRARY_CLIBCOLOURTABLETABBASE_H
#define TINTWISE_LIBRARY_CLIBCOLOURTABLETABBASE_H

#include "widgets/HelpRoute.h"

#include <QString>
#include <QWidget>

// A tab of the library maintenance dialog: its help page, the settings (the
// library folder, the selected table) and the help route of the dialogs it
// opens, and whether it has changed the library (a table created, changed,
// copied, renamed, deleted or imported). Once set, the flag stays set.
class CAppSettings;

class CLibColourTableTabBase : public QWidget
{
    Q_OBJECT

public:
    CLibColourTableTabBase(const QString& helpPage, CAppSettings& settings, const HelpRoute& help, QWidget* parent);

    const QString& helpPage() const { return m_helpPage; }
    bool hasChanged() const { return m_changed; }

signals:
    // The tab has just changed the library; other tabs' lists may be stale.
    void tablesChanged();

protected:
    void setChanged();
    CAppSettings& settings() const { return m_settings; }
    const HelpRoute& help() const { return m_help; }
    // The file of the library table name in the library folder.
    QString tablePath(const QString& name) const;

private:
    QString m_helpPage;
    CAppSettings& m_settings;
    HelpRoute m_help;
    bool m_changed = false;
};

#endif
