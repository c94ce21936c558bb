#include "sample/CImageSource.h"

#include "sampling/ImageFilePatterns.h"

#include "settings/CAppSettings.h"
#include "sample/CPreviewFileDialog.h"
#include "sampling/ImageFileReader.h"
#include "sampling/ImageLibraries.h"
#include "sampling/LibraryImageReaders.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMessageBox>

CImageSource::CImageSource(QWidget* owner, CAppSettings& settings)
    : m_owner(owner)
    , m_settings(settings)
    , m_image(new QImage)
{
}

CImageSource::~CImageSource()
{
    // Gone already when its owner went first.
    delete m_dialog;
    delete m_image;
}

bool CImageSource::open(int source, const QString& path)
{
    if (source != FileSource)
        return false;
    m_loaded = openFile(path);
    return m_loaded;
}

QString CImageSource::askForFile()
{
    const QString directory = m_settings.text(CAppSettings::WorkDirectory);
    if (!m_dialog) {
        m_dialog = new CPreviewFileDialog(m_owner, tr("Open Image"), directory,
                                          tr("Image files (%1);;All files (*.*)").arg(imageFilePatterns()));
        m_dialog->setWindowModality(Qt::WindowModal);
        m_dialog->setAcceptMode(QFileDialog::AcceptOpen);
        m_dialog->setFileMode(QFileDialog::ExistingFile);
    } else {
        // As a new dialog would be: with nothing typed (the box still holds
        // the last file chosen), nothing selected, in the working folder,
        // showing images. A file still selected would be chosen beside the
        // one typed next; the box is emptied first, as an empty box selects
        // the folder itself. (The names are those of Qt's own dialog; a
        // platform's dialog keeps none of this.)
        if (auto* name = m_dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->clear();
        if (auto* files = m_dialog->findChild<QAbstractItemView*>(QStringLiteral("listView")))
            files->selectionModel()->clear();
        m_dialog->setDirectory(directory);
        m_dialog->selectNameFilter(m_dialog->nameFilters().value(0));
    }
    const int answer = m_dialog->exec();
    // The name box's list of completions is a window of its own, which the
    // kept dialog does not take down with it when Enter accepts a name.
    if (auto* name = m_dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        if (QCompleter* completer = name->completer(); completer && completer->popup())
            completer->popup()->hide();
    if (answer != QDialog::Accepted || m_dialog->selectedFiles().isEmpty())
        return QString();
    return m_dialog->selectedFiles().constFirst();
}

bool CImageSource::openFile(const QString& path)
{
    m_filePath = path;
    if (m_filePath.isNull()) {
        m_filePath = askForFile();
        if (m_filePath.isNull())
            return false;
    }

    const QFileInfo file(m_filePath);
    if (file.exists()) {
        m_settings.set(CAppSettings::WorkDirectory, file.absoluteDir().canonicalPath());
        // Null also for a FIFO or device, refused before it is opened, and
        // for an image too large to be held.
        ImageReadResult result = ImageReadResult::Read;
        m_readingAhead.start(m_filePath, m_settings.flag(CAppSettings::UseEmbeddedProfiles));
        *m_image = readImageFile(m_filePath, &result);
        if (!m_image->isNull()) {
            // The caller brings its Recent Images command up to date.
            m_settings.addRecentFile(m_filePath);
            return true;
        }
        if (result == ImageReadResult::TooLarge) {
            warnTooLarge();
            m_filePath = QString();
            return false;
        }
        if (result == ImageReadResult::NoRawDeveloper || result == ImageReadResult::NoImageLibraries) {
            const QString why = result == ImageReadResult::NoRawDeveloper ? missingRawDeveloperMessage()
                                                                          : imageLibrariesProblem();
            QMessageBox::warning(m_owner, tr("Tintwise"),
                                 tr("The file:\n\n%1\n\ncould not be opened: %2.").arg(m_filePath, why),
                                 QMessageBox::Ok);
            m_filePath = QString();
            return false;
        }
    } else {
        *m_image = QImage();
    }

    warnNotOpened();
    m_filePath = QString();
    return false;
}

void CImageSource::reportNotShown()
{
    warnNotOpened();
    m_settings.removeRecentFile(m_filePath);
    m_filePath = QString();
    m_loaded = false;
    *m_image = QImage();
}

void CImageSource::warnTooLarge() const
{
    QMessageBox::warning(m_owner, tr("Tintwise"),
                         tr("The image:\n\n%1\n\nis too large to open: its pixels would take more than %2 MiB "
                            "of memory.")
                             .arg(m_filePath)
                             .arg(MaximumImageBytes / (1024 * 1024)),
                         QMessageBox::Ok);
}

// Also for a file that is no image: to the user it could not be opened.
void CImageSource::warnNotOpened() const
{
    QMessageBox::warning(m_owner, tr("Tintwise"), tr("The file:\n\n%1\n\ncould not be opened.").arg(m_filePath),
                         QMessageBox::Ok);
}
