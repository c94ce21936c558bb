#ifndef TINTWISE_SAMPLING_IMAGEFILEPATTERNS_H
#define TINTWISE_SAMPLING_IMAGEFILEPATTERNS_H

#include <QString>

// The file name patterns of every image format the program reads, for the
// open dialog's filter: "*.png *.jpg ... *.heic *.avif *.jxl *.dng *.cr2 ...".
QString imageFilePatterns();

#endif
