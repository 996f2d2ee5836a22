#pragma once

#include "imaging/gif/Blocks.h"
#include "imaging/gif/LZW.h"

#include <array>

namespace folvanex {

/// Packs bytes into data sub-blocks, which it writes to a stream as they fill.
class TGIFWriter {
public:
    explicit TGIFWriter(TStream& target) : Target(target) {}

    void PutByte(uint8_t value);
    /// Writes the sub-block that has been begun, if there is one.
    void FlushBlock();

private:
    TStream& Target;
    /// The count, then the data.
    std::array<uint8_t, 1 + MaxSubBlockSize> Block{};
};

/// The pixels of a frame, top row first.
struct TGIFRaster {
    TByteSpan Pixels;
    int Width = 0;
    int Height = 0;
    bool Interlaced = false;
    /// Every pixel must be below it.
    int ColorLimit = 0;
};

/// Writes the image data of one frame: the minimum code size, the codes in sub-blocks, and the terminator.
class TGIFEncoder {
public:
    TGIFEncoder(TStream& target, int pixelBits);
    virtual ~TGIFEncoder() = default;

    void Encode(const TGIFRaster& raster);

protected:
    virtual void EmitCode(int code);
    virtual void EmitClear();
    /// Takes the next row.
    virtual void EncodePixels(TByteSpan pixels) = 0;
    /// Emits what is still held back after the last row.
    virtual void FlushPixels() = 0;

    const TGIFCodes Codes;
    int CodeWidth;

private:
    void EncodeRows(const TGIFRaster& raster);

    TStream& Target;
    TGIFWriter Writer;
    uint32_t Bucket = 0;
    int BucketBits = 0;
};

/// The codes of the strings met so far. A key is the code of a string's prefix above the byte of its last pixel.
class THashTable {
public:
    void Reset();
    void Store(uint32_t key, int code);
    /// -1 if the key is not there.
    int Find(uint32_t key) const;

private:
    /// The slot that holds the key, or else the empty one where it belongs.
    size_t Probe(uint32_t key) const;

    /// A key above its code.
    std::vector<uint32_t> Slots;
};

class TLZWEncoder : public TGIFEncoder {
public:
    using TGIFEncoder::TGIFEncoder;

private:
    void EmitCode(int code) override;
    void EmitClear() override;
    void EncodePixels(TByteSpan pixels) override;
    void FlushPixels() override { EmitCode(Prefix); }

    THashTable Table;
    /// The code of the pixels not emitted yet; -1 before the first.
    int Prefix = -1;
    int NextFreeCode = 0;
};

/// Compresses only runs of one pixel value, and keeps no table. It relies on the decoder's: if runs of 1, 2, 3 ...
/// pixels follow a clear code, the first free codes come to stand for runs of 2, 3, 4 ... pixels.
class TRLEEncoder : public TGIFEncoder {
public:
    TRLEEncoder(TStream& target, int pixelBits);

private:
    void EmitClear() override;
    void EncodePixels(TByteSpan pixels) override;
    void FlushPixels() override { FlushRun(RunLength); }

    void EmitPlain(int code);
    void EmitRun(int length);
    void FlushRun(int count);
    void FlushAfterClear(int count);
    void FlushByRepeat(int count);
    void FlushByTable(int count);
    /// Starts afresh if that takes fewer than `codes` codes for the run, and tells whether it did.
    bool FlushByClearing(int count, int codes);
    void OpenClearLimit() { ClearLimit = MaxRunCodes; }
    void RestoreClearLimit();

    /// As many codes as the decoder's table has room for.
    const int MaxRunCodes;
    /// Between runs, clearing is cheaper than wider codes.
    const int UsualClearLimit;
    // Counts of codes since the last clear code: so far, when the width grows, and when the next clear code is due.
    int CodesWritten = 0;
    int WideningCount = 0;
    int ClearLimit = 0;

    int RunPixel = -1;
    int RunLength = 0;
    /// The decoder's table has codes for the runs of TablePixel up to this length.
    int LongestRunCode = 0;
    int TablePixel = -1;
};

} // namespace folvanex
