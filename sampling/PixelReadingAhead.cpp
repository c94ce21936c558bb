#include "sampling/PixelReadingAhead.h"

PixelReadingAhead::~PixelReadingAhead()
{
    if (m_result.valid())
        m_result.wait();
}

void PixelReadingAhead::start(const QString& path, bool useProfiles)
{
    if (m_result.valid())
        m_result.wait();
    m_path = path;
    m_useProfiles = useProfiles;
    m_result = std::async(std::launch::async, [path, useProfiles]() {
        Result result;
        result.reading = pixelReadingFor(path, useProfiles, &result.problem);
        return result;
    });
}

PixelReading PixelReadingAhead::take(const QString& path, bool useProfiles, QString* problem)
{
    if (!m_result.valid() || path != m_path || useProfiles != m_useProfiles)
        return pixelReadingFor(path, useProfiles, problem);
    const Result result = m_result.get();
    if (problem)
        *problem = result.problem;
    return result.reading;
}
