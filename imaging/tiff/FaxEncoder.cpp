/*
 * Turns a one-bit bitmap into ITU-T T.6 data. For each row the encoder lists the positions where
 * the colour changes, codes them against those of the row above, and hands the list to Reference
 * for the next row, so rows must come from the top down. Codes collect in a 64-bit buffer that
 * Finish flushes at the end.
 */
#include "imaging/tiff/FaxEncoder.h"

#include "imaging/tiff/FaxCodes.h"

#include <bit>
#include <cstring>

namespace folvanex {
namespace {

class TGroup4Encoder {
public:
    explicit TGroup4Encoder(int width) : Width(CheckedFaxWidth(width)), Reference(Width), Words((Width + 31) / 32) {}

    void WriteRow(TByteSpan row) {
        FindChanges(row);
        size_t next = 0;
        for (int32_t a0 = -1; a0 < Width;)
            a0 = WriteMode(a0, next);
        Reference.Advance(Changes);
    }

    TBytes Finish() {
        PutBits(EndOfLineCode);
        PutBits(EndOfLineCode);
        // Zero bits fill up the last byte: three pending bits are shifted left by five.
        for (; PendingCount > 0; PendingCount -= 8)
            Output.push_back(static_cast<uint8_t>(Pending << 8 >> PendingCount));
        // A copy has no spare capacity for the document to keep.
        return Output;
    }

private:
    /// Compares 32 pixels at a time with their left neighbours.
    void FindChanges(TByteSpan row) {
        std::memcpy(Words.data(), row.data(), row.size());
        // The pixel before a row counts as white, so a row that starts in black has a change at 0.
        uint32_t previous = 1;
        int32_t left = 0;
        for (const uint32_t word : Words) {
            const uint32_t pixels = __builtin_bswap32(word);
            for (uint32_t edges = pixels ^ (pixels >> 1 | previous << 31); edges != 0;) {
                const int offset = std::countl_zero(edges);
                Changes.push_back(left + offset);
                edges ^= 0x80000000 >> offset;
            }
            previous = pixels;
            left += 32;
        }
        // Padding bits can differ from the last pixel and leave changes at or past Width.
        while (!Changes.empty() && Changes.back() >= Width)
            Changes.pop_back();
    }

    int32_t ChangeAt(size_t index) const { return index < Changes.size() ? Changes[index] : Width; }

    /// `next` is the index of a1 among the row's changes. Returns the new a0.
    int32_t WriteMode(int32_t a0, size_t& next) {
        // Change 0 ends the white that each row starts with, so an odd index means that a black
        // run is open.
        const bool isBlack = next % 2 == 1;
        const int32_t a1 = ChangeAt(next);
        const int32_t b1 = Reference.FindB1(a0, isBlack);
        // Pass mode leaves `next` alone, since a1 still lies ahead.
        if (Reference.B2() < a1) {
            PutBits(PassCode);
            return Reference.B2();
        }
        // The end of the row above serves as b1 only if it really is a change from the current colour.
        const bool hasB1 = b1 < Width || Reference.EndsInBlack() == isBlack;
        if (hasB1 && std::abs(a1 - b1) <= MaxVerticalOffset) {
            // With T.6's limit of 3, a1 = 10 and b1 = 12 give index 1.
            PutBits(VerticalCodes[a1 - b1 + MaxVerticalOffset]);
            next += 1;
            return a1;
        }
        const int32_t a2 = ChangeAt(next + 1);
        PutBits(HorizontalCode);
        WriteRun(a1 - std::max(a0, 0), isBlack);
        WriteRun(a2 - a1, !isBlack);
        next += 2;
        return a2;
    }

    void WriteRun(int32_t length, bool isBlack) {
        const auto color = isBlack ? &TRunCodes::Black : &TRunCodes::White;
        // A run of 200 takes the make-up code for 192, at index 63 + 3, and then the code for 8.
        // That last code is written even for 0, as it ends the run.
        while (length >= MakeUpUnit) {
            const TRunCodes& makeUp = RunCodes[MakeUpUnit - 1 + std::min(length, LongestMakeUp) / MakeUpUnit];
            PutBits(makeUp.*color);
            length -= makeUp.Run;
        }
        PutBits(RunCodes[length].*color);
    }

    void PutBits(TFaxCode code) {
        Pending = Pending << code.Length | code.Bits;
        PendingCount += code.Length;
        // At most 47 bits stay behind, so the longest code, of 13 bits, still fits.
        if (PendingCount < 48)
            return;
        while (PendingCount >= 8)
            Output.push_back(static_cast<uint8_t>(Pending >> (PendingCount -= 8)));
    }

    const int32_t Width;
    TReferenceLine Reference;
    TChanges Changes;
    std::vector<uint32_t> Words;
    TBytes Output;
    /// The low PendingCount bits are not in Output yet.
    uint64_t Pending = 0;
    int PendingCount = 0;
};

} // namespace

TBytes EncodeGroup4(const TBitmap& bitmap) {
    TGroup4Encoder encoder(bitmap.GetWidth());
    for (int y = 0; y < bitmap.GetHeight() && !bitmap.GetEmpty(); ++y)
        encoder.WriteRow(bitmap.ScanLine(y));
    return encoder.Finish();
}

} // namespace folvanex
