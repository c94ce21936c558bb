#include "widgets/PageHelpers.h"

#include <QAction>
#include <QLabel>
#include <QSignalMapper>
#include <QToolBar>
#include <QToolButton>

QToolButton* createToolButton(QSignalMapper* mapper, QAction* action, int id, bool checkable)
{
    auto* button = new QToolButton;
    button->setFixedSize(46, 34);
    button->setIconSize(QSize(46, 34));
    button->setAutoRaise(true);
    // A checkable button toggles its action too, so both report one state.
    if (checkable)
        action->setCheckable(true);
    // The default action also gives the button its tool tip (the action's text).
    button->setDefaultAction(action);
    button->setCheckable(checkable);
    mapper->setMapping(action, id);
    QObject::connect(action, &QAction::triggered, mapper, qOverload<>(&QSignalMapper::map));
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
