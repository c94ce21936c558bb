#ifndef TINTWISE_SAMPLING_PIXELREADINGAHEAD_H
#define TINTWISE_SAMPLING_PIXELREADINGAHEAD_H

#include "sampling/PickedColour.h"

#include <QString>

#include <future>

// The pixel reading of a file (its profile, read from its header) worked
// out on a thread of its own while the file's pixels decode: building the
// profile's transforms takes milliseconds that would otherwise follow the
// decode before the first frame.
class PixelReadingAhead
{
public:
    PixelReadingAhead() = default;
    PixelReadingAhead(const PixelReadingAhead&) = delete;
    PixelReadingAhead& operator=(const PixelReadingAhead&) = delete;
    // Waits for a reading still being worked out.
    ~PixelReadingAhead();

    // Starts pixelReadingFor(path, useProfiles); one started before and not
    // taken is dropped.
    void start(const QString& path, bool useProfiles);
    // What pixelReadingFor(path, useProfiles, problem) gives: the reading
    // started for the same path and choice (waited for, and taken: the next
    // call works it out again), else worked out now.
    PixelReading take(const QString& path, bool useProfiles, QString* problem = nullptr);

private:
    struct Result
    {
        PixelReading reading;
        QString problem;
    };
    QString m_path;
    bool m_useProfiles = false;
    std::future<Result> m_result;
};

#endif
