#include "data/charts/CChartPage.h"

#include "data/charts/CColourChartView.h"
#include "widgets/PlainMessages.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton* commandButton(QAction* action, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAutoRaise(true);
    button->setObjectName(action->objectName().replace(QStringLiteral("action"), QStringLiteral("button")));
    return button;
}

} // namespace

CChartPage::CChartPage(CColourChartView* chart, const QList<QAction*>& chartActions, QWidget* parent)
    : QWidget(parent), m_chart(chart)
{
    m_exportFolder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);

    auto* showPick = new QAction(tr("Current Pick"), this);
    showPick->setObjectName(QStringLiteral("actionChartShowPick"));
    showPick->setToolTip(tr("Mark the colour picked on the Sample && Match page"));
    showPick->setCheckable(true);
    showPick->setChecked(chart->pickShown());
    connect(showPick, &QAction::toggled, chart, &CColourChartView::setPickShown);

    auto* exportAction = new QAction(tr("Export..."), this);
    exportAction->setObjectName(QStringLiteral("actionChartExport"));
    exportAction->setToolTip(tr("Save the chart as a PNG image or an SVG drawing"));
    connect(exportAction, &QAction::triggered, this, &CChartPage::exportChart);

    auto* printAction = new QAction(tr("Print..."), this);
    printAction->setObjectName(QStringLiteral("actionChartPrint"));
    printAction->setToolTip(tr("Print the chart"));
    connect(printAction, &QAction::triggered, this, &CChartPage::printChart);

    auto* copyAction = new QAction(tr("Copy"), this);
    copyAction->setObjectName(QStringLiteral("actionChartCopy"));
    copyAction->setToolTip(tr("Copy the chart to the clipboard as an image"));
    copyAction->setShortcut(QKeySequence::Copy);
    copyAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(copyAction, &QAction::triggered, this, &CChartPage::copyChart);
    addAction(copyAction);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    for (QAction* action : chartActions)
        row->addWidget(commandButton(action, this));
    if (!chartActions.isEmpty())
        row->addSpacing(12);
    row->addWidget(commandButton(showPick, this));
    row->addStretch();
    for (QAction* action : {exportAction, printAction, copyAction})
        row->addWidget(commandButton(action, this));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addLayout(row);
    chart->setParent(this);
    layout->addWidget(chart, 1);
}

bool CChartPage::exportTo(const QString& fileName)
{
    QSaveFile file(fileName);
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        if (QFileInfo(fileName).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0)
            written = m_chart->writeSvg(&file, m_chart->size());
        else
            written = m_chart->toImage(m_chart->size(), m_chart->devicePixelRatioF()).save(&file, "PNG");
    }
    if (!written || !file.commit()) {
        showPlainError(this, tr("The chart could not be written to:\n%1\n\n%2").arg(fileName, file.errorString()));
        return false;
    }
    return true;
}

void CChartPage::exportChart()
{
    const QString pngFilter = tr("PNG image (*.png)");
    const QString svgFilter = tr("SVG drawing (*.svg)");
    QString chosenFilter = pngFilter;
    QString name = QFileDialog::getSaveFileName(this, tr("Export Chart"), m_exportFolder,
                                                pngFilter + QStringLiteral(";;") + svgFilter, &chosenFilter);
    if (name.isEmpty())
        return;
    if (QFileInfo(name).suffix().isEmpty())
        name += chosenFilter == svgFilter ? QStringLiteral(".svg") : QStringLiteral(".png");
    if (exportTo(name))
        m_exportFolder = QFileInfo(name).absolutePath();
}

void CChartPage::printChart()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(m_chart->width() >= m_chart->height() ? QPageLayout::Landscape
                                                                      : QPageLayout::Portrait);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(tr("Print Chart"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_chart->print(&printer);
}

void CChartPage::copyChart()
{
    QGuiApplication::clipboard()->setImage(m_chart->toImage(m_chart->size(), m_chart->devicePixelRatioF()));
}
