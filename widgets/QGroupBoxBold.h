#ifndef TINTWISE_WIDGETS_QGROUPBOXBOLD_H
#define TINTWISE_WIDGETS_QGROUPBOXBOLD_H

#include <QGroupBox>

class QLayout;

// A group box with a bold title and normal-weight contents.
class QGroupBoxBold : public QGroupBox
{
    Q_OBJECT

public:
    explicit QGroupBoxBold(const QString& title, QWidget* parent = nullptr);

    // Installs layout, then gives every widget inside the box the box's font
    // at normal weight, so only the title is bold. Call it through a
    // QGroupBoxBold pointer: QWidget::setLayout is not virtual. Widgets added
    // afterwards keep the font they are given.
    void setLayout(QLayout* layout);
};

#endif
