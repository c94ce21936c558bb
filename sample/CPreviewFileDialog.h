#ifndef TINTWISE_SAMPLE_CPREVIEWFILEDIALOG_H
#define TINTWISE_SAMPLE_CPREVIEWFILEDIALOG_H

#include <QFileDialog>
#include <QLabel>

// The file dialog that opens images. It can render a preview of the current
// file into its preview label; the label is not placed in the dialog, so the
// dialog stays the platform's own.
class CPreviewFileDialog : public QFileDialog
{
    Q_OBJECT

public:
    CPreviewFileDialog(QWidget* parent, const QString& caption, const QString& directory,
                       const QString& filter);

    const QLabel& previewLabel() const { return m_preview; }

protected slots:
    void OnCurrentChanged(const QString& path);

private:
    QLabel m_preview;
};

#endif
