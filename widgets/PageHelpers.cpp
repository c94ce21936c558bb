#include "widgets/PageHelpers.h"

#include <QAction>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>

QToolButton* createToolButton(QAction* action)
{
    auto* button = new QToolButton;
    button->setFixedSize(46, 34);
    button->setIconSize(QSize(46, 34));
    button->setAutoRaise(true);
    // The default action also gives the button its tool tip (the action's
    // text), and a checkable action's button toggles it, so both report one
    // state.
    button->setDefaultAction(action);
    return button;
}

QLabel* createFixedLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setMinimumSize(label->sizeHint());
    label->setMaximumSize(label->sizeHint());
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    return label;
}

void keepPlaceWhenHidden(QWidget* widget)
{
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

QToolBar* createPagePanelBar(const QString& objectName, QWidget* panel)
{
    auto* toolBar = new QToolBar;
    toolBar->setObjectName(objectName);
    toolBar->setOrientation(Qt::Vertical);
    toolBar->setAllowedAreas(Qt::LeftToolBarArea);
    toolBar->setMovable(false);
    toolBar->setFloatable(false);
    toolBar->addWidget(panel);
    return toolBar;
}
