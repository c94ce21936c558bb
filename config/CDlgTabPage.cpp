#include "config/CDlgTabPage.h"

CDlgTabPage::CDlgTabPage(const QString& helpPage, CAppSettings& settings, QWidget* parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_helpPage(helpPage)
{
}
