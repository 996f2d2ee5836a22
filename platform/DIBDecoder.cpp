/*
 * Decodes a BMP file or a packed bitmap in order: header, masks, colour table, then plain rows or
 * runs. One reader is handed from step to step, and each must leave it where the next begins.
 * Pixels of 16 and 32 bits are split by their masks into bytes, while other depths keep their
 * indices or colours. Both entry points go through Decode, which turns a read past the end into
 * EInvalidGraphic, so the steps can read without checking lengths first.
 */
#include "platform/DIB.h"

#include "platform/ByteReader.h"

#include <array>
#include <bit>
#include <cstdlib>

namespace folvanex {
namespace {

constexpr uint32_t CoreHeaderSize = 12;
constexpr uint32_t InfoHeaderSize = 40;

// The number is cast straight from the data and may be none of these; IsKnownKind then refuses it.
enum class TCoding : uint32_t { Plain = 0, RLE8 = 1, RLE4 = 2, BitFields = 3 };

struct THeader {
    uint32_t Size = 0;
    // Both sizes have 64 bits so that std::abs also works for a height of -2147483648.
    int64_t Width = 0;
    /// Negative if the top row comes first.
    int64_t Height = 0;
    int BitCount = 0;
    TCoding Coding = TCoding::Plain;
    TPelsPerMeter Resolution;
    // 0 stands for as many colours as the bit count allows.
    uint32_t ColorsUsed = 0;
    /// Blue, green, red.
    std::array<uint32_t, 3> Masks{};
};

[[noreturn]] void Refuse() {
    throw EInvalidGraphic("Bitmap image is not valid");
}

bool IsKnownKind(int bitCount, TCoding coding) {
    switch (bitCount) {
    case 1:
    case 24: return coding == TCoding::Plain;
    case 4: return coding == TCoding::Plain || coding == TCoding::RLE4;
    case 8: return coding == TCoding::Plain || coding == TCoding::RLE8;
    case 16:
    case 32: return coding == TCoding::Plain || coding == TCoding::BitFields;
    default: return false;
    }
}

/// The masks stand behind the first 40 bytes, whether or not the header's size counts them.
std::array<uint32_t, 3> ReadMasks(TByteReader& in, const THeader& header) {
    // The data hold red, green, blue. The result is turned round because DecodeRows writes the
    // components in the order of this array.
    if (header.Coding == TCoding::BitFields) {
        const uint32_t red = in.ReadLongWord();
        const uint32_t green = in.ReadLongWord();
        return {in.ReadLongWord(), green, red};
    }
    if (header.BitCount == 16)
        return {0x001F, 0x03E0, 0x7C00};
    return {0x0000FF, 0x00FF00, 0xFF0000};
}

THeader ReadHeader(TByteReader& in) {
    const uint64_t start = in.GetPosition();
    THeader header;
    header.Size = in.ReadLongWord();
    const bool isCore = header.Size == CoreHeaderSize;
    // Longer headers are accepted: they begin with the same 40 bytes, and what follows the masks
    // is skipped.
    if (!isCore && header.Size < InfoHeaderSize)
        Refuse();

    const auto readSigned = [&in] { return static_cast<int32_t>(in.ReadLongWord()); };
    header.Width = isCore ? in.ReadWord() : readSigned();
    header.Height = isCore ? in.ReadWord() : readSigned();
    in.Skip(2); // planes
    header.BitCount = in.ReadWord();
    if (!isCore) {
        header.Coding = TCoding{in.ReadLongWord()};
        in.Skip(4); // size of the rows, which writers often leave 0
        header.Resolution.X = std::max(readSigned(), 0);
        header.Resolution.Y = std::max(readSigned(), 0);
        header.ColorsUsed = in.ReadLongWord();
        in.Skip(4); // important colours
    }
    if (header.Width < 0 || !IsKnownKind(header.BitCount, header.Coding))
        Refuse();
    header.Masks = ReadMasks(in, header);
    // With bit fields, a 40-byte header ends at start + 52, after the masks, and the position
    // stands. A 108-byte header contains the masks, so the reader moves on to start + 108.
    in.Seek(std::max<uint64_t>(in.GetPosition(), start + header.Size));
    return header;
}

/// Leaves `in` at the rows. A file says where they begin; in a packed bitmap they follow the table.
TPalette ReadColorTable(TByteReader& in, const THeader& header, uint32_t pixelOffset) {
    const size_t entrySize = header.Size == CoreHeaderSize ? 3 : 4;
    const size_t usable = header.BitCount <= 8 ? size_t{1} << header.BitCount : 0;
    // The declared count sets how many bytes the table takes, even if the pixels can use fewer:
    // 256 declared at 4 bits skip 1024 bytes but fill 16 entries.
    const uint64_t declared = header.ColorsUsed != 0 ? header.ColorsUsed : usable;
    // A packed bitmap passes 0, which is always below the position here. A file offset that points
    // back into the header is likewise ignored in favour of the declared count.
    const bool hasOffset = pixelOffset >= in.GetPosition();
    TByteReader table(in.ReadBytes(hasOffset ? pixelOffset - in.GetPosition() : declared * entrySize));

    // Full size for the bit count, so that every index a pixel can hold has a colour, even if the
    // table is short.
    TPalette palette(usable, clBlack);
    for (size_t i = 0; i < usable && i < declared && table.Remaining() >= entrySize; ++i) {
        const TByteSpan entry = table.ReadBytes(entrySize);
        palette[i] = MakeColor(entry[2], entry[1], entry[0]);
    }
    return palette;
}

/// Takes one colour component out of a pixel of 16 or 32 bits and scales it to a byte.
class TBitField {
public:
    explicit TBitField(uint32_t mask) : Mask(mask) {
        const int lowest = mask != 0 ? std::countr_zero(mask) : 0;
        // Keeps at most the top 8 bits of the mask, so an index into Levels stays below 256.
        // 0x7C00 gives a shift of 10 and values up to 31; the ten bits of 0x3FF00000 give 22 and
        // values up to 255. An empty mask leaves only level 0.
        Shift = std::max(lowest, 32 - std::countl_zero(mask) - 8);
        const uint32_t largest = mask >> Shift;
        // Rounds to the nearest level: 16 of 31 becomes (4080 + 15) / 31 = 132.
        for (uint32_t value = 1; value <= largest; ++value)
            Levels[value] = static_cast<uint8_t>((value * 255 + largest / 2) / largest);
    }

