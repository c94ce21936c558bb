#ifndef TINTWISE_TESTS_SUPPORT_MNEMONICCLASHES_H
#define TINTWISE_TESTS_SUPPORT_MNEMONICCLASHES_H

#include <QAbstractButton>
#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QShortcut>
#include <QStringList>
#include <QTabBar>
#include <QWidget>

// The Alt keys that more than one control of window answers to, each as
// "Alt+C: &Check, &Cancel": the mnemonics of the buttons, the labels with a
// buddy and the tab bars that would show with the window (a hidden tab page
// takes no keys), and the Alt shortcuts of its actions and shortcuts. Such a
// key presses none of them, or the one Qt happens to find first. Empty when
// every Alt key is taken once.
inline QStringList mnemonicClashes(QWidget* window)
{
    QMap<QString, QStringList> users;
    const auto note = [&users](const QKeySequence& key, const QString& text) {
        const QString name = key.toString(QKeySequence::PortableText);
        if (name.startsWith(QLatin1String("Alt+")) && !name.contains(QLatin1Char(',')))
            users[name] << text;
    };
    const auto shows = [window](QWidget* widget) { return widget == window || widget->isVisibleTo(window); };

    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (shows(button))
            note(QKeySequence::mnemonic(button->text()), button->text());
    }
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->buddy() && shows(label))
            note(QKeySequence::mnemonic(label->text()), label->text());
    }
    for (QTabBar* bar : window->findChildren<QTabBar*>()) {
        if (!shows(bar))
            continue;
        for (int i = 0; i < bar->count(); ++i)
            note(QKeySequence::mnemonic(bar->tabText(i)), bar->tabText(i));
    }
    for (QAction* action : window->findChildren<QAction*>()) {
        for (const QKeySequence& key : action->shortcuts())
            note(key, action->text());
    }
    for (QShortcut* shortcut : window->findChildren<QShortcut*>()) {
        if (shortcut->isEnabled())
            note(shortcut->key(), shortcut->objectName());
    }

    QStringList clashes;
    for (auto it = users.cbegin(); it != users.cend(); ++it) {
        if (it.value().size() > 1)
            clashes << it.key() + QStringLiteral(": ") + it.value().join(QStringLiteral(", "));
    }
    return clashes;
}

#endif
