#include "sample/CImageSource.h"

#include "sampling/ImageFilePatterns.h"

#include "settings/CAppSettings.h"
#include "sample/CPreviewFileDialog.h"
#include "sampling/ImageFileReader.h"
#include "sampling/ImageLibraries.h"
#include "sampling/LibraryImageReaders.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>

CImageSource::CImageSource(QWidget* owner, CAppSettings& settings)
    : m_owner(owner)
    , m_settings(settings)
    , m_image(new QImage)
{
}

CImageSource::~CImageSource()
{
    delete m_image;
}

bool CImageSource::open(int source, const QString& path)
{
    if (source != FileSource)
        return false;
    m_loaded = openFile(path);
    return m_loaded;
}

QString CImageSource::askForFile() const
{
    CPreviewFileDialog dialog(m_owner, tr("Open Image"), m_settings.text(CAppSettings::WorkDirectory),
                              tr("Image files (%1);;All files (*.*)").arg(imageFilePatterns()));
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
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
