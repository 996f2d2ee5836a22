#include "imaging/gif/LZWDecoder.h"

#include "imaging/gif/Blocks.h"
#include "imaging/gif/LZW.h"
#include "platform/BitReader.h"

namespace folvanex {
namespace {

/// A string of up to this many pixels is copied with one move of fixed size, which may take more than it needs.
constexpr size_t ShortString = 16;

/// Where the codes of single pixels find their strings.
constexpr auto SinglePixels = [] {
    std::array<uint8_t, MaxGIFColors + ShortString> pixels{};
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>(i);
    return pixels;
}();

constexpr int NoCode = -1;

/// Reads the codes in a frame's data sub-blocks, across whose boundaries they may lie.
class TCodeReader {
public:
    TCodeReader(const TGIFSubImage& frame, TByteReader& in) : Frame(frame), In(in) {}

    /// NoCode at the end of the data.
    int ReadCode(int width) {
        while (Bits.BitsLeft() < width) {
            if (!Refill())
                return NoCode;
        }
        return static_cast<int>(Bits.Read(width));
    }

    void SkipRest() {
        while (!NextSubBlock().empty()) {
        }
    }

private:
    using TBits = TBitReader<TBitOrder::LeastSignificantFirst>;
    /// Enough for the beginning of any code.
    static constexpr size_t CarriedBytes = 2;

    /// Empty at the end of the data.
    TByteSpan NextSubBlock() {
        if (HasTerminator || In.AtEnd())
            return {};
        const size_t size = In.ReadByte();
        const TByteSpan block = In.ReadUpTo(size);
        if (block.size() < size)
            Frame.Warning(PrematureEndMessage);
        HasTerminator = size == 0;
        return block;
    }

    bool Refill() {
        const TByteSpan block = NextSubBlock();
        if (HasTerminator)
            Frame.Warning("Decoder bit buffer under-run");
        const auto unread = static_cast<int>(Bits.BitsLeft());
        std::memmove(Buffer.data(), &Buffer[BlockSize], CarriedBytes);
        std::copy(block.begin(), block.end(), Buffer.begin() + CarriedBytes);
        BlockSize = block.size();
        Bits = TBits(TByteSpan(Buffer).first(CarriedBytes + BlockSize));
        Bits.Skip(int{8 * CarriedBytes} - unread);
        return !block.empty();
    }

    const TGIFSubImage& Frame;
    TByteReader& In;
    /// The end of the previous sub-block, then the current one.
    std::array<uint8_t, CarriedBytes + MaxSubBlockSize> Buffer{};
    size_t BlockSize = 0;
    TBits Bits{TByteSpan()};
    bool HasTerminator = false;
};

/// Every string in the table has been decoded before, so an entry only points at it among the pixels.
class TLZWDecoder {
public:
    TLZWDecoder(int minimumCodeSize, TWritableSpan pixels)
        : Codes(minimumCodeSize), Pixels(pixels),
          Table(std::min<size_t>(Codes.FirstFree + pixels.size(), MaxGIFCodes)) {
        for (int code = 0; code < Codes.Clear; ++code)
            Table[code] = {&SinglePixels[code % MaxGIFColors], 1, 0};
        ClearTable();
    }

    /// Returns the number of pixels decoded. Those behind them are left undefined.
    size_t Decode(TCodeReader& reader) {
        while (Position < Pixels.size()) {
            const int code = reader.ReadCode(Width);
            if (code == NoCode || code == Codes.End)
                break;
            if (code == Codes.Clear)
                ClearTable();
            else
                DecodeString(code);
        }
        return Position;
    }

private:
    /// Damaged data can build on a code that is not defined yet. Such a string is nowhere among the pixels: its Length
    /// is 0, and Start points at its last pixel only.
    struct TEntry {
        const uint8_t* Start = nullptr;
        uint16_t Length = 0;
        uint16_t Prefix = 0;
    };

    uint16_t LengthOf(int code) const { return code < NextCode ? Table[code].Length : 0; }

    void ClearTable() {
        Width = Codes.StartWidth;
        NextCode = Codes.FirstFree;
        Previous = NoCode;
    }

