#ifndef TINTWISE_BENCH_SHOWNEDITOR_H
#define TINTWISE_BENCH_SHOWNEDITOR_H

#include "library/CDlgEditTable.h"
#include "tables/CLibColourTable.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QString>
#include <QTableView>

#include <memory>

// A table editor on a table of the benchmark's own, shown and painted, so
// that each timed step includes the repaint it causes.
struct ShownEditor
{
    // Takes the editor made on `table`, shows it and paints it once.
    void show(CDlgEditTable* made)
    {
        editor.reset(made);
        editor->show();
        view = editor->findChild<QTableView*>(QStringLiteral("entryView"));
        settle();
    }
    // Lays out and paints what changed, now.
    void settle()
    {
        QApplication::processEvents();
        view->viewport()->repaint();
    }

    CLibColourTable table;
    std::unique_ptr<CDlgEditTable> editor;
    QTableView* view = nullptr;
};

#endif