    uint8_t operator()(uint32_t pixel) const { return Levels[(pixel & Mask) >> Shift]; }

private:
    uint32_t Mask;
    int Shift;
    std::array<uint8_t, 256> Levels{};
};

// `index` counts rows as they are stored. For a bottom-up picture of 10 rows, index 0 is row 9.
TWritableSpan StoredRow(TBitmap& bitmap, const THeader& header, int index) {
    return bitmap.WritableScanLine(header.Height < 0 ? index : bitmap.GetHeight() - 1 - index);
}

TBitmap DecodeRows(TByteReader& in, const THeader& header, const TPalette& palette) {
    const bool hasFields = header.BitCount == 16 || header.BitCount == 32;
    const TPixelFormat format = hasFields ? pf24bit : static_cast<TPixelFormat>(header.BitCount);
    // Not 0, since Decode has already returned for an empty picture; otherwise height - 1 below
    // would wrap.
    const uint64_t height = std::abs(header.Height);
    const uint64_t stride = PaddedRowSize(header.Width, header.BitCount);
    // Dividing avoids a product of sizes taken from the data. If rows of 9 bytes are padded to 12,
    // two rows pass with 21 bytes left, as (21 - 9) / 12 = 1, but not with 20.
    const uint64_t rowSize = PackedRowSize(header.Width, header.BitCount);
    // Some writers leave out the padding of the last row.
    if (rowSize > in.Remaining() || height - 1 > (in.Remaining() - rowSize) / stride)
        Refuse();

    TBitmap bitmap(format, header.Width, height, palette);
    const std::array fields{TBitField(header.Masks[0]), TBitField(header.Masks[1]), TBitField(header.Masks[2])};
    for (int index = 0; index < bitmap.GetHeight(); ++index) {
        // Each row gets its own reader, so whatever padding it leaves unread is passed over; for
        // the last row it may be missing.
        TByteReader source(in.ReadUpTo(stride));
        const TWritableSpan row = StoredRow(bitmap, header, index);
        if (!hasFields) {
            std::ranges::copy(source.ReadBytes(row.size()), row.begin());
            continue;
        }
        // Each pixel writes three bytes, so the row must hold a multiple of three for the loop to
        // meet its end.
        for (auto out = row.begin(); out != row.end();) {
            const uint32_t pixel = header.BitCount == 16 ? source.ReadWord() : source.ReadLongWord();
            for (const TBitField& field : fields)
                *out++ = field(pixel);
        }
    }
    return bitmap;
}

/// Calls `put(x, row, count, values)` for each run; `values` holds the run's packed pixels and repeats if it is
/// shorter. Raises EReadError if the data end before the picture does.
template <class Put>
void WalkRuns(TByteReader in, const THeader& header, Put put) {
    // The meanings of the second byte when the first is 0; from 3 upwards it counts literal pixels
    // instead.
    enum : uint8_t { EndOfRow, EndOfBitmap, Delta };
    const int64_t height = std::abs(header.Height);
    int64_t x = 0;
    int64_t row = 0;
    // A full last row ends the walk, so the closing code may be missing. Earlier rows need their
    // end-of-row code, and x may run past the width until it comes. `put` never gets a row outside
    // the picture.
    while (row < height && (row < height - 1 || x < header.Width)) {
        const TByteSpan code = in.ReadBytes(2);
        if (code[0] > 0) {
            put(x, row, code[0], code.last(1));
            x += code[0];
        } else if (code[1] == EndOfRow) {
            x = 0;
            ++row;
        } else if (code[1] == EndOfBitmap) {
            return;
        } else if (code[1] == Delta) {
            x += in.ReadByte();
            row += in.ReadByte();
        } else {
            const TByteSpan values = in.ReadBytes(PackedRowSize(code[1], header.BitCount));
            // Literal runs are padded to an even length: five 4-bit pixels take 3 bytes and one of
            // padding, which may be absent at the end of the data.
            in.ReadUpTo(values.size() % 2);
            put(x, row, code[1], values);
            x += code[1];
        }
    }
}

/// Pixels that the runs pass over keep index 0, and those beyond the edge are dropped.
TBitmap DecodeRuns(const TByteReader& in, const THeader& header, const TPalette& palette) {
    // A dry run refuses damaged data before anything is allocated.
    WalkRuns(in, header, [](auto...) {});

    const int bits = header.BitCount;
    TBitmap bitmap(static_cast<TPixelFormat>(bits), header.Width, std::abs(header.Height), palette);
    WalkRuns(in, header, [&](int64_t x, int64_t index, int count, TByteSpan values) {
        const TWritableSpan row = StoredRow(bitmap, header, static_cast<int>(index));
        // A repeated RLE4 byte holds two pixels, so the period is 2 and they alternate. Literal
        // values hold at least `count` pixels and do not repeat.
        const size_t period = values.size() * 8 / bits;
        for (int i = 0; i < count && x + i < header.Width; ++i)
            SetPackedPixel(row, static_cast<size_t>(x + i), bits, GetPackedPixel(values, i % period, bits));
    });
    return bitmap;
}

TDecodedDIB Decode(TByteSpan data, bool isFile) try {
    TByteReader in(data);
    uint32_t pixelOffset = 0;
    if (isFile) {
        if (!in.Accept("BM"))
            Refuse();
        in.Skip(8); // file size, reserved
        pixelOffset = in.ReadLongWord();
    }
    const THeader header = ReadHeader(in);
    const TPalette palette = ReadColorTable(in, header, pixelOffset);
    // Tested after the header and table are read, so that damage there is refused even in an empty
    // picture.
    if (header.Width == 0 || header.Height == 0)
        return {};
    const bool hasRuns = header.Coding == TCoding::RLE4 || header.Coding == TCoding::RLE8;
    return {hasRuns ? DecodeRuns(in, header, palette) : DecodeRows(in, header, palette), header.Resolution};
} catch (const EReadError&) {
    Refuse();
}

} // namespace

TDecodedDIB DecodeBMP(TByteSpan file) {
    return Decode(file, true);
}

TDecodedDIB DecodePackedDIB(TByteSpan block) {
    return Decode(block, false);
}

} // namespace folvanex
