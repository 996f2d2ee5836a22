/*
 * Turns pixels into GIF codes by gathering runs of one colour instead of searching for strings.
 * Behind a clear code, FlushAfterClear writes runs of 1, 2, 3 ... pixels, which fill the table so
 * that a run's code follows from its length. FlushRun then chooses between that table, single
 * pixels and a new clear code, and EmitPlain counts the codes to keep the width and the clear
 * limit in step.
 */
#include "imaging/gif/Encoder.h"

#include <cmath>
#include <utility>

namespace folvanex {
namespace {

/// The pixels in runs of 1, 2 ... `codes`.
int Triangle(int codes) {
    return codes * (codes + 1) / 2;
}

int IntSqrt(int value) {
    return static_cast<int>(std::sqrt(value));
}

/// The codes that a run of `count` pixels takes behind a clear code, if the table has room for `codes`.
int TriangleCost(int count, int codes) {
    const int rest = count % Triangle(codes);
    // Ten pixels need the runs 1, 2, 3 and 4, so 4 codes. The search starts at the root, here 3,
    // which is never too high because Triangle(k) is at most k * k.
    int restCodes = IntSqrt(rest);
    while (Triangle(restCodes) < rest)
        ++restCodes;
    return count / Triangle(codes) * codes + restCodes;
}

} // namespace

TRLEEncoder::TRLEEncoder(TStream& target, int pixelBits)
    : TGIFEncoder(target, pixelBits), MaxRunCodes(MaxGIFCodes - 1 - Codes.FirstFree),
      UsualClearLimit(pixelBits <= 3 ? 9 : Codes.Clear - 2) {}

void TRLEEncoder::EmitClear() {
    TGIFEncoder::EmitClear();
    CodesWritten = 0;
    WideningCount = Codes.Clear - 1;
    ClearLimit = UsualClearLimit;
    LongestRunCode = 0;
}

void TRLEEncoder::EncodePixels(TByteSpan pixels) {
    for (const uint8_t pixel : pixels) {
        // The flush still writes RunPixel, so it must come before the new colour is stored.
        if (pixel != RunPixel && RunLength > 0)
            FlushRun(std::exchange(RunLength, 0));
        RunPixel = pixel;
        ++RunLength;
    }
}

void TRLEEncoder::EmitPlain(int code) {
    EmitCode(code);
    // With WideningCount at 255 and CodeWidth at 9, the width grows after 255 codes and next after
    // 255 + 512 = 767.
    if (++CodesWritten >= WideningCount)
        WideningCount += 1 << CodeWidth++;
    if (CodesWritten >= ClearLimit)
        EmitClear();
}

void TRLEEncoder::EmitRun(int length) {
    // Valid only while the table begins with the runs that FlushAfterClear made: 5 pixels are
    // FirstFree + 3.
    EmitPlain(length == 1 ? RunPixel : Codes.FirstFree + length - 2);
}

void TRLEEncoder::FlushRun(int count) {
    if (count == 1)
        EmitRun(1);
    else if (CodesWritten == 0)
        FlushAfterClear(count);
    else if (LongestRunCode > 1 && TablePixel == RunPixel)
        FlushByTable(count);
    else
        FlushByRepeat(count);
}

void TRLEEncoder::FlushAfterClear(int count) {
    TablePixel = RunPixel;
    while (count > 0) {
        // A run may be longer than one table can count, and each clear code puts the usual limit back.
        OpenClearLimit();
        const int length = std::min(++LongestRunCode, count);
        EmitRun(length);
        count -= length;
    }
    RestoreClearLimit();
}

void TRLEEncoder::FlushByRepeat(int count) {
    if (FlushByClearing(count, count))
        return;
    for (int i = 0; i < count; ++i)
        EmitRun(1);
}

void TRLEEncoder::FlushByTable(int count) {
    const int longest = LongestRunCode;
    int repeats = count / longest;
    int rest = count % longest;
    int restCodes = rest > 0 ? 1 : 0;
    // Repeats fill up the table, and the rest starts over behind a clear code, which is the 1
    // added below.
    if (CodesWritten + repeats + restCodes > MaxRunCodes) {
        repeats = MaxRunCodes - CodesWritten;
        rest = count - repeats * longest;
        restCodes = TriangleCost(rest, MaxRunCodes) + 1;
    }
    if (FlushByClearing(count, repeats + restCodes))
        return;

    OpenClearLimit();
    for (int i = 0; i < repeats; ++i)
        EmitRun(longest);
    if (rest > 0 && CodesWritten == 0)
        FlushAfterClear(rest);
    else if (rest > 0)
        EmitRun(rest);
    RestoreClearLimit();
}

bool TRLEEncoder::FlushByClearing(int count, int codes) {
    // A tie keeps the table. In FlushByRepeat, 4 pixels cost 3 + 1 codes against 4 and stay, while
    // 5 cost 3 + 1 against 5 and clear.
    if (TriangleCost(count, MaxRunCodes) + 1 >= codes)
        return false;
    EmitClear();
    FlushAfterClear(count);
    return true;
}

void TRLEEncoder::RestoreClearLimit() {
    ClearLimit = UsualClearLimit;
    // The run may have gone past the usual limit while it was open.
    if (CodesWritten >= ClearLimit)
        EmitClear();
}

} // namespace folvanex
