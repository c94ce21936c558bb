// A WebP file's ICC profile, through libwebp's demuxer.
#include "sampling/imagelibraries/Decoders.h"

#include <webp/demux.h>

namespace decoders {

QByteArray readWebpProfile(const QByteArray& file)
{
    WebPData data{reinterpret_cast<const uint8_t*>(file.constData()), size_t(file.size())};
    WebPDemuxer* demuxer = WebPDemux(&data);
    if (!demuxer)
        return QByteArray();
    QByteArray icc;
    WebPChunkIterator chunk;
    // The iterator is filled only when WebPDemuxGetChunk succeeds, so it is released inside this
    // branch alone.
    if ((WebPDemuxGetI(demuxer, WEBP_FF_FORMAT_FLAGS) & ICCP_FLAG) && WebPDemuxGetChunk(demuxer, "ICCP", 1, &chunk)) {
        // The chunk points into the file's bytes, so the profile is copied out; a chunk of 16 MiB
        // or more gives an empty result.
        if (chunk.chunk.size > 0 && chunk.chunk.size < (16u << 20))
            icc = QByteArray(reinterpret_cast<const char*>(chunk.chunk.bytes), int(chunk.chunk.size));
        WebPDemuxReleaseChunkIterator(&chunk);
    }
    WebPDemuxDelete(demuxer);
    return icc;
}

} // namespace decoders
