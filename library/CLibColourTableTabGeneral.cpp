#include "library/CLibColourTableTabGeneral.h"

#include "library/CDlgEditTable.h"
#include "library/PaletteImport.h"
#include "library/LibraryTableName.h"
#include "settings/CAppSettings.h"
#include "settings/Product.h"
#include "tables/CLibColourTable.h"
#include "tables/ColourTableFile.h"
#include "tables/RegularFile.h"
#include "widgets/CTextInputDlg.h"
#include "widgets/HelpRoute.h"
#include "widgets/PlainMessages.h"
#include "widgets/QGroupBoxBold.h"
#include "widgets/TableFileMessages.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CLibColourTableTabGeneral::CLibColourTableTabGeneral(const QString& helpPage, CAppSettings& settings,
                                                     const HelpRoute& help, QWidget* parent)
    : CLibColourTableTabBase(helpPage, settings, help, parent)
{
    // Made in the order Tab visits them: the table is chosen before the
    // buttons that act on it.
    m_newButton = createButton(tr("&New"), "newTableButton");
    m_tableChooser = new QComboBox(this);
    m_tableChooser->setObjectName(QStringLiteral("tableChooser"));
    m_tableChooser->setMinimumWidth(12 * QFontMetrics(m_tableChooser->font()).averageCharWidth());
    m_editButton = createButton(tr("&Edit"), "editTableButton");
    m_copyButton = createButton(tr("&Copy"), "copyTableButton");
    m_renameButton = createButton(tr("&Rename"), "renameTableButton");
    m_deleteButton = createButton(tr("&Delete"), "deleteTableButton");
    m_exportButton = createButton(tr("E&xport..."), "exportTableButton");
    m_exportButton->setToolTip(tr("Write the table as a palette file: GIMP, Adobe Swatch Exchange, Photoshop, "
                                  "CSS, JSON or CSV"));

    auto* layout = new QVBoxLayout(this);

    auto* newBox = new QGroupBoxBold(tr("New Table"), this);
    auto* newRow = new QHBoxLayout;
    newRow->addWidget(m_newButton);
    newRow->addStretch();
    newBox->setLayout(newRow);
    layout->addWidget(newBox);

    auto* editBox = new QGroupBoxBold(tr("Edit Table"), this);
    auto* editRow = new QHBoxLayout;
    auto* chooserColumn = new QVBoxLayout;
    chooserColumn->addWidget(new QLabel(tr("Choose Table:"), editBox));
    chooserColumn->addWidget(m_tableChooser);
    chooserColumn->addStretch();
    editRow->addLayout(chooserColumn);
    editRow->addSpacing(11);
    auto* buttonColumn = new QVBoxLayout;
    buttonColumn->addWidget(m_editButton);
    buttonColumn->addWidget(m_copyButton);
    buttonColumn->addWidget(m_renameButton);
    buttonColumn->addWidget(m_deleteButton);
    buttonColumn->addWidget(m_exportButton);
    buttonColumn->addStretch();
    editRow->addLayout(buttonColumn);
    editRow->addStretch();
    editBox->setLayout(editRow);
    layout->addWidget(editBox);

    refreshTableList();

    const std::pair<QPushButton*, TableCommand> commands[] = {
        {m_newButton, [this](const QString&, const QString&) { return newTable(); }},
        {m_editButton, [this](const QString& name, const QString& path) { return editTable(name, path); }},
        {m_copyButton, [this](const QString& name, const QString& path) { return copyTable(name, path); }},
        {m_renameButton, [this](const QString& name, const QString& path) { return renameTable(name, path); }},
        {m_deleteButton, [this](const QString& name, const QString& path) { return deleteTable(name, path); }},
    };
    for (const auto& command : commands) {
        const TableCommand run = command.second;
        connect(command.first, &QPushButton::clicked, this, [this, run]() { runOnChosenTable(run); });
    }
    connect(m_exportButton, &QPushButton::clicked, this, &CLibColourTableTabGeneral::exportTable);
}

void CLibColourTableTabGeneral::exportTable()
{
    const QString path = m_tableChooser->currentData().toString();
    const QString name = QFileInfo(path).completeBaseName();
    if (path.isEmpty() || !tableFileExists(name, path))
        return;
    CLibColourTable table;
    if (!loadTableWithMessages(&table, this, name, path))
        return;
    exportTableAsPalette(this, table, name, settings().text(CAppSettings::DataDirectory));
}

QPushButton* CLibColourTableTabGeneral::createButton(const QString& text, const char* objectName)
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(QLatin1String(objectName));
    button->setAutoDefault(false);
    return button;
}

void CLibColourTableTabGeneral::refreshTableList()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_tableChooser->clear();
    for (const QFileInfo& file : libraryTableFiles(settings().text(CAppSettings::LibraryDirectory)))
        m_tableChooser->addItem(file.completeBaseName(), file.absoluteFilePath());
    QApplication::restoreOverrideCursor();
    updateButtons();
}

void CLibColourTableTabGeneral::updateButtons()
{
    // Without a table there is nothing to edit, copy, rename or delete.
    const bool any = m_tableChooser->count() > 0;
    for (QPushButton* button : {m_editButton, m_copyButton, m_renameButton, m_deleteButton, m_exportButton})
        button->setEnabled(any);
}

