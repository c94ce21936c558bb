#ifndef TINTWISE_WIDGETS_CSPACERWIDGET_H
#define TINTWISE_WIDGETS_CSPACERWIDGET_H

#include <QSize>
#include <QWidget>

// Takes up a fixed amount of room in a tool bar; paints nothing.
class CSpacerWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CSpacerWidget(const QSize& hint, QWidget* parent = nullptr);

    QSize sizeHint() const override;

private:
    QSize m_sizeHint;
};

#endif
