#ifndef TINTWISE_WIDGETS_CELIDEDLABEL_H
#define TINTWISE_WIDGETS_CELIDEDLABEL_H

#include <QLabel>

// A label that paints a text too long for it shortened with an ellipsis
// (in the middle by default). text() always returns the whole text, which is
// shown as plain text, never as markup.
class CElidedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit CElidedLabel(const QString& text, QWidget* parent = nullptr);

    Qt::TextElideMode elideMode() const { return m_elideMode; }
    void setElideMode(Qt::TextElideMode mode);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::TextElideMode m_elideMode = Qt::ElideMiddle;
};

#endif
