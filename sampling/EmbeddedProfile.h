#ifndef TINTWISE_SAMPLING_EMBEDDEDPROFILE_H
#define TINTWISE_SAMPLING_EMBEDDEDPROFILE_H

#include <QByteArray>
#include <QString>

class QIODevice;

// The largest embedded profile read: real profiles, LUT-based ones included,
// stay well below a megabyte; a larger one is taken as no profile.
constexpr int MaximumEmbeddedProfileBytes = 16 * 1024 * 1024;

// The ICC profile an image file embeds, read from the file itself: a PNG
// iCCP chunk, the APP2 "ICC_PROFILE" segments of a JPEG, or the ICC tag
// (34675) of a TIFF's first image, the ICCP chunk of a WebP file. Qt reads only the profiles it can use
// itself (matrix and curves); these bytes go to Little CMS, which reads
// table-based profiles as well. Empty when the file carries none, or when
// what it carries is malformed or too large.
QByteArray readEmbeddedProfile(QIODevice& device);
QByteArray readEmbeddedProfile(const QString& path);

#endif
