#include "imaging/tiff/FaxDecoder.h"

#include "imaging/tiff/Corruption.h"
#include "imaging/tiff/FaxCodes.h"
#include "platform/BitReader.h"
#include "platform/PixelFormat.h"

#include <algorithm>
#include <array>

namespace folvanex {
namespace {

/// What each pattern of the next `Width` bits begins with.
template <int Width>
struct TCodeTable {
    struct TMeaning {
        int16_t Value = 0;
        /// 0 if the pattern begins with no code.
        int16_t Length = 0;
    };

    constexpr void Add(TFaxCode code, int value) {
        const int spare = Width - code.Length;
        std::fill_n(Meanings.begin() + (code.Bits << spare), 1 << spare, TMeaning{int16_t(value), code.Length});
    }

    std::array<TMeaning, 1 << Width> Meanings{};
};

template <int Width>
constexpr TCodeTable<Width> MakeRunTable(TFaxCode TRunCodes::*color) {
    TCodeTable<Width> table;
    for (const TRunCodes& codes : RunCodes)
        table.Add(codes.*color, codes.Run);
    return table;
}

constexpr auto WhiteRuns = MakeRunTable<12>(&TRunCodes::White);
constexpr auto BlackRuns = MakeRunTable<13>(&TRunCodes::Black);

// A vertical mode's value is its offset.
constexpr int PassMode = MaxVerticalOffset + 1;
constexpr int HorizontalMode = MaxVerticalOffset + 2;

constexpr auto Modes = [] {
    TCodeTable<7> table;
    table.Add(PassCode, PassMode);
    table.Add(HorizontalCode, HorizontalMode);
    for (int offset = -MaxVerticalOffset; offset <= MaxVerticalOffset; ++offset)
        table.Add(VerticalCodes[offset + MaxVerticalOffset], offset);
    return table;
}();

/// Reads rows as lists of changes and paints them. Its Read functions raise ECorruptStrip.
class TFaxDecoder {
public:
    TFaxDecoder(TWritableSpan rows, TByteSpan strip, uint32_t width)
        : Bits(strip), Rows(rows), Width(CheckedFaxWidth(width)), Words(Width / 32 + 2) {}

    void ReadModifiedHuffman() {
        for (; !Rows.empty(); Bits.AlignToByte()) {
            // Some writers let the last run cover the row's padding.
            ReadRuns((Width + 7) / 8 * 8);
            PaintRow();
            Changes.clear();
        }
    }

    void ReadGroup3() try {
        for (; !Rows.empty(); Changes.clear()) {
            SkipEndOfLine();
            ReadRuns(Width);
            PaintRow();
        }
    } catch (const ECorruptStrip&) {
        if (IsBlack())
            Changes.pop_back();
        PaintRow();
        std::ranges::fill(Rows, 0);
    }

    void ReadGroup4() {
        for (TReferenceLine reference(Width); !Rows.empty(); reference.Advance(Changes)) {
            for (int32_t a0 = -1; a0 < Width;)
                a0 = ReadMode(a0, reference);
            Expect(Bits.BitsLeft() >= 0);
            PaintRow();
        }
    }

private:
    static void Expect(bool holds) {
        if (!holds)
            throw ECorruptStrip();
    }

    bool IsBlack() const { return Changes.size() % 2 == 1; }

    /// A run of no length cancels the change before it.
    void AddChange(int32_t position) {
        if (!Changes.empty() && Changes.back() == position)
            Changes.pop_back();
        else
            Changes.push_back(position);
    }

    template <int CodeWidth>
    int ReadCode(const TCodeTable<CodeWidth>& table) {
        const auto meaning = table.Meanings[Bits.Peek(CodeWidth)];
        Expect(meaning.Length != 0);
        Bits.Skip(meaning.Length);
        return meaning.Value;
    }

    /// Reads a run of the current colour from `start`, and returns its end.
    int32_t ReadRun(int32_t start, int32_t limit) {
        int32_t end = start;
        for (int length = MakeUpUnit; length >= MakeUpUnit;) {
            length = IsBlack() ? ReadCode(BlackRuns) : ReadCode(WhiteRuns);
            end += length;
            Expect(end <= limit && Bits.BitsLeft() >= 0);
        }
        AddChange(end);
        return end;
    }

    void ReadRuns(int32_t limit) {
        for (int32_t column = 0; column < Width;)
            column = ReadRun(column, limit);
    }

    /// No code of a run begins with as many zeros. Fill bits may stand in front.
    void SkipEndOfLine() {
        if (Bits.Peek(EndOfLineCode.Length - 1) != 0)
            return;
        while (Bits.Read(1) == 0)
            Expect(Bits.BitsLeft() > 0);
    }

    /// Returns the new a0.
    int32_t ReadMode(int32_t a0, TReferenceLine& reference) {
        const int mode = ReadCode(Modes);
        const int32_t b1 = reference.FindB1(a0, IsBlack());
        if (mode == PassMode)
            return std::min(reference.B2(), Width - 1);
        const int32_t start = std::max(a0, 0);
        if (mode == HorizontalMode)
            return ReadRun(ReadRun(start, Width), Width);
        const int32_t a1 = b1 + mode;
        Expect(a1 >= start && a1 <= Width);
        AddChange(a1);
        return a1;
    }

    /// Each change inverts the rest of its word, and each word then passes its last pixel's colour on to the next.
    void PaintRow() {
        while (!Changes.empty() && Changes.back() >= Width)
            Changes.pop_back();
        std::ranges::fill(Words, 0);
        for (const uint32_t position : Changes)
            Words[position / 32] ^= 0xFFFFFFFF >> position % 32;
        uint32_t carried = 0;
        for (uint32_t& word : Words) {
            const uint32_t pixels = word ^ carried;
            carried = 0 - (pixels & 1);
            word = __builtin_bswap32(pixels);
        }
        const auto size = static_cast<size_t>(PackedRowSize(Width, 1));
        std::memcpy(Rows.data(), Words.data(), size);
        Rows = Rows.subspan(size);
    }

    TBitReader<TBitOrder::MostSignificantFirst> Bits;
    /// Those still to be painted.
    TWritableSpan Rows;
    const int32_t Width;
    TChanges Changes;
    std::vector<uint32_t> Words;
};

} // namespace

void DecodeModifiedHuffman(TWritableSpan rows, TByteSpan strip, uint32_t width) {
    TFaxDecoder(rows, strip, width).ReadModifiedHuffman();
}

void DecodeGroup3(TWritableSpan rows, TByteSpan strip, uint32_t width) {
    TFaxDecoder(rows, strip, width).ReadGroup3();
}

void DecodeGroup4(TWritableSpan rows, TByteSpan strip, uint32_t width) {
    TFaxDecoder(rows, strip, width).ReadGroup4();
}

} // namespace folvanex
