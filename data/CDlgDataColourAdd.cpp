#include "data/CDlgDataColourAdd.h"

#include "widgets/PlainMessages.h"
#include "widgets/NameLengthHint.h"
#include "tables/ColourTableFile.h"
#include "colour/ColourFormat.h"
#include "data/DataNameChecks.h"
#include "settings/CAppSettings.h"
#include "settings/Product.h"
#include "tables/CDataColourTable.h"
#include "widgets/CElidedLabel.h"
#include "widgets/DialogButtonRow.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

const QString CDlgDataColourAdd::helpPage = QStringLiteral("data.html#dataAddColour");

CDlgDataColourAdd::CDlgDataColourAdd(QWidget* page, const CAppSettings& settings, const CDataColourTable* dataSet,
                                     double r, double g, double b, const HelpRoute& help)
    : QDialog(page, Qt::Dialog | Qt::WindowTitleHint)
    , m_page(page)
    , m_dataSet(dataSet)
    , m_help(help)
{
    setWindowTitle(productName() + tr(" - Add Colour Data"));
    setWindowModality(Qt::WindowModal);

    auto* layout = new QVBoxLayout(this);

    auto* fileRow = new QHBoxLayout;
    auto* fileCaption = new QLabel(tr("Data File:"), this);
    fileRow->addWidget(fileCaption);
    m_dataFileLabel = new CElidedLabel(QString(), this);
    m_dataFileLabel->setObjectName(QStringLiteral("dataFileLabel"));
    m_dataFileLabel->setElideMode(Qt::ElideMiddle);
    m_dataFileLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_dataFileLabel->setMinimumWidth(48 * QFontMetrics(fileCaption->font()).averageCharWidth());
    fileRow->addWidget(m_dataFileLabel, 0, Qt::AlignLeft);
    fileRow->addStretch();
    layout->addLayout(fileRow);

    auto* middleRow = new QHBoxLayout;
    middleRow->addWidget(buildDestinationBox());
    middleRow->addWidget(buildColourBox(RgbColour{r, g, b}, settings.number(CAppSettings::RgbFormat)));
    layout->addLayout(middleRow);

    layout->addSpacing(17);
    const DialogButtons buttons = addDialogButtonRow(layout, this, HelpButton::Shown);
    m_helpButton = buttons.help;
    m_okButton = buttons.ok;
    m_cancelButton = buttons.cancel;

    connect(m_okButton, &QPushButton::clicked, this, &CDlgDataColourAdd::accept);
    connect(m_helpButton, &QPushButton::clicked, this, &CDlgDataColourAdd::displayHelp);
    connect(m_cancelButton, &QPushButton::clicked, this, &CDlgDataColourAdd::reject);

    m_nameEdit->setFocus();
    setFixedSize(sizeHint());
}

QWidget* CDlgDataColourAdd::buildDestinationBox()
{
    auto* box = new QGroupBox(this);
    auto* column = new QVBoxLayout(box);
    m_currentRadio = new QRadioButton(tr("Add to current data file"), box);
    m_currentRadio->setObjectName(QStringLiteral("currentRadio"));
    m_openRadio = new QRadioButton(tr("Open and add to an existing file"), box);
    m_openRadio->setObjectName(QStringLiteral("openRadio"));
    m_newRadio = new QRadioButton(tr("Add to a new file"), box);
    m_newRadio->setObjectName(QStringLiteral("newRadio"));
    m_destinationGroup = new QButtonGroup(this);
    m_destinationGroup->setExclusive(true);
    for (QRadioButton* radio : {m_currentRadio, m_openRadio, m_newRadio}) {
        m_destinationGroup->addButton(radio);
        column->addWidget(radio);
    }
    column->addStretch();

    // What "current" means depends on the set the page holds now.
    if (!m_dataSet->fileName().isEmpty()) {
        m_currentRadio->setChecked(true);
        m_dataFileLabel->setText(m_dataSet->fileName());
    } else if (m_dataSet->untitled()) {
        m_currentRadio->setChecked(true);
        m_currentRadio->setText(tr("Add to untitled file"));
        m_dataFileLabel->setText(tr("Untitled data file"));
    } else {
        m_dataFileLabel->setText(tr("None"));
        m_openRadio->setChecked(true);
        m_currentRadio->setEnabled(false);
    }
    return box;
}

