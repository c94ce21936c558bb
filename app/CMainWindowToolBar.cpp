// The main tool bar: the window's own commands and the Sample page's, each
// in its place.
#include "app/CMainWindow.h"
#include "sample/CColourImageWindow.h"
#include "widgets/CSpacerWidget.h"

#include <QAction>
#include <QToolBar>

namespace {

QWidget* addCommand(QToolBar* toolBar, QAction* action)
{
    toolBar->addAction(action);
    QWidget* button = toolBar->widgetForAction(action);
    if (button)
        button->setStyleSheet(QStringLiteral("QWidget:hover {border:1px solid gray;}"));
    return button;
}

void addSpacer(QToolBar* toolBar)
{
    const int height = toolBar->sizeHint().height();
    toolBar->addWidget(new CSpacerWidget(QSize(4 * height, height)));
}

void addExpander(QToolBar* toolBar)
{
    auto* expander = new QWidget;
    expander->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    toolBar->addWidget(expander);
}

} // namespace

// Pick from Screen stands beside Open Image, the other way to get colours to
// pick from; the zoom commands are the Sample page's image view's.
void CMainWindow::buildToolBar(QToolBar* toolBar)
{
    const SamplePageActions& sample = m_samplePage->actions();
    m_recentButton = addCommand(toolBar, m_actions.recentImages);
    if (m_recentButton)
        m_recentButton->setFixedWidth(21);
    addCommand(toolBar, m_actions.openImage);
    addCommand(toolBar, sample.pickFromScreen);
    toolBar->addSeparator();
    addCommand(toolBar, m_actions.configure);
    addSpacer(toolBar);
    addCommand(toolBar, sample.zoomOut);
    addCommand(toolBar, sample.zoomActualSize);
    addCommand(toolBar, sample.zoomFit);
    addCommand(toolBar, sample.zoomIn);
    addExpander(toolBar);
    toolBar->addSeparator();
    addCommand(toolBar, m_actions.helpContents);
    addCommand(toolBar, m_actions.about);
    addCommand(toolBar, m_actions.exit);
}
