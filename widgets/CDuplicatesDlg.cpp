#include "widgets/CDuplicatesDlg.h"

#include "colour/ColourFormat.h"
#include "settings/Product.h"
#include "tables/CColourTable.h"
#include "widgets/DialogButtonRow.h"
#include "widgets/ScreenFit.h"

#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QIcon swatchIcon(const RgbColour& colour)
{
    QPixmap pixmap(24, 16);
    pixmap.fill(QColor(colourName(colour)));
    return QIcon(pixmap);
}

} // namespace

CDuplicatesDlg::CDuplicatesDlg(QWidget* parent, const CColourTable& table)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint), m_duplicates(findDuplicateEntries(table))
{
    setWindowTitle(productName() + tr(" - Duplicates"));
    setWindowModality(Qt::WindowModal);
    auto* layout = new QVBoxLayout(this);

    auto* summary = new QLabel(this);
    summary->setObjectName(QStringLiteral("summaryLabel"));
    summary->setWordWrap(true);
    summary->setText(m_duplicates.isEmpty()
                         ? tr("No two entries have the same name, and none is within CIEDE2000 %1 of another.")
                               .arg(duplicateColourDistance)
                         : tr("%1 entries repeat an earlier one: the same name (letter case aside), or a colour "
                              "within CIEDE2000 %2. The checked ones are removed.")
                               .arg(QLocale().toString(m_duplicates.size()))
                               .arg(duplicateColourDistance));
    layout->addWidget(summary);

    m_model = new QStandardItemModel(0, 4, this);
    m_model->setHorizontalHeaderLabels({tr("Entry"), tr("Hex"), tr("Repeats"), tr("Why")});
    for (const DuplicateEntry& duplicate : qAsConst(m_duplicates)) {
        const ColourEntry entry = table.entry(duplicate.row);
        const ColourEntry first = table.entry(duplicate.of);
        auto* name = new QStandardItem(swatchIcon(entry.colour), entry.name);
        name->setCheckable(true);
        name->setCheckState(Qt::Checked);
        name->setEditable(false);
        auto* hex = new QStandardItem(colourName(entry.colour));
        hex->setEditable(false);
        auto* of = new QStandardItem(swatchIcon(first.colour), first.name + QStringLiteral("  ")
                                                                    + colourName(first.colour));
        of->setEditable(false);
        auto* why = new QStandardItem(duplicate.sameName
                                          ? tr("same name")
                                          : tr("ΔE00 %1").arg(QString::number(duplicate.distance, 'f', 2)));
        why->setEditable(false);
        m_model->appendRow({name, hex, of, why});
    }
    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("duplicateView"));
    m_view->setModel(m_model);
    m_view->verticalHeader()->hide();
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_view->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    m_view->setVisible(!m_duplicates.isEmpty());
    layout->addWidget(m_view, 1);

    const DialogButtons buttons = addDialogButtonRow(layout, this, HelpButton::None);
    buttons.ok->setText(tr("&Remove Checked"));
    buttons.ok->setObjectName(QStringLiteral("removeButton"));
    buttons.ok->setVisible(!m_duplicates.isEmpty());
    buttons.cancel->setText(m_duplicates.isEmpty() ? tr("&Close") : tr("&Cancel"));
    connect(buttons.ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    resizeWithinScreen(this, m_duplicates.isEmpty() ? sizeHint() : QSize(720, 480));
}

QVector<int> CDuplicatesDlg::rowsToRemove() const
{
    QVector<int> rows;
    for (int i = 0; i < m_model->rowCount(); ++i) {
        if (m_model->item(i, 0)->checkState() == Qt::Checked)
            rows.append(m_duplicates.at(i).row);
    }
    return rows;
}
