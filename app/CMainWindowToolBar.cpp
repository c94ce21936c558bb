// Building the main tool bar from a layout list.
#include "app/CMainWindow.h"
#include "widgets/CSpacerWidget.h"
#include "widgets/WidgetResources.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QSignalMapper>
#include <QToolBar>

#include <algorithm>

namespace {

QString actionObjectName(int id)
{
    switch (id) {
    case RecentImages: return QStringLiteral("actionRecentImages");
    case OpenImage: return QStringLiteral("actionOpenImage");
    case Configure: return QStringLiteral("actionConfigure");
    case Exit: return QStringLiteral("actionExit");
    case HelpContents: return QStringLiteral("actionHelpContents");
    case About: return QStringLiteral("actionAbout");
    case ZoomOut: return QStringLiteral("actionZoomOut");
    case ZoomIn: return QStringLiteral("actionZoomIn");
    case ZoomActualSize: return QStringLiteral("actionZoomActualSize");
    case ZoomFit: return QStringLiteral("actionZoomFit");
    default: return QString();
    }
}

QKeySequence zoomKey(int id)
{
    switch (id) {
    case ZoomOut: return QKeySequence(QKeySequence::ZoomOut);
    case ZoomIn: return QKeySequence(QKeySequence::ZoomIn);
    // Beside Ctrl+0, actual size.
    case ZoomFit: return QKeySequence(Qt::CTRL | Qt::Key_9);
    default: return QKeySequence(Qt::CTRL | Qt::Key_0);
    }
}

} // namespace

void CMainWindow::buildToolBar(QToolBar* toolBar, const QList<int>& layout, const QList<QWidget*>& widgets)
{
    int nextWidget = 0;
    for (const int code : layout) {
        if (code == EndOfLayout)
            break;
        if (code >= 0) {
            const auto found = std::find_if(m_commands.begin(), m_commands.end(),
                                            [code](const CommandEntry& e) { return e.id == code; });
            if (found == m_commands.end())
                continue;
            CommandEntry& entry = *found;
            auto* action = new QAction(entry.text, this);
            action->setObjectName(actionObjectName(entry.id));
            entry.action = action;
            action->setIcon(QIcon(widgetResourceRoot + entry.iconFile));
            if (entry.id == ZoomIn || entry.id == ZoomOut || entry.id == ZoomActualSize || entry.id == ZoomFit) {
                const QKeySequence key = zoomKey(entry.id);
                action->setStatusTip(entry.statusTip.arg(key.toString(QKeySequence::PortableText)));
                // Ctrl+= too: on most keyboards "+" is Shift+"=", and Ctrl+=
                // is what the key without Shift gives.
                QList<QKeySequence> keys{key};
                if (entry.id == ZoomIn && key != QKeySequence(Qt::CTRL | Qt::Key_Equal))
                    keys << QKeySequence(Qt::CTRL | Qt::Key_Equal);
                action->setShortcuts(keys);
            } else {
                action->setStatusTip(entry.statusTip);
                action->setShortcut(QKeySequence(entry.shortcut, QKeySequence::NativeText));
            }
            toolBar->addAction(action);
            QWidget* button = toolBar->widgetForAction(action);
            if (button)
                button->setStyleSheet(QStringLiteral("QWidget:hover {border:1px solid gray;}"));
            if (entry.id == RecentImages) {
                m_recentAction = action;
                m_recentButton = button;
                if (button)
                    button->setFixedWidth(21);
            }
            m_commandMapper->setMapping(action, entry.id);
            connect(action, &QAction::triggered, m_commandMapper, qOverload<>(&QSignalMapper::map));
            continue;
        }
        const int height = toolBar->sizeHint().height();
        switch (code) {
        case NextWidget:
            if (nextWidget < widgets.size())
                toolBar->addWidget(widgets.at(nextWidget++));
            break;
        case Separator:
            toolBar->addSeparator();
            break;
        case Spacer:
            toolBar->addWidget(new CSpacerWidget(QSize(4 * height, height)));
            break;
        case HalfSpacer:
            toolBar->addWidget(new CSpacerWidget(QSize(height / 2, height)));
            break;
        case Expander: {
            auto* expander = new QWidget;
            expander->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            toolBar->addWidget(expander);
            break;
        }
        default:
            break;
        }
    }
}
