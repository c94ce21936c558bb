#include "library/CLibColourTableTabImport.h"

#include "library/PaletteImport.h"
#include "settings/CAppSettings.h"
#include "library/TableImport.h"
#include "tables/CLibColourTable.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

CLibColourTableTabImport::CLibColourTableTabImport(const QString& helpPage, CAppSettings& settings,
                                                   const HelpRoute& help, QWidget* parent)
    : CLibColourTableTabBase(helpPage, settings, help, parent)
{
    m_importButton = new QPushButton(tr("&Kettleby Table"), this);
    m_importButton->setObjectName(QStringLiteral("kettlebyImportButton"));
    m_importButton->setAutoDefault(false);

    m_paletteButton = new QPushButton(tr("&Palette File"), this);
    m_paletteButton->setObjectName(QStringLiteral("paletteImportButton"));
    m_paletteButton->setAutoDefault(false);
    m_paletteButton->setToolTip(tr("Import a GIMP palette (.gpl), Adobe Swatch Exchange (.ase) or Photoshop swatches "
                                   "(.aco) file as a new table"));

    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(m_importButton);
    row->addWidget(m_paletteButton);
    row->addStretch();
    layout->addLayout(row);
    layout->addStretch();

    connect(m_importButton, &QPushButton::clicked, this, &CLibColourTableTabImport::KettlebyImport);
    connect(m_paletteButton, &QPushButton::clicked, this, [this]() {
        const QString fileName = askPaletteFileToImport(this, QString());
        if (!fileName.isEmpty())
            importPalette(fileName);
    });
}

void CLibColourTableTabImport::KettlebyImport()
{
    const QString fileName = QFileDialog::getOpenFileName(this, tr("Select the file to import"), QString(),
                                                          tr("Kettleby Files (*.config);;All files (*)"));
    if (!fileName.isNull())
        importFile(fileName);
}

bool CLibColourTableTabImport::importFile(const QString& fileName)
{
    CLibColourTable table;
    if (!importTable(&table, this, fileName, settings().text(CAppSettings::LibraryDirectory), help()))
        return false;
    setChanged();
    return true;
}

bool CLibColourTableTabImport::importPalette(const QString& fileName)
{
    if (!importPaletteFile(this, fileName, settings().text(CAppSettings::LibraryDirectory), help()))
        return false;
    setChanged();
    return true;
}