void CLibColourTableTabGeneral::runOnChosenTable(const TableCommand& command)
{
    const QString path = m_tableChooser->currentData().toString();
    const QString name = path.isEmpty() ? QString() : QFileInfo(path).completeBaseName();
    if (command(name, path)) {
        refreshTableList();
        setChanged();
    }
}

bool CLibColourTableTabGeneral::tableFileExists(const QString& name, const QString& path)
{
    if (isRegularFile(path))
        return true;
    showPlainError(this, tr("The \"%1\" colour table cannot be accessed.").arg(name));
    return false;
}

QString CLibColourTableTabGeneral::takenNameRefusal(const QString& name, const QString& ownPath,
                                                   const QString& takenMessage) const
{
    const QString refusal = tableNameRefusal(name);
    if (!refusal.isEmpty())
        return refusal;
    if (tableNameTaken(name, settings().text(CAppSettings::LibraryDirectory), ownPath))
        return takenMessage.arg(name);
    return QString();
}

bool CLibColourTableTabGeneral::newTable()
{
    // Checked in the name box, which stays open with what was typed.
    CTextInputDlg dialog(productName() + tr(" - New Colour Table"), QString(), QString(), tr("Table Name:"),
                         tr("Please enter the name of the new colour table."), this);
    const QString taken =
        tr("The \"%1\" colour table already exists. Please choose a different name for the new table.");
    dialog.setTextCheck([this, taken](const QString& name) { return takenNameRefusal(name, QString(), taken); });
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QString name = dialog.text();

    // Never an empty table over a full one: written without asking, since the name is free.
    CLibColourTable table;
    if (!saveTableWithMessages(table, this, tablePath(name), OverwriteQuestion::DontAsk))
        return false;
    showPlainInformation(this, tr("Added new colour table:\"%1\".").arg(name));
    return true;
}

bool CLibColourTableTabGeneral::editTable(const QString& name, const QString& path)
{
    CLibColourTable table;
    if (!loadTableWithMessages(&table, this, name, path))
        return false;
    table.sort();
    CDlgEditTable editor(this, name, path, &table, help(), m_pick, &settings());
    return editor.exec() == QDialog::Accepted && editor.tableChanged();
}

bool CLibColourTableTabGeneral::copyTable(const QString& name, const QString& path)
{
    if (!tableFileExists(name, path))
        return false;
    CTextInputDlg dialog(productName() + tr(" - Copy Colour Table"), tr("Copying:"), name, tr("Destination:"),
                         tr("Please enter the name of the new colour table."), this);
    const QString taken =
        tr("The \"%1\" colour table already exists. Please choose a different name to copy to.");
    dialog.setTextCheck([this, taken](const QString& text) { return takenNameRefusal(text, QString(), taken); });
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QString newName = dialog.text();

    if (!QFile::copy(path, tablePath(newName))) {
        showPlainError(this, tr("Error copying colour table \"%1\" to \"%2\". This may be due to the destination "
                                  "folder being write-protected.")
                                   .arg(name, newName));
        return false;
    }
    return true;
}

bool CLibColourTableTabGeneral::renameTable(const QString& name, const QString& path)
{
    if (!tableFileExists(name, path))
        return false;
    CTextInputDlg dialog(productName() + tr(" - Rename Colour Table"), tr("Rename:"), name, tr("New Name:"),
                         tr("Please enter the new name for the colour table."), this, QString(), CTextInputDlg::NameStart::CurrentText);
    // The table's own name in other letter case is free: on a file system
    // that does not tell them apart it is the table's own file.
    const QString taken =
        tr("The \"%1\" colour table already exists. Please choose a different name to rename to.");
    dialog.setTextCheck([this, name, path, taken](const QString& text) {
        return text == name ? taken.arg(text) : takenNameRefusal(text, path, taken);
    });
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QString newName = dialog.text();

    const QString destination = tablePath(newName);
    const QString canonicalPath = QFileInfo(path).canonicalFilePath();
    if (!QFile::rename(path, destination)) {
        showPlainError(this, tr("Error renaming colour table \"%1\" to \"%2\". This may be due to the file or folder "
                                  "being write-protected.")
                                   .arg(name, newName));
        return false;
    }

    // The page finds the table it matched against by this path.
    if (!canonicalPath.isEmpty() && settings().text(CAppSettings::SelectedLibrary) == canonicalPath)
        settings().set(CAppSettings::SelectedLibrary, QFileInfo(destination).canonicalFilePath());
    return true;
}

bool CLibColourTableTabGeneral::deleteTable(const QString& name, const QString& path)
{
    if (!tableFileExists(name, path))
        return false;
    if (!askPlainQuestion(this, tr("Are you sure that you want to permanently delete the \"%1\" colour table?")
                                      .arg(name)))
        return false;
    if (!QFile::remove(path)) {
        showPlainError(this, tr("Error deleting colour table \"%1\". This may be due to the file or folder being "
                                  "write-protected.")
                                   .arg(name));
        return false;
    }
    return true;
}
