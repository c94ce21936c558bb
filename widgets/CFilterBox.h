#ifndef TINTWISE_WIDGETS_CFILTERBOX_H
#define TINTWISE_WIDGETS_CFILTERBOX_H

#include <QLineEdit>

class CColourFilterProxy;
class QAbstractItemView;
class QAction;

// The box above a list of named colours that narrows it as one types (see
// parseColourFilter for what it reads). Find (Ctrl+F) anywhere in owner
// comes here; Down or Enter goes on into the list, Escape empties a box that holds
// text. A text it cannot read says why in its tool tip and shows no rows.
class CFilterBox : public QLineEdit
{
    Q_OBJECT

public:
    // owner holds the Find action (its commands are its own); the box is a
    // child of parent.
    CFilterBox(CColourFilterProxy* proxy, QAbstractItemView* view, QWidget* owner, QWidget* parent);

    QAction* findAction() const { return m_findAction; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyText(const QString& text);

    CColourFilterProxy* m_proxy;
    QAbstractItemView* m_view;
    QAction* m_findAction = nullptr;
    QString m_help;
};

#endif
