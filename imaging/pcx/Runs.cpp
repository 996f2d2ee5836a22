/*
 * Packs and unpacks PCX lines; each call handles one span, so runs never continue into the next
 * call.
 */
#include "imaging/pcx/Runs.h"

namespace folvanex {
namespace {

constexpr uint8_t RunMark = 0xC0;

// A single byte from 0xC0 up would read as a count, so 0xC5 becomes C1 C5. Three bytes 0x20 become
// C3 20.
void WriteRun(TByteWriter& out, size_t length, uint8_t value) {
    if (length > 1 || value >= RunMark)
        out.WriteByte(RunMark + length);
    out.WriteByte(value);
}

} // namespace

void ReadPCXRuns(TByteReader& in, TWritableSpan line) {
    for (auto out = line.begin(); out != line.end();) {
        const uint8_t byte = in.ReadByte();
        if (byte < RunMark)
            *out++ = byte;
        else
            out = std::fill_n(out, std::min<ptrdiff_t>(byte - RunMark, line.end() - out), in.ReadByte());
    }
}

void WritePCXRuns(TByteWriter& out, TByteSpan line) {
    while (!line.empty()) {
        size_t length = 1;
        // The limit of 63 keeps the count byte within 0xFF.
        while (length < std::min(line.size(), MaxPCXRun) && line[length] == line[0])
            ++length;
        WriteRun(out, length, line[0]);
        line = line.subspan(length);
    }
}

} // namespace folvanex
