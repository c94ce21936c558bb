#include "config/CDlgTabPageFolders.h"

#include "settings/CAppSettings.h"
#include "settings/SettingRows.h"
#include "widgets/CElidedLabel.h"
#include "widgets/QGroupBoxBold.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The stored default folder; when it is empty (it could not be created at
// start-up) the built-in default stands in, so Reset never empties a folder.
QString defaultFolder(const CAppSettings& settings, CAppSettings::Key key)
{
    const QString stored = settings.text(key);
    return stored.isEmpty() ? settingDefault(key).toString() : stored;
}

// Asks for a folder starting at current; the answer, or current when the
// user cancels.
QString chooseFolder(QWidget* parent, const QString& caption, const QString& current)
{
    const QString chosen = QFileDialog::getExistingDirectory(
        parent, caption, current, QFileDialog::ShowDirsOnly | QFileDialog::ReadOnly);
    return chosen.isEmpty() ? current : chosen;
}

} // namespace

CDlgTabPageFolders::CDlgTabPageFolders(const QString& helpPage, CAppSettings& settings, QWidget* parent)
    : CDlgTabPage(helpPage, settings, parent)
{
    m_dataDefault = defaultFolder(settings, CAppSettings::DataDefaultDirectory);
    m_dataFolder = settings.text(CAppSettings::DataDirectory);
    m_libraryDefault = defaultFolder(settings, CAppSettings::LibraryDefaultDirectory);
    m_libraryFolder = settings.text(CAppSettings::LibraryDirectory);

    const int h = QLabel().sizeHint().height();
    struct Group
    {
        QPushButton** browse;
        QPushButton** reset;
        CElidedLabel** label;
        const QString* folder;
        const char* name;
        QString browseText;
        QString resetText;
    };
    const auto addGroup = [this, h](const QString& title, const Group& group) {
        auto* box = new QGroupBoxBold(title, this);
        auto* boxLayout = new QVBoxLayout;
        *group.label = new CElidedLabel(QDir::toNativeSeparators(*group.folder));
        (*group.label)->setObjectName(QLatin1String(group.name) + QStringLiteral("FolderLabel"));
        (*group.label)->setMinimumWidth(1);
        boxLayout->addWidget(*group.label);
        boxLayout->addSpacing(h / 2);
        auto* buttons = new QHBoxLayout;
        *group.browse = new QPushButton(group.browseText);
        (*group.browse)->setObjectName(QLatin1String(group.name) + QStringLiteral("BrowseButton"));
        (*group.browse)->setAutoDefault(false);
        buttons->addWidget(*group.browse);
        *group.reset = new QPushButton(group.resetText);
        (*group.reset)->setObjectName(QLatin1String(group.name) + QStringLiteral("ResetButton"));
        (*group.reset)->setAutoDefault(false);
        buttons->addWidget(*group.reset);
        buttons->addStretch();
        boxLayout->addLayout(buttons);
        box->setLayout(boxLayout);
        return box;
    };

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(addGroup(tr("Colour Data Folder"),
                               {&m_dataBrowseButton, &m_dataResetButton, &m_dataLabel, &m_dataFolder, "data",
                                tr("B&rowse"), tr("Reset &Default")}));
    layout->addSpacing(h / 2);
    layout->addWidget(addGroup(tr("Colour Match Library Folder"), {&m_libraryBrowseButton, &m_libraryResetButton,
                                                                   &m_libraryLabel, &m_libraryFolder, "library",
                                                                   tr("Bro&wse"), tr("R&eset Default")}));
    layout->addStretch();

    connect(m_dataBrowseButton, &QPushButton::clicked, this, &CDlgTabPageFolders::browseDataPath);
    connect(m_dataResetButton, &QPushButton::clicked, this, &CDlgTabPageFolders::defaultDataPath);
    connect(m_libraryBrowseButton, &QPushButton::clicked, this, &CDlgTabPageFolders::browseLibPath);
    connect(m_libraryResetButton, &QPushButton::clicked, this, &CDlgTabPageFolders::defaultLibPath);
}

void CDlgTabPageFolders::browseDataPath()
{
    m_dataFolder = chooseFolder(this, tr("Select the location of the colour data folder"), m_dataFolder);
    m_dataLabel->setText(QDir::toNativeSeparators(m_dataFolder));
}

void CDlgTabPageFolders::defaultDataPath()
{
    m_dataFolder = m_dataDefault;
    m_dataLabel->setText(QDir::toNativeSeparators(m_dataFolder));
}

void CDlgTabPageFolders::browseLibPath()
{
    m_libraryFolder =
        chooseFolder(this, tr("Select the folder of the colour match library tables"), m_libraryFolder);
    m_libraryLabel->setText(QDir::toNativeSeparators(m_libraryFolder));
}

void CDlgTabPageFolders::defaultLibPath()
{
    m_libraryFolder = m_libraryDefault;
    m_libraryLabel->setText(QDir::toNativeSeparators(m_libraryFolder));
}

void CDlgTabPageFolders::save()
{
    // A plain, case-sensitive comparison: the same path string is no change,
    // so the library list is not reloaded for it.
    CAppSettings& settings = m_settings;
    if (m_dataFolder != settings.text(CAppSettings::DataDirectory))
        settings.set(CAppSettings::DataDirectory, m_dataFolder);
    if (m_libraryFolder != settings.text(CAppSettings::LibraryDirectory)) {
        settings.set(CAppSettings::LibraryDirectory, m_libraryFolder);
        m_libraryFolderChanged = true;
    }
}
