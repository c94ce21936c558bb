#include "library/CDlgEditTable.h"

#include "widgets/CColourRowsActions.h"
#include "library/CEditTableDelegate.h"
#include "library/CEditTableModel.h"
#include "widgets/CColourFilterProxy.h"
#include "widgets/CFilterBox.h"
#include "library/LibraryColourName.h"
#include "widgets/CColourEntryView.h"
#include "widgets/CColourValueDlg.h"
#include "widgets/CDuplicatesDlg.h"
#include "widgets/CNameColumnFit.h"
#include "widgets/ColourEntryCommands.h"
#include "settings/CAppSettings.h"
#include "settings/Product.h"
#include "tables/CLibColourTable.h"
#include "tables/ColourTableFile.h"
#include "tables/RegularFile.h"
#include "tables/TableFileLock.h"
#include "widgets/CTextInputDlg.h"
#include "widgets/DialogButtonRow.h"
#include "widgets/PlainMessages.h"
#include "widgets/ScreenFit.h"
#include "widgets/TableFileMessages.h"

#include <QAction>
#include <QCollator>
#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QUndoStack>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

const QString helpPage = QStringLiteral("library.html#libEditColourTable");

// A run of typing in the notes: one undo step while no other edit comes
// between.
class CNotesCommand : public QUndoCommand
{
public:
    static constexpr int notesId = 1;

    CNotesCommand(std::function<void(const QString&)> apply, const QString& before, const QString& after)
        : QUndoCommand(QCoreApplication::translate("CDlgEditTable", "Notes"))
        , m_apply(std::move(apply))
        , m_before(before)
        , m_after(after)
    {
    }
    int id() const override { return notesId; }
    bool mergeWith(const QUndoCommand* other) override
    {
        m_after = static_cast<const CNotesCommand*>(other)->m_after;
        return true;
    }
    void undo() override { m_apply(m_before); }
    // The first time the text is there already, as typed.
    void redo() override { m_apply(m_after); }

private:
    std::function<void(const QString&)> m_apply;
    QString m_before;
    QString m_after;
};

const QRegularExpression& lineBreak()
{
    static const QRegularExpression pattern(QStringLiteral("\n|\r\n|\r"));
    return pattern;
}

} // namespace

