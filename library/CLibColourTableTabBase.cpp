#include "library/CLibColourTableTabBase.h"

#include "settings/CAppSettings.h"
#include "tables/ColourTableFile.h"

CLibColourTableTabBase::CLibColourTableTabBase(const QString& helpPage, CAppSettings& settings, const HelpRoute& help,
                                               QWidget* parent)
    : QWidget(parent)
    , m_helpPage(helpPage)
    , m_settings(settings)
    , m_help(help)
{
}

QString CLibColourTableTabBase::tablePath(const QString& name) const
{
    return libraryTablePath(name, m_settings.text(CAppSettings::LibraryDirectory));
}

void CLibColourTableTabBase::setChanged()
{
    m_changed = true;
    emit tablesChanged();
}
