#include "widgets/QGroupBoxBold.h"

#include <QLayout>

QGroupBoxBold::QGroupBoxBold(const QString& title, QWidget* parent)
    : QGroupBox(title, parent)
{
    QFont bold = font();
    bold.setWeight(QFont::Bold);
    setFont(bold);
}

void QGroupBoxBold::setLayout(QLayout* layout)
{
    QGroupBox::setLayout(layout);
    QFont normal = font();
    normal.setWeight(QFont::Normal);
    const QList<QWidget*> children = findChildren<QWidget*>();
    for (QWidget* child : children)
        child->setFont(normal);
}
