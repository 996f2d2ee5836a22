/*
 * Provides the yardstick for the benchmarks: it recovers the uncompressed streams of a PDF and
 * deflates them again with plain zlib.
 */
#include "bench/Yardstick.h"

#include "platform/Zlib.h"

#define ZLIB_CONST
#include <zlib.h>

#include <array>

namespace folvanex {

std::vector<TBytes> FlateStreamsOf(TByteSpan pdf) {
    const std::string_view text = AsText(pdf);
    constexpr std::string_view keyword = "stream\r\n";
    std::vector<TBytes> streams;
    TBytes buffer(1 << 16);
    for (size_t at = 0; (at = text.find("/FlateDecode", at)) != std::string_view::npos;) {
        // The data begins right after the first keyword that follows the filter's name, and the
        // next search goes on from there.
        at = text.find(keyword, at) + keyword.size();
        // Gets the whole rest of the file, as a zlib stream marks its own end; the length in the
        // dictionary is not needed.
        TInflater inflater(pdf.subspan(at));
        TBytes& bytes = streams.emplace_back();
        while (const size_t count = inflater.Read(buffer))
            bytes.insert(bytes.end(), buffer.data(), buffer.data() + count);
    }
    return streams;
}

void DeflateAll(const std::vector<TBytes>& streams) {
    std::array<uint8_t, 1 << 16> output{};
    z_stream state{};
    deflateInit(&state, Z_DEFAULT_COMPRESSION);
    for (const TBytes& bytes : streams) {
        // Readies the state for a new stream but keeps its memory, so allocation is paid once for
        // all streams.
        deflateReset(&state);
        state.next_in = bytes.data();
        state.avail_in = static_cast<uInt>(bytes.size());
        do {
            state.next_out = output.data();
            // With Z_FINISH, Z_OK means that the output filled up before the end. The buffer is
            // then reused from its start, since the compressed bytes are not kept.
            state.avail_out = output.size();
        } while (deflate(&state, Z_FINISH) == Z_OK);
    }
    deflateEnd(&state);
}

} // namespace folvanex
