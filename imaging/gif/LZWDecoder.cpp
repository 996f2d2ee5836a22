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

/// Every string in the table has been decoded before, so an entry only points at it among the pixels.
class TLZWDecoder {
public:
    TLZWDecoder(TByteSpan data, int minimumCodeSize, TWritableSpan pixels)
        : Bits(data), Codes(minimumCodeSize), Pixels(pixels),
          Table(std::min<size_t>(Codes.FirstFree + pixels.size(), MaxGIFCodes)) {
        for (int code = 0; code < Codes.Clear; ++code)
            Table[code] = {&SinglePixels[code % MaxGIFColors], 1, 0};
        ClearTable();
    }

    /// Returns the number of pixels decoded. Those behind them are left undefined.
    size_t Decode() {
        while (Position < Pixels.size() && !IsExhausted()) {
            const auto code = static_cast<int>(Bits.Read(Width));
            if (code == Codes.End)
                return Position;
            if (code == Codes.Clear)
                ClearTable();
            else
                DecodeString(code);
        }
        RanDry = Position < Pixels.size();
        return Position;
    }

    /// Whether the data ended before both the last pixel and the end code.
    bool RanDry = false;

private:
    /// Damaged data can build on a code that is not defined yet. Such a string is nowhere among the pixels: its Length
    /// is 0, and Start points at its last pixel only.
    struct TEntry {
        const uint8_t* Start = nullptr;
        uint16_t Length = 0;
        uint16_t Prefix = 0;
    };

    static constexpr int NoCode = -1;

    bool IsExhausted() const { return Bits.BitsLeft() < Width; }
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

    TBitReader<TBitOrder::LeastSignificantFirst> Bits;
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

struct TCodeStream {
    TBytes Data;
    bool HasTerminator = false;
};

TCodeStream JoinSubBlocks(const TGIFSubImage& frame, TByteReader& in) {
    TCodeStream stream;
    stream.Data.reserve(std::min(in.Remaining(), 2 * frame.GetPixels().size()));
    while (!in.AtEnd() && !stream.HasTerminator) {
        const size_t size = in.ReadByte();
        const TByteSpan block = in.ReadUpTo(size);
        if (block.size() < size)
            frame.Warning(PrematureEndMessage);
        stream.Data.insert(stream.Data.end(), block.begin(), block.end());
        stream.HasTerminator = size == 0;
    }
    return stream;
}

/// Returns the number of pixels that the data reach, in the order in which they are stored.
size_t DecodeStoredRows(TGIFSubImage& frame, TByteReader& in) {
    const int minimumCodeSize = ReadByte(in);
    if (minimumCodeSize >= MaxGIFCodeWidth)
        RaiseGIFError(InvalidDataMessage);
    frame.AllocatePixels();
    const TCodeStream stream = JoinSubBlocks(frame, in);
    TLZWDecoder decoder(stream.Data, minimumCodeSize, frame.GetPixels());
    const size_t count = decoder.Decode();
    if (decoder.RanDry && stream.HasTerminator)
        frame.Warning("Decoder bit buffer under-run");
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
