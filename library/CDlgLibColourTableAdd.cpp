#include "library/CDlgLibColourTableAdd.h"

#include "colour/ColourFormat.h"
#include "library/LibraryColourName.h"
#include "widgets/PlainMessages.h"
#include "widgets/NameLengthHint.h"
#include "settings/Product.h"
#include "tables/CLibColourTable.h"
#include "tables/ColourTableFile.h"
#include "widgets/DialogButtonRow.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString helpPage = QStringLiteral("library.html#libAddColour");

} // namespace

CDlgLibColourTableAdd::CDlgLibColourTableAdd(QWidget* page, const CLibColourTable* table, const RgbColour& colour,
                                             int rgbFormat, const HelpRoute& help)
    : QDialog(page, Qt::Dialog | Qt::WindowTitleHint)
    , m_table(table)
    , m_tablePath(table->fileName())
    , m_help(help)
{
    setWindowTitle(productName() + tr(" - Table Add Colour"));
    setWindowModality(Qt::WindowModal);

    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(tr("Table: %1").arg(QFileInfo(m_tablePath).completeBaseName()), this);
    heading->setObjectName(QStringLiteral("headingLabel"));
    heading->setTextFormat(Qt::PlainText);
    layout->addWidget(heading, 0, Qt::AlignHCenter);
    layout->addSpacing(25);

    auto* swatchBox = new QWidget(this);
    swatchBox->setFixedSize(34, 51);
    swatchBox->setStyleSheet(QStringLiteral("border:1px solid black"));
    auto* swatchLayout = new QGridLayout(swatchBox);
    swatchLayout->setContentsMargins(0, 0, 0, 0);
    auto* swatch = new QLabel(swatchBox);
    swatch->setStyleSheet(QStringLiteral("background-color:%1;").arg(colourName(colour)));
    swatchLayout->addWidget(swatch);

    const ColourComponentTexts rgb = formatRgbComponents(colour, 2, false, rgbFormat);
    const ColourComponentTexts lab = formatLabComponents(colour, 2);
    auto* values = new QVBoxLayout;
    values->addWidget(new QLabel(tr("R:%1, G:%2, B:%3").arg(rgb.first, rgb.second, rgb.third), this));
    values->addWidget(new QLabel(tr("L:%1, a:%2, b:%3").arg(lab.first, lab.second, lab.third), this));
    values->addStretch();

    auto* colourRow = new QHBoxLayout;
    colourRow->addStretch();
    colourRow->addWidget(swatchBox);
    colourRow->addSpacing(17);
    colourRow->addLayout(values);
    colourRow->addStretch();
    layout->addLayout(colourRow);

    layout->addSpacing(17);
    m_nameEdit = new QLineEdit(this);
    m_nameEdit->setObjectName(QStringLiteral("nameEdit"));
    m_nameEdit->setMinimumWidth(24 * m_nameEdit->fontMetrics().averageCharWidth());
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(tr("Name:"), this));
    nameRow->addWidget(m_nameEdit);
    nameRow->addStretch();
    layout->addLayout(nameRow);
    layout->addWidget(addNameLengthHint(m_nameEdit, this));
    layout->addSpacing(17);

    const DialogButtons buttons = addDialogButtonRow(layout, this, HelpButton::Shown);
    m_helpButton = buttons.help;
    m_okButton = buttons.ok;
    m_cancelButton = buttons.cancel;

    connect(m_okButton, &QPushButton::clicked, this, &CDlgLibColourTableAdd::accept);
    connect(m_helpButton, &QPushButton::clicked, this, &CDlgLibColourTableAdd::displayHelp);
    connect(m_cancelButton, &QPushButton::clicked, this, &CDlgLibColourTableAdd::reject);

    setFixedSize(sizeHint());
}

void CDlgLibColourTableAdd::displayHelp()
{
    showHelp(m_help, helpPage);
}

void CDlgLibColourTableAdd::accept()
{
    const QString name = typedColourName(m_nameEdit->text());
    if (name.isEmpty()) {
        showPlainError(this, tr("Please enter a colour name to use for this library entry."));
        return;
    }
    const QString refusal = libraryColourNameRefusal(name);
    if (!refusal.isEmpty()) {
        showPlainError(this, refusal);
        return;
    }
    if (m_table->contains(name)) {
        // Rich text for its line breaks; the name in it is escaped, so it
        // shows as typed.
        QMessageBox box(QMessageBox::Critical, productName(),
                        tr("The library already contains a colour called:<br />\"%1\"<br />Please enter a unique "
                           "name for this entry.")
                            .arg(name.toHtmlEscaped()),
                        QMessageBox::Ok, this);
        box.setTextFormat(Qt::RichText);
        box.exec();
        return;
    }
    m_entryName = name;
    QDialog::accept();
}
