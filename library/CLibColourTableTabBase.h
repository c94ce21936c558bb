#ifndef TINTWISE_LIBRARY_CLIBCOLOURTABLETABBASE_H
#define TINTWISE_LIBRARY_CLIBCOLOURTABLETABBASE_H

#include <QString>
#include <QWidget>

// A tab of the library maintenance dialog: its help page, and whether it has
// changed the library (a table created, changed, copied, renamed, deleted or
// imported). Once set, the flag stays set.
class CLibColourTableTabBase : public QWidget
{
    Q_OBJECT

public:
    CLibColourTableTabBase(const QString& helpPage, QWidget* parent);

    const QString& helpPage() const { return m_helpPage; }
    bool hasChanged() const { return m_changed; }

signals:
    // Help asked for by a dialog the tab opened, for the maintenance dialog
    // to pass on.
    void displayHelpSignal(const QString& page);
    // The tab has just changed the library; other tabs' lists may be stale.
    void tablesChangedSignal();

protected:
    void setChanged();

private:
    QString m_helpPage;
    bool m_changed = false;
};

#endif