CDlgEditTable::CDlgEditTable(QWidget* parent, const QString& name, const QString& path, CLibColourTable* table,
                             const HelpRoute& help, const CurrentPick& pick, CAppSettings* settings)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint)
    , m_path(path)
    , m_pick(pick)
    , m_settings(settings)
    , m_table(table)
    , m_help(help)
{
    setWindowTitle(productName() + tr(" - Edit Colour Table"));
    setWindowModality(Qt::WindowModal);

    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(tr("Editing:%1").arg(name), this);
    heading->setObjectName(QStringLiteral("headingLabel"));
    heading->setTextFormat(Qt::PlainText);
    layout->addWidget(heading, 0, Qt::AlignHCenter);
    layout->addSpacing(8);

    // Plain text: a note such as "<b>" or "&amp;" is kept exactly as typed.
    m_notesEdit = new QPlainTextEdit(this);
    m_notesEdit->setObjectName(QStringLiteral("notesEdit"));
    m_notesEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    const QFontMetrics notesMetrics(m_notesEdit->font());
    m_notesEdit->setFixedHeight(5 * notesMetrics.lineSpacing() + 1 + 2 * m_notesEdit->frameWidth() +
                                2 * int(m_notesEdit->document()->documentMargin()));
    m_notesEdit->setMinimumWidth(40 * notesMetrics.averageCharWidth());
    auto* notesRow = new QHBoxLayout;
    notesRow->addWidget(new QLabel(tr("Note:"), this), 0, Qt::AlignTop);
    notesRow->addWidget(m_notesEdit);
    layout->addLayout(notesRow);
    layout->addSpacing(8);

    m_entryView = new CColourEntryView(CEditTableModel::NameColumn, this);
    m_entryView->setObjectName(QStringLiteral("entryView"));
    m_model = new CEditTableModel(m_table, this);
    m_proxy = new CColourFilterProxy([this]() -> const CColourTable* { return m_table; }, this);
    m_proxy->setSourceModel(m_model);
    using Key = CColourFilterProxy::SortKey;
    const QList<QPair<int, Key>> keys{
        {CEditTableModel::SwatchColumn, Key::Hue},     {CEditTableModel::NameColumn, Key::Name},
        {CEditTableModel::HexColumn, Key::Hex},        {CEditTableModel::RedColumn, Key::Red},
        {CEditTableModel::GreenColumn, Key::Green},    {CEditTableModel::BlueColumn, Key::Blue},
        {CEditTableModel::LColumn, Key::Lightness},    {CEditTableModel::AColumn, Key::A},
        {CEditTableModel::BColumn, Key::B},            {CEditTableModel::ChromaColumn, Key::Chroma},
        {CEditTableModel::DistanceColumn, Key::Distance}};
    for (const auto& key : keys)
        m_proxy->setSortKey(key.first, key.second);
    m_model->setCurrentPick(pick);
    m_proxy->setReference(pick.none, pick.lab);
    m_filterBox = new CFilterBox(m_proxy, m_entryView, this, this);
    auto* findRow = new QHBoxLayout;
    findRow->addWidget(m_filterBox, 1);
    m_addButton = new QPushButton(tr("&Add..."), this);
    m_addButton->setObjectName(QStringLiteral("addButton"));
    m_addButton->setAutoDefault(false);
    findRow->addWidget(m_addButton);
    m_duplicatesButton = new QPushButton(tr("D&uplicates..."), this);
    m_duplicatesButton->setObjectName(QStringLiteral("duplicatesButton"));
    m_duplicatesButton->setAutoDefault(false);
    findRow->addWidget(m_duplicatesButton);
    layout->addLayout(findRow);
    layout->addWidget(m_entryView, 1);

    const DialogButtons buttons = addDialogButtonRow(layout, this, HelpButton::Shown);
    m_helpButton = buttons.help;
    m_okButton = buttons.ok;
    m_cancelButton = buttons.cancel;

    connect(m_okButton, &QPushButton::clicked, this, &CDlgEditTable::accept);
    connect(m_helpButton, &QPushButton::clicked, this, &CDlgEditTable::displayHelp);
    connect(m_cancelButton, &QPushButton::clicked, this, &CDlgEditTable::reject);

    fillNotes();
    setUpEntryView();
    createActions();

    // The size it last had; at first every column and a good part of the
    // screen (at least 800 by 600 where the screen has room), no larger
    // than the screen.
    const QRect stored = m_settings ? m_settings->rect(CAppSettings::TableEditorSize) : QRect();
    if (stored.width() > 0 && stored.height() > 0) {
        resizeWithinScreen(this, stored.size());
    } else {
        int columnsWidth = 2 * m_entryView->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        for (int column = 0; column < CEditTableModel::ColumnCount; ++column)
            columnsWidth += m_entryView->horizontalHeader()->sectionSize(column);
        const int margins = layout->contentsMargins().left() + layout->contentsMargins().right();
        resizeWithinScreen(this, QSize(qMax(800, columnsWidth + margins), qMax(600, sizeHint().height())));
    }
}

void CDlgEditTable::done(int result)
{
    if (m_settings)
        m_settings->set(CAppSettings::TableEditorSize, QRect(QPoint(), size()));
    QDialog::done(result);
}

void CDlgEditTable::fillNotes()
{
    QStringList lines;
    const QStringList parts = m_table->header().split(lineBreak(), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        QString line = part.trimmed();
        if (line.startsWith(QLatin1Char('#')))
            line.remove(0, 1);
        lines << line;
    }
    m_notesEdit->setPlainText(lines.join(QLatin1Char('\n')));
    m_notesEdit->moveCursor(QTextCursor::Start);
    m_notesEdit->document()->setModified(false);
    m_lastNotes = m_notesEdit->toPlainText();
}

void CDlgEditTable::notesTyped()
{
    if (m_applyingNotes)
        return;
    const QString now = m_notesEdit->toPlainText();
    if (now == m_lastNotes)
        return;
    const QString before = m_lastNotes;
    m_lastNotes = now;
    m_model->undoStack()->push(new CNotesCommand([this](const QString& text) { applyNotes(text); }, before, now));
}

