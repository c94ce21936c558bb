#include "config/CDlgTabPage.h"

CDlgTabPage::CDlgTabPage(const QString& helpPage, QWidget* parent)
    : QWidget(parent), m_helpPage(helpPage)
{
}
