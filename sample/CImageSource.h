#ifndef TINTWISE_SAMPLE_CIMAGESOURCE_H
#define TINTWISE_SAMPLE_CIMAGESOURCE_H

#include "sampling/PixelReadingAhead.h"

#include <QObject>
#include <QPointer>
#include <QString>

class CAppSettings;
class CPreviewFileDialog;
class QImage;
class QWidget;

// The loaded image that the user samples: asks for a file when none is
// given, loads it, reports files that cannot be opened and puts loaded ones
// on the recent-images list. The owner is the parent of the file dialog and
// the messages, nothing more.
class CImageSource : public QObject
{
    Q_OBJECT

public:
    // The only source: an image file.
    static constexpr int FileSource = 1;

    // owner is the parent of the file dialog and the messages; settings give
    // the folder the dialog starts in and keep the recent-images list.
    CImageSource(QWidget* owner, CAppSettings& settings);
    ~CImageSource() override;

    // Source 1 is a file; a null path asks for one with the file dialog.
    bool open(int source, const QString& path);

    // The image opened last could not be shown (no memory for the view's
    // copies of it): reports it as a file that could not be opened, takes it
    // off the recent list and forgets it, as if the open had failed.
    void reportNotShown();

    const QString& filePath() const { return m_filePath; }
    QImage* image() const { return m_image; }
    bool loaded() const { return m_loaded; }
    // The pixel reading of the file opened last, worked out while it
    // decoded (through its profile when "Colour/useEmbeddedProfiles" said so
    // then).
    PixelReadingAhead& readingAhead() { return m_readingAhead; }

private:
    bool openFile(const QString& path);
    QString askForFile();
    void warnNotOpened() const;
    void warnTooLarge() const;

    QWidget* m_owner = nullptr;
    CAppSettings& m_settings;
    QString m_filePath;
    bool m_loaded = false;
    QImage* m_image = nullptr;
    // Built on the first ask and kept for the next: a file dialog writes
    // its own settings file to disk as it is destroyed, which would hold
    // back the image it chose.
    QPointer<CPreviewFileDialog> m_dialog;
    PixelReadingAhead m_readingAhead;
};

#endif