QWidget* CDlgDataColourAdd::buildColourBox(const RgbColour& colour, int rgbFormat)
{
    auto* box = new QGroupBox(this);
    auto* column = new QVBoxLayout(box);
    column->addSpacing(17);

    auto* colourRow = new QHBoxLayout;
    colourRow->addStretch();
    auto* swatch = new QLabel(box);
    swatch->setObjectName(QStringLiteral("swatch"));
    swatch->setFixedSize(34, 51);
    swatch->setStyleSheet(QStringLiteral("background-color:%1; border:1px solid black;").arg(colourName(colour)));
    colourRow->addWidget(swatch);
    colourRow->addSpacing(17);

    auto* values = new QVBoxLayout;
    const ColourComponentTexts rgb = formatRgbComponents(colour, 2, false, rgbFormat);
    auto* rgbLine = new QLabel(tr("R:%1, G:%2, B:%3").arg(rgb.first, rgb.second, rgb.third), box);
    rgbLine->setObjectName(QStringLiteral("rgbLine"));
    values->addWidget(rgbLine);
    const ColourComponentTexts lab = formatLabComponents(colour, 2);
    auto* labLine = new QLabel(tr("L:%1, a:%2, b:%3").arg(lab.first, lab.second, lab.third), box);
    labLine->setObjectName(QStringLiteral("labLine"));
    values->addWidget(labLine);
    values->addStretch();
    colourRow->addLayout(values);
    colourRow->addStretch();
    column->addLayout(colourRow);
    column->addSpacing(17);

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(tr("Colour Name:"), box));
    m_nameEdit = new QLineEdit(box);
    m_nameEdit->setObjectName(QStringLiteral("nameEdit"));
    nameRow->addWidget(m_nameEdit);
    nameRow->addStretch();
    column->addLayout(nameRow);
    column->addWidget(addNameLengthHint(m_nameEdit, box));
    column->addSpacing(17);
    return box;
}

void CDlgDataColourAdd::displayHelp()
{
    showHelp(m_help, helpPage);
}

void CDlgDataColourAdd::accept()
{
    DataDestination destination = NewFile;
    if (m_currentRadio->isChecked())
        destination = m_dataSet->fileName().isEmpty() ? CurrentUntitled : CurrentFile;
    else if (m_openRadio->isChecked())
        destination = OpenExisting;

    const QString name = typedColourName(m_nameEdit->text());

    if (name.isEmpty()) {
        QMessageBox::critical(this, productName(), tr("Please enter a colour name"), QMessageBox::Ok);
        editNameAgain();
        return;
    }
    const QString refusal = dataNameRefusal(name);
    if (!refusal.isEmpty()) {
        showPlainError(this, refusal);
        editNameAgain();
        return;
    }
    // Only the present set receives the colour from here; a new set is empty,
    // and a file to be opened is checked by the page once it is open.
    const bool intoPresentSet = destination == CurrentFile || destination == CurrentUntitled;
    if (intoPresentSet && !confirmDataNameUse(this, *m_dataSet, name)) {
        editNameAgain();
        return;
    }

    m_entryName = name;
    m_destination = destination;
    QDialog::accept();
}

void CDlgDataColourAdd::presetName(const QString& name)
{
    if (name.isEmpty())
        return;
    m_nameEdit->setText(name);
    editNameAgain();
}

void CDlgDataColourAdd::editNameAgain()
{
    // A refused name is typed over, not added to.
    m_nameEdit->setFocus();
    m_nameEdit->selectAll();
}
