#ifndef TINTWISE_SAMPLING_IMAGERELEASE_H
#define TINTWISE_SAMPLING_IMAGERELEASE_H

#include <QImage>
#include <QVector>

// Lets go of images on a thread of their own once the event loop has done
// what waits for it (the frame of the image that replaces them): the last
// holder of a large photo returns its pages to the system, milliseconds for
// 24 megapixels, which neither the next frame nor the cores making it need
// wait for. Where another holder keeps an image, it stays as it is; only the
// reference given here is dropped. Called on the thread of the event loop.
void releaseInBackground(QVector<QImage> images);

// Lets go now of what waits to be released, and waits until every release
// has run (before the program ends, and for tests).
void waitForImageReleases();

#endif
