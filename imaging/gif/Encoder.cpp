/*
 * Writes a frame's pixels as variable-width LZW codes. Encode takes the rows in stored order
 * through EncodePixels; the codes gather in a bit bucket, lowest bits first, and leave it as bytes
 * that TGIFWriter groups into sub-blocks. Clearing and widening must happen at the same codes as
 * in the decoder, which rebuilds the table from the codes alone.
 */
#include "imaging/gif/Encoder.h"

#include "imaging/gif/Item.h"

namespace folvanex {
namespace {

// The format has no smaller code size, so a two-colour picture is coded as if it had four.
constexpr int MinimumPixelBits = 2;

/// Twice as many slots as there are codes keep the searches short.
constexpr int HashBits = MaxGIFCodeWidth + 1;
constexpr size_t HashSlots = 1 << HashBits;
// No entry can equal this, since the highest code value is never stored.
constexpr uint32_t EmptySlot = 0xFFFFFFFF;

size_t HashSlot(uint32_t key) {
    constexpr uint32_t goldenRatio = 0x9E3779B1;
    return key * goldenRatio >> (32 - HashBits);
}

size_t NextHashSlot(size_t slot) {
    return (slot + 1) % HashSlots;
}

constexpr int MaxCodeForWidth(int width) {
    return (1 << width) - 1;
}

} // namespace

void TGIFWriter::PutByte(uint8_t value) {
    Block[++Block[0]] = value;
    if (Block[0] == MaxSubBlockSize)
        FlushBlock();
}

void TGIFWriter::FlushBlock() {
    if (Block[0] == 0)
        return;
    Target.Write(TByteSpan(Block).first(1 + Block[0]));
    Block[0] = 0;
}

TGIFEncoder::TGIFEncoder(TStream& target, int pixelBits)
    : Codes(std::max(pixelBits, MinimumPixelBits)), CodeWidth(Codes.StartWidth), Target(target), Writer(target) {}

void TGIFEncoder::Encode(const TGIFRaster& raster) {
    WriteByte(Target, static_cast<uint8_t>(Codes.StartWidth - 1));
    if (!raster.Pixels.empty())
        EncodeRows(raster);
    EmitCode(Codes.End);
    // The last bits go out as a byte padded with zeros.
    if (BucketBits > 0)
        Writer.PutByte(static_cast<uint8_t>(Bucket));
    Writer.FlushBlock();
    WriteByte(Target, 0);
}

void TGIFEncoder::EncodeRows(const TGIFRaster& raster) {
    EmitClear();
    for (const size_t y : StoredRowOrder(raster.Height, raster.Interlaced)) {
        const TByteSpan row = raster.Pixels.subspan(y * raster.Width, raster.Width);
        if (std::ranges::max(row) >= raster.ColorLimit) {
            Writer.FlushBlock();
            RaiseGIFError("Color not in color table");
        }
        EncodePixels(row);
    }
    FlushPixels();
}

void TGIFEncoder::EmitCode(int code) {
    Bucket |= static_cast<uint32_t>(code) << BucketBits;
    for (BucketBits += CodeWidth; BucketBits >= 8; BucketBits -= 8, Bucket >>= 8)
        Writer.PutByte(static_cast<uint8_t>(Bucket));
}

void TGIFEncoder::EmitClear() {
    EmitCode(Codes.Clear);
    CodeWidth = Codes.StartWidth;
}

void THashTable::Reset() {
    Slots.assign(HashSlots, EmptySlot);
}

void THashTable::Store(uint32_t key, int code) {
    Slots[Probe(key)] = key << MaxGIFCodeWidth | code;
}

int THashTable::Find(uint32_t key) const {
    const uint32_t entry = Slots[Probe(key)];
    return entry != EmptySlot ? static_cast<int>(entry % MaxGIFCodes) : -1;
}

size_t THashTable::Probe(uint32_t key) const {
    size_t slot = HashSlot(key);
    // Ends because at least half the slots are empty: Reset comes before the codes run out.
    while (Slots[slot] != EmptySlot && Slots[slot] >> MaxGIFCodeWidth != key)
        slot = NextHashSlot(slot);
    return slot;
}

void TLZWEncoder::EmitCode(int code) {
    TGIFEncoder::EmitCode(code);
    // Tested after the code is out, so the wider codes start with the next one.
    if (NextFreeCode > MaxCodeForWidth(CodeWidth))
        ++CodeWidth;
}

void TLZWEncoder::EmitClear() {
    TGIFEncoder::EmitClear();
    Table.Reset();
    NextFreeCode = Codes.FirstFree;
}

void TLZWEncoder::EncodePixels(TByteSpan pixels) {
    for (const uint8_t pixel : pixels) {
        const uint32_t key = static_cast<uint32_t>(Prefix) << 8 | pixel;
        // The first pixel of all has no prefix and stands for itself. Prefix outlasts the call, so
        // strings run on across rows.
        const int known = Prefix >= 0 ? Table.Find(key) : pixel;
        if (known >= 0) {
            Prefix = known;
            continue;
        }
        EmitCode(Prefix);
        Prefix = pixel;
        // At 4095 the table is dropped instead of filled. The string just met is not stored, and
        // its last pixel begins the next one.
        if (NextFreeCode == MaxCodeForWidth(MaxGIFCodeWidth))
            EmitClear();
        else
            Table.Store(key, NextFreeCode++);
    }
}

} // namespace folvanex
