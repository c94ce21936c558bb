#include "widgets/CSpacerWidget.h"

CSpacerWidget::CSpacerWidget(const QSize& hint, QWidget* parent)
    : QWidget(parent), m_sizeHint(hint)
{
}

QSize CSpacerWidget::sizeHint() const
{
    return m_sizeHint;
}