void CDlgEditTable::applyNotes(const QString& text)
{
    m_lastNotes = text;
    if (m_notesEdit->toPlainText() == text)
        return;
    m_applyingNotes = true;
    m_notesEdit->setPlainText(text);
    m_notesEdit->moveCursor(QTextCursor::End);
    m_applyingNotes = false;
}

bool CDlgEditTable::notesEdited() const
{
    const QUndoStack* stack = m_model->undoStack();
    for (int i = 0; i < stack->index(); ++i) {
        if (stack->command(i)->id() == CNotesCommand::notesId)
            return true;
    }
    return false;
}

bool CDlgEditTable::tableChanged() const
{
    return !m_discarded && !m_model->undoStack()->isClean();
}

void CDlgEditTable::createActions()
{
    QUndoStack* stack = m_model->undoStack();
    m_undoAction = stack->createUndoAction(this, tr("&Undo"));
    m_undoAction->setObjectName(QStringLiteral("undoAction"));
    m_undoAction->setShortcut(QKeySequence::Undo);
    m_redoAction = stack->createRedoAction(this, tr("&Redo"));
    m_redoAction->setObjectName(QStringLiteral("redoAction"));
    m_redoAction->setShortcuts({QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))});
    for (QAction* action : {m_undoAction, m_redoAction}) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
    }

    // On the list only: in the filter box Delete and F2 are the box's keys.
    m_deleteAction = new QAction(tr("&Delete"), this);
    m_deleteAction->setObjectName(QStringLiteral("deleteAction"));
    m_deleteAction->setShortcut(QKeySequence::Delete);
    connect(m_deleteAction, &QAction::triggered, this, &CDlgEditTable::deleteSelected);
    m_renameAction = new QAction(tr("Re&name"), this);
    m_renameAction->setObjectName(QStringLiteral("renameAction"));
    m_renameAction->setShortcut(QKeySequence(Qt::Key_F2));
    connect(m_renameAction, &QAction::triggered, this, &CDlgEditTable::renameCurrent);
    m_editValueAction = new QAction(tr("&Edit Value..."), this);
    m_editValueAction->setObjectName(QStringLiteral("editValueAction"));
    m_editValueAction->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    connect(m_editValueAction, &QAction::triggered, this, &CDlgEditTable::editCurrentValue);
    for (QAction* action : {m_deleteAction, m_renameAction, m_editValueAction}) {
        action->setShortcutContext(Qt::WidgetShortcut);
        m_entryView->addAction(action);
    }
    m_addAction = new QAction(tr("&Add..."), this);
    m_addAction->setObjectName(QStringLiteral("addAction"));
    connect(m_addAction, &QAction::triggered, this, &CDlgEditTable::addEntry);
    connect(m_addButton, &QPushButton::clicked, m_addAction, &QAction::trigger);
    m_duplicatesAction = new QAction(tr("D&uplicates..."), this);
    m_duplicatesAction->setObjectName(QStringLiteral("duplicatesAction"));
    connect(m_duplicatesAction, &QAction::triggered, this, &CDlgEditTable::removeDuplicates);
    connect(m_duplicatesButton, &QPushButton::clicked, m_duplicatesAction, &QAction::trigger);

    // The notes' own undo would bypass the stack: their typing is a step of
    // it, and Ctrl+Z there is the stack's.
    m_notesEdit->setUndoRedoEnabled(false);
    m_notesEdit->installEventFilter(this);
    connect(m_notesEdit, &QPlainTextEdit::textChanged, this, &CDlgEditTable::notesTyped);
}

