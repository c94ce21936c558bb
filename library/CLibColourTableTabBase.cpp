#include "library/CLibColourTableTabBase.h"

CLibColourTableTabBase::CLibColourTableTabBase(const QString& helpPage, QWidget* parent)
    : QWidget(parent), m_helpPage(helpPage)
{
}

void CLibColourTableTabBase::setChanged()
{
    m_changed = true;
    emit tablesChangedSignal();
}