    void DecodeString(int code) {
        const size_t start = Position;
        if (Previous == NoCode) {
            Put(static_cast<uint8_t>(code));
        } else {
            // A code that is not in the table yet stands for the previous string and its own first pixel.
            const bool isKnown = code < NextCode;
            PutString(isKnown ? code : Previous);
            if (!isKnown)
                Put(Pixels[PreviousStart]);
            AddEntry(start);
        }
        Previous = code;
        PreviousStart = start;
    }

    /// Enters the previous string followed by the pixel at `next`.
    void AddEntry(size_t next) {
        if (NextCode == MaxGIFCodes)
            return;
        const int length = LengthOf(Previous);
        Table[NextCode++] = {&Pixels[length != 0 ? PreviousStart : next],
                             static_cast<uint16_t>(length != 0 ? length + 1 : 0), static_cast<uint16_t>(Previous)};
        if (NextCode >= 1 << Width && Width < MaxGIFCodeWidth)
            ++Width;
    }

    void Put(uint8_t pixel) {
        if (Position < Pixels.size())
            Pixels[Position++] = pixel;
    }

    void PutString(int code) {
        if (LengthOf(code) != 0) [[likely]]
            Copy(Table[code]);
        else
            FollowPrefixes(code);
    }

    void Copy(const TEntry& entry) {
        const size_t room = Pixels.size() - Position;
        const size_t length = std::min<size_t>(entry.Length, room);
        if (length <= ShortString && room >= ShortString) [[likely]]
            std::memmove(&Pixels[Position], entry.Start, ShortString);
        else
            std::memmove(&Pixels[Position], entry.Start, length);
        Position += length;
    }

    /// Puts a string together from its end. An undefined code counts as two pixels of value 0.
    void FollowPrefixes(int code) {
        TBytes tail;
        while (LengthOf(code) == 0) {
            const TEntry entry = code < NextCode ? Table[code] : TEntry{SinglePixels.data()};
            if (entry.Prefix == code)
                RaiseGIFError("Circular decoder table entry");
            if (tail.size() == MaxGIFCodes)
                RaiseGIFError(InvalidDataMessage);
            tail.push_back(*entry.Start);
            code = entry.Prefix;
        }
        Copy(Table[code]);
        std::for_each(tail.rbegin(), tail.rend(), [this](uint8_t pixel) { Put(pixel); });
    }

    const TGIFCodes Codes;
    const TWritableSpan Pixels;
    /// Each new entry takes a pixel at least, so a small frame needs only a small table.
    std::vector<TEntry> Table;
    size_t Position = 0;
    int Width = 0;
    int NextCode = 0;
    int Previous = NoCode;
    size_t PreviousStart = 0;
};

/// Returns the number of pixels that the data reach, in the order in which they are stored.
size_t DecodeStoredRows(TGIFSubImage& frame, TByteReader& in) {
    const int minimumCodeSize = ReadByte(in);
    if (minimumCodeSize >= MaxGIFCodeWidth)
        RaiseGIFError(InvalidDataMessage);
    frame.AllocatePixels();
    TCodeReader reader(frame, in);
    const size_t count = TLZWDecoder(minimumCodeSize, frame.GetPixels()).Decode(reader);
    reader.SkipRest();
    return count;
}

void Deinterlace(TGIFSubImage& frame) {
    std::vector<int> places = StoredRowOrder(frame.GetHeight(), true);
    for (int y = 0; y < frame.GetHeight(); ++y) {
        while (places[y] != y) {
            const int place = places[y];
            std::ranges::swap_ranges(frame.PixelRow(y), frame.PixelRow(place));
            std::swap(places[y], places[place]);
        }
    }
}

} // namespace

void DecodeGIFLZW(TGIFSubImage& frame, TByteReader& in) {
    const size_t count = DecodeStoredRows(frame, in);
    const TWritableSpan rest = frame.GetPixels().subspan(count);
    std::fill(rest.begin(), rest.end(), frame.TransparentIndex().value_or(0));
    if (frame.Interlaced() && count > 0)
        Deinterlace(frame);
}

} // namespace folvanex
