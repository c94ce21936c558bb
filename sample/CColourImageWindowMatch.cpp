// Matching the current colour against the library table, and the rows of the
// results table.
#include "sample/CColourImageWindow.h"

#include "app/AppGlobals.h"
#include "app/CAppSettings.h"
#include "app/CAppSettings.h"
#include "colour/ColourFormat.h"
#include "tables/CLibColourTable.h"
#include "tables/TableMatching.h"

#include <QAction>
#include <QBoxLayout>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

void CColourImageWindow::setUpResultsTable(QBoxLayout* layout)
{
    m_resultsTable = new QTableWidget(this);
    m_resultsTable->setObjectName(QStringLiteral("resultsTable"));
    m_resultsTable->setToolTip(QString());
    m_resultsTable->setStyleSheet(
        QStringLiteral("QTableView::item {padding-left:5px; padding-right:5px; padding-top:3px; "
                       "padding-bottom:3px; border:0px;}"));
    m_resultsTable->setColumnCount(3);
    QHeaderView* horizontal = m_resultsTable->horizontalHeader();
    horizontal->setSectionResizeMode(QHeaderView::Stretch);
    horizontal->setSectionResizeMode(0, QHeaderView::Fixed);
    horizontal->resizeSection(0, 34);
    m_resultsTable->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontal->hide();
    m_resultsTable->verticalHeader()->hide();
    m_resultsTable->setSelectionMode(QAbstractItemView::NoSelection);
    m_resultsTable->setFocusPolicy(Qt::NoFocus);
    // Columns 1 and 2 share the width: leave column 1 room for a typical
    // L*a*b* line beside a vertical scroll bar.
    const int valuesWidth = m_resultsTable->fontMetrics().horizontalAdvance(QStringLiteral("L:00.00, a:-00.00, b:-00.00"));
    m_resultsTable->setMinimumWidth(34 + 2 * (valuesWidth + 10) + 2 * m_resultsTable->frameWidth()
                                    + m_resultsTable->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    layout->addWidget(m_resultsTable, 1);
}

void CColourImageWindow::deleteResults()
{
    deleteMatchResults(m_results);
}

void CColourImageWindow::match(bool automatic)
{
    if (!automatic && !m_colourSelected) {
        QMessageBox::warning(this, tr("Tintwise"), tr("No Colour has been selected for matching."),
                             QMessageBox::Ok);
        return;
    }
    if (automatic && !(m_matchDone && m_colourSelected))
        return;

    m_matchDone = true;
    deleteResults();

    if (m_libraryTable->count() > 0) {
        m_results = scoreTable(*m_libraryTable, m_currentColour);
        const int minimumCount = appSettings().maxRecordsDisplay;
        m_resultsTable->setUpdatesEnabled(false);
        m_resultsTable->setRowCount(0);
        for (int i = 0; i < m_results.size(); ++i) {
            if (!isResultListed(i, m_results.at(i)->deltaE, minimumCount))
                break;
            addResultRow(m_results.at(i));
        }
        m_resultsTable->setUpdatesEnabled(true);
        commandAction(AddColourToLibrary)->setEnabled(true);
        return;
    }

    m_resultsTable->clear();
    m_resultsTable->setRowCount(0);
    const QString selectedLibrary = appSettings().selectedLibrary;
    const QString name = selectedLibrary.isEmpty() ? tr("selected") : QFileInfo(selectedLibrary).baseName();
    QMessageBox::warning(this, tr("Tintwise"),
                         tr("The %1 Colour Match Library is empty, so a match cannot be attempted.").arg(name),
                         QMessageBox::Ok);
}

void CColourImageWindow::addResultRow(const MatchResult* result)
{
    const ColourComponentTexts rgbTexts = formatRgbComponents(result->colour, 2, false);
    const ColourComponentTexts labTexts = formatLabComponents(result->colour, 2);

    const int row = m_resultsTable->rowCount();
    m_resultsTable->insertRow(row);

    const QString rgb = tr("R:%1, G:%2, B:%3").arg(rgbTexts.first, rgbTexts.second, rgbTexts.third);
    const QString lab = tr("L:%1, a:%2, b:%3").arg(labTexts.first, labTexts.second, labTexts.third);
    const QString name = tr("%1").arg(result->name);
    const QString values = tr("%1<br />%2<br />").arg(rgb, lab);

    auto* swatch = new QLabel;
    swatch->setStyleSheet(QStringLiteral("background-color:%1;").arg(colourName(result->colour)));

    auto* entry = new QWidget;
    auto* entryLayout = new QVBoxLayout(entry);
    // The item padding already spaces the cells; default margins would clip
    // the L*a*b* line in the panel's width.
    entryLayout->setContentsMargins(0, 0, 0, 0);
    entryLayout->setSpacing(2);
    auto* nameLabel = new QLabel(name);
    // A library name is the user's text, never markup.
    nameLabel->setTextFormat(Qt::PlainText);
    entryLayout->addWidget(nameLabel);
    entryLayout->addWidget(new QLabel(values));

    auto* score = new QLabel(matchResultText(result->deltaE, appSettings().matchUnits()));

    m_resultsTable->setCellWidget(row, 0, swatch);
    m_resultsTable->setCellWidget(row, 1, entry);
    m_resultsTable->setCellWidget(row, 2, score);

    m_resultsTable->setToolTip(
        tr("Interpretation of results:<ul><li style='margin-bottom:5px;'>%1</li><li "
           "style='margin-bottom:5px;'>%2</li><li style='margin-bottom:5px;'>%3</li><li "
           "style='margin-bottom:5px;'>%4</li></ul>")
            .arg(matchBandLongText(MatchBand::Identical), matchBandLongText(MatchBand::Similar),
                 matchBandLongText(MatchBand::Noticeable), matchBandLongText(MatchBand::Significant)));
}
