/*
 * Splits an ICC profile into numbered APP2 segments and joins such segments again. The reader
 * appends chunks as they arrive and does not sort them, so one wrong number makes TakeProfile
 * return nothing.
 */
#include "imaging/jpeg/ICCChunks.h"

#include "imaging/common/MarkerSegment.h"
#include "platform/ByteReader.h"

namespace folvanex {
namespace {

// The identifier's 12 bytes, the number, the count and the segment's 2 length bytes bring this to
// 65535, the most that a segment's length can say.
constexpr size_t MaxChunkSize = 65519;
constexpr size_t MaxChunkCount = 255;

} // namespace

void TICCChunkReader::Read(TByteSpan body) {
    TByteReader in(body);
    if (!in.Accept(ICCIdentifier) || in.Remaining() < 2)
        return;
    const int number = in.ReadByte();
    const int count = in.ReadByte();
    // Some writers give a lone chunk the number 0.
    if (count != 1 && (number != ExpectedNumber || number > count))
        InOrder = false;
    Profile.insert(Profile.end(), in.Rest().begin(), in.Rest().end());
    ++ExpectedNumber;
}

TBytes TICCChunkReader::TakeProfile() {
    return InOrder ? std::move(Profile) : TBytes();
}

TBytes MakeICCSegments(TByteSpan profile) {
    // 100000 bytes make 2 chunks, of 65519 and 34481 bytes. From 255 * 65519 = 16707345 bytes on,
    // the count no longer fits.
    const size_t count = profile.size() / MaxChunkSize + 1;
    if (count > MaxChunkCount)
        return {};
    TByteReader in(profile);
    TByteWriter segments;
    for (size_t number = 1; number <= count; ++number) {
        TByteWriter body;
        body.WriteText(ICCIdentifier);
        body.WriteByte(number);
        body.WriteByte(count);
        body.WriteBytes(in.ReadUpTo(MaxChunkSize));
        segments.WriteBytes(MakeMarkerSegment(APP2Marker, body.Bytes()));
    }
    return segments.TakeBytes();
}

} // namespace folvanex