bool CDlgEditTable::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_notesEdit && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        auto* key = static_cast<QKeyEvent*>(event);
        QAction* action = nullptr;
        if (key->matches(QKeySequence::Undo))
            action = m_undoAction;
        else if (m_redoAction->shortcuts().contains(QKeySequence(key->key() | int(key->modifiers()))))
            action = m_redoAction;
        if (action) {
            if (event->type() == QEvent::KeyPress)
                action->trigger();
            event->accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString CDlgEditTable::notesHeader() const
{
    QString header;
    const QStringList parts = m_notesEdit->toPlainText().split(lineBreak());
    for (const QString& part : parts) {
        header += QLatin1Char('#');
        header += part.trimmed();
        header += QLatin1Char('\n');
    }
    return header;
}

void CDlgEditTable::setUpEntryView()
{
    // The view shows the rows the filter box lets through; every row number
    // the view gives is the proxy's, and is mapped to the table's.
    m_entryView->setModel(m_proxy);
    auto* delegate = new CEditTableDelegate(m_entryView);
    m_entryView->setItemDelegate(delegate);
    // An entry copies (the selected ones a line each) and drags as a colour.
    new CColourRowsActions(
        m_entryView,
        [this](int viewRow, ClipboardColour* colour) {
            const int row = m_proxy->sourceRow(viewRow);
            if (row < 0 || row >= m_table->count())
                return false;
            *colour = ClipboardColour{m_table->name(row), m_table->colour(row), m_table->lab(row)};
            return true;
        },
        [this](QMenu* menu, int) {
            menu->addSeparator();
            menu->addActions({m_editValueAction, m_renameAction, m_deleteAction});
            menu->addSeparator();
            menu->addActions({m_undoAction, m_redoAction});
            menu->addSeparator();
            menu->addActions({m_addAction, m_duplicatesAction});
        });
    connect(delegate, &CEditTableDelegate::editClicked, this,
            [this](const QModelIndex& index) { itemRename(m_proxy->sourceRow(index.row())); });
    connect(delegate, &CEditTableDelegate::deleteClicked, this,
            [this](const QModelIndex& index) { itemDelete(m_proxy->sourceRow(index.row())); });

    // Fixed sizes: measuring every row's contents would visit every entry.
    const int buttonWidth = CEditTableDelegate::buttonColumnWidth();
    // The header sorts the rows shown by hue or name; OK still writes the
    // table sorted by name.
    QHeaderView* columns = m_entryView->horizontalHeader();
    columns->setSortIndicator(-1, Qt::AscendingOrder);
    m_entryView->setSortingEnabled(true);
    columns->setMinimumSectionSize(1);
    columns->setSectionResizeMode(QHeaderView::Fixed);
    const QFontMetrics metrics = m_entryView->fontMetrics();
    const int rowHeight = CEditTableDelegate::rowHeight(metrics);
    // A swatch large enough to judge the colour by, and each value column
    // as wide as its widest text ("#rrggbb", "255", "-100.00") and header.
    columns->resizeSection(CEditTableModel::SwatchColumn,
                           qMax(3 * rowHeight, metrics.horizontalAdvance(tr("Hue")) + 24));
    const int padding = 2 * 5 + 8;
    columns->resizeSection(CEditTableModel::HexColumn, metrics.horizontalAdvance(QStringLiteral("#dddddd")) + padding);
    for (int column : {CEditTableModel::RedColumn, CEditTableModel::GreenColumn, CEditTableModel::BlueColumn})
        columns->resizeSection(column, metrics.horizontalAdvance(QStringLiteral("255")) + padding);
    for (int column : {CEditTableModel::LColumn, CEditTableModel::AColumn, CEditTableModel::BColumn,
                       CEditTableModel::ChromaColumn})
        columns->resizeSection(column, metrics.horizontalAdvance(QStringLiteral("-100.00")) + padding);
    columns->resizeSection(CEditTableModel::DistanceColumn,
                           qMax(metrics.horizontalAdvance(QStringLiteral("100.00")),
                                metrics.horizontalAdvance(tr("ΔE00"))) + padding + 8);
    columns->resizeSection(CEditTableModel::RenameColumn, buttonWidth);
    columns->resizeSection(CEditTableModel::DeleteColumn, buttonWidth);
    QHeaderView* rows = m_entryView->verticalHeader();
    rows->hide();
    rows->setMinimumSectionSize(1);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(rowHeight);

    // The list takes the focus first: the keys move through it (a table may
    // hold thousands of entries), and Enter there edits the current entry's
    // value. In the notes Enter would begin a new line.
    m_entryView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_entryView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_entryView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_entryView->setFocusPolicy(Qt::StrongFocus);
    m_entryView->setTabKeyNavigation(false);
    if (m_proxy->rowCount() > 0)
        m_entryView->setCurrentIndex(m_proxy->index(0, CEditTableModel::NameColumn));
    m_entryView->setFocus();
    m_entryView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Hover events, so that the button under the mouse is drawn raised.
    m_entryView->viewport()->setAttribute(Qt::WA_Hover, true);

    // The name column takes the spare width; past the window's width the
    // list scrolls sideways.
    const int nameWidth = 24 * metrics.averageCharWidth();
    new CNameColumnFit(m_entryView, CEditTableModel::NameColumn, nameWidth);
    m_entryView->setMinimumWidth(columns->sectionSize(CEditTableModel::SwatchColumn) + nameWidth + 2 * buttonWidth +
                                 2 * m_entryView->frameWidth() +
                                 m_entryView->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    m_entryView->setMinimumHeight(columns->sizeHint().height() + 8 * rowHeight + 2 * m_entryView->frameWidth());
}

void CDlgEditTable::displayHelp()
{
    showHelp(m_help, helpPage);
}

bool CDlgEditTable::renameEntry(int item, const QString& newName)
{
    if (item < 0 || item >= m_table->count())
        return false;
    const QString name = typedColourName(newName);
    const QString refusal = libraryColourNameRefusal(name);
    if (!refusal.isEmpty()) {
        showPlainError(this, refusal);
        return false;
    }
    if (name.isEmpty() || name == m_table->name(item))
        return false;
    m_model->undoStack()->push(new CRenameEntryCommand(m_model, item, m_table->name(item), name));
    return true;
}

void CDlgEditTable::itemRename(int item)
{
    if (item < 0 || item >= m_table->count())
        return;
    CTextInputDlg dialog(productName() + tr(" - Rename Item"), tr("Rename colour table item:"),
                         m_table->name(item), tr("New Name:"), tr("Please enter a new name."), this, QString(),
                         CTextInputDlg::NameStart::CurrentText);
    if (dialog.exec() == QDialog::Accepted)
        renameEntry(item, dialog.text());
}

void CDlgEditTable::itemDelete(int item)
{
    if (item >= 0 && item < m_table->count())
        m_model->undoStack()->push(new CRemoveEntriesCommand(m_model, {item}));
}

void CDlgEditTable::deleteSelected()
{
    QVector<int> rows = m_proxy->sourceRows(m_entryView->selectionModel()->selection());
    if (rows.isEmpty()) {
        const int current = m_proxy->sourceRow(m_entryView->currentIndex().row());
        if (current < 0)
            return;
        rows.append(current);
    }
    if (rows.size() > 1
        && !askPlainQuestion(this, tr("Delete the %1 selected entries?").arg(QLocale().toString(rows.size()))))
        return;
    // The row after the last one deleted becomes current, so that Delete
    // pressed again goes on down the list.
    const int viewRow = m_entryView->currentIndex().row();
    m_model->undoStack()->push(new CRemoveEntriesCommand(m_model, rows));
    const int next = qMin(viewRow, m_proxy->rowCount() - 1);
    if (next >= 0)
        m_entryView->setCurrentIndex(m_proxy->index(next, CEditTableModel::NameColumn));
}

void CDlgEditTable::renameCurrent()
{
    itemRename(m_proxy->sourceRow(m_entryView->currentIndex().row()));
}

void CDlgEditTable::editCurrentValue()
{
    editValue(m_proxy->sourceRow(m_entryView->currentIndex().row()));
}

void CDlgEditTable::editValue(int item)
{
    if (item < 0 || item >= m_table->count())
        return;
    CColourValueDlg dialog(this, tr("Colour of %1").arg(m_table->name(item)), m_table->colour(item), m_pick);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const RgbColour colour = dialog.colour();
    const RgbColour old = m_table->colour(item);
    if (colour.r == old.r && colour.g == old.g && colour.b == old.b)
        return;
    m_model->undoStack()->push(new CRecolourEntryCommand(m_model, item, old, colour));
}

void CDlgEditTable::removeDuplicates()
{
    CDuplicatesDlg dialog(this, *m_table);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QVector<int> rows = dialog.rowsToRemove();
    if (!rows.isEmpty())
        m_model->undoStack()->push(new CRemoveEntriesCommand(m_model, rows));
}

void CDlgEditTable::addEntry()
{
    const int current = m_proxy->sourceRow(m_entryView->currentIndex().row());
    const RgbColour start = !m_pick.none ? m_pick.srgb
                            : current >= 0 ? m_table->colour(current)
                                           : RgbColour{0.5, 0.5, 0.5};
    CColourValueDlg dialog(this, tr("Add Colour"), start, m_pick, [this](const QString& name) {
        const QString refusal = libraryColourNameRefusal(name);
        if (!refusal.isEmpty())
            return refusal;
        if (m_table->contains(name))
            return tr("The table already holds a colour called \"%1\".\nPlease choose another name.").arg(name);
        return QString();
    });
    if (dialog.exec() != QDialog::Accepted)
        return;
    // At its place by name (the table was sorted when the editor opened; a
    // rename since may have moved a name out of order, which OK sorts).
    const QString name = dialog.name();
    const int row = m_table->sortedRowFor(name);
    m_model->undoStack()->push(new CInsertEntryCommand(m_model, row, ColourEntry(name, dialog.colour())));
    // The new entry is shown, unless the filter hides it.
    const QModelIndex shown = m_proxy->mapFromSource(m_model->index(row, CEditTableModel::NameColumn));
    if (shown.isValid()) {
        m_entryView->setCurrentIndex(shown);
        m_entryView->scrollTo(shown);
    }
}

void CDlgEditTable::accept()
{
    if (tableChanged()) {
        if (linkLeadsOutOf(m_path, QFileInfo(m_path).absolutePath())) {
            showPlainError(this, tr("The colour table file:\n%1\nis a link to a file outside the library folder, "
                                    "which Tintwise does not write through.\nYour changes are not saved.")
                                     .arg(m_path));
            return;
        }
        // Read, checked and written under the table's lock, so that another
        // instance's change is either seen here or waits for this one.
        const TableFileLock lock(m_path);
        if (!lock.locked()) {
            showPlainError(this, tr("The colour table file:\n%1\nis being changed by another Tintwise.\nPlease "
                                    "press OK again in a moment.")
                                     .arg(m_path));
            return;
        }
        if (m_table->changedOnDisk()) {
            switch (askAboutChangedFile(this, m_path)) {
            case ChangedFileAnswer::Overwrite:
                break;
            case ChangedFileAnswer::Reload:
                // The editor stays open on the file as it is now.
                reloadTable();
                return;
            case ChangedFileAnswer::Cancel:
                return;
            }
        }
        // Written in name order, with the notes when they were edited. A
        // failed write has been reported; the edits stay here, unsaved, in
        // the rows the steps on the stack know.
        const QVector<int> order = m_table->sortedOrder();
        const QString header = m_table->header();
        if (notesEdited())
            m_table->setHeader(notesHeader());
        m_model->setOrder(order);
        if (!saveTableWithMessages(*m_table, this, m_path, OverwriteQuestion::DontAsk)) {
            m_table->setHeader(header);
            m_model->setOrder(CColourTable::inverseOrder(order));
            return;
        }
    }
    QDialog::accept();
}

bool CDlgEditTable::reloadTable()
{
    CLibColourTable fresh;
    if (!loadTableWithMessages(&fresh, this, QFileInfo(m_path).completeBaseName(), m_path))
        return false;
    fresh.sort();
    fresh.setFileName(m_table->fileName());
    m_model->replaceEntries(fresh);
    // Not typing: the stack starts empty again.
    m_applyingNotes = true;
    fillNotes();
    m_applyingNotes = false;
    return true;
}

void CDlgEditTable::reject()
{
    if (tableChanged() && !askPlainQuestion(this, tr("You have made changes to the colour table.\nAre you sure that "
                                                      "you want to  exit without saving?")))
        return;
    m_discarded = true;
    QDialog::reject();
}
