#ifndef TINTWISE_SAMPLING_WEBPPROFILE_H
#define TINTWISE_SAMPLING_WEBPPROFILE_H

#include <QByteArray>

// The ICC profile of a WebP file (its ICCP chunk, read with libwebp's
// demuxer), which Qt's WebP plugin does not pass on. Empty when the file
// carries none or is no WebP file.
QByteArray readWebpProfile(const QByteArray& file);

#endif
