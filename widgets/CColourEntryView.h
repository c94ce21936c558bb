#ifndef TINTWISE_WIDGETS_CCOLOURENTRYVIEW_H
#define TINTWISE_WIDGETS_CCOLOURENTRYVIEW_H

#include <QTableView>

// A table view of named colours whose type-ahead looks at the names,
// whichever column holds the current cell: typing "oli" goes to the next
// row whose name begins so.
class CColourEntryView : public QTableView
{
    Q_OBJECT

public:
    CColourEntryView(int nameColumn, QWidget* parent = nullptr);

    void keyboardSearch(const QString& search) override;

private:
    int m_nameColumn;
};

#endif
