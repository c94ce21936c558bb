#include "widgets/CElidedLabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

CElidedLabel::CElidedLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    // The texts are paths and names the user chose; one that happens to look
    // like markup is shown as typed, and elision measures what is shown.
    setTextFormat(Qt::PlainText);
}

void CElidedLabel::setElideMode(Qt::TextElideMode mode)
{
    m_elideMode = mode;
    update();
}

void CElidedLabel::paintEvent(QPaintEvent* event)
{
    if (m_elideMode == Qt::ElideNone) {
        QLabel::paintEvent(event);
        return;
    }
    const QRect area = contentsRect();
    const QFontMetrics metrics(font());
    const QString full = text();
    if (metrics.horizontalAdvance(full) <= area.width()) {
        QLabel::paintEvent(event);
        return;
    }
    // Elided to the room the text really has (inside frame and margins), so
    // the ellipsis is never itself cut off. Painted the way QLabel paints
    // plain text, without touching the stored text.
    const QString shown = metrics.elidedText(full, m_elideMode, area.width());
    QPainter painter(this);
    drawFrame(&painter);
    style()->drawItemText(&painter, area, QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), shown, foregroundRole());
}
