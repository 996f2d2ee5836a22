/*
 * Loads the composite picture of a PSD file. One big-endian reader passes through header,
 * colour-mode data, resources, layers and pixels, so each section must be consumed in full before
 * the next is read. Mode, depth, channel count and compression then select a table entry that
 * gives the bitmap's format and the function that builds a row. Combinations without an entry are
 * refused before the bitmap is replaced.
 */
#include "imaging/PSDImage_7.h"

#include "imaging/common/CMYK.h"
#include "imaging/common/Rows.h"
#include "imaging/psd/Channel.h"
#include "imaging/psd/PSDFormat.h"

#include <array>
#include <tuple>

namespace folvanex {
namespace {

using TChannels = std::vector<TPSDChannel>;

// The 12 bytes of the preamble and 14 for the five fields behind it.
constexpr size_t HeaderSize = 26;
constexpr int MaxChannels = 24;

bool IsValid(const TPSDHeader& header) {
    const TPSDMode mode = header.Mode;
    // Multichannel and Lab pass this test although they cannot be decoded, so that KindOf can
    // refuse them with messages of their own.
    return header.Channels >= 1 && header.Channels <= MaxChannels && IsValidPSDSize(header.Columns, header.Rows) &&
           (header.Depth == 1 || header.Depth == 8 || header.Depth == 16) &&
           (mode <= TPSDMode::CMYK || (mode >= TPSDMode::Multichannel && mode <= TPSDMode::Lab));
}

TPSDHeader ReadHeader(TByteReader& in) {
    TPSDHeader header;
    if (in.Remaining() >= HeaderSize && in.Accept(PSDPreamble)) {
        header.Channels = in.ReadWord();
        header.Rows = in.ReadLongWord();
        header.Columns = in.ReadLongWord();
        header.Depth = in.ReadWord();
        header.Mode = TPSDMode{in.ReadWord()};
    }
    if (!IsValid(header))
        throw EInvalidGraphic("Invalid PSD File");
    return header;
}

TByteSpan ReadSection(TByteReader& in) {
    // The length is consumed along with the data, which leaves the reader at the next section even
    // if this one is empty.
    return in.ReadBytes(in.ReadLongWord());
}

/// Reads the colour-mode section's data, whatever length it gives itself.
TPalette ReadPalette(TByteReader in) {
    // `in` is a copy. The caller's reader still stands at the length and steps over the section
    // afterwards.
    in.Skip(4); // length
    const TByteSpan red = in.ReadBytes(PSDPaletteSize);
    const TByteSpan green = in.ReadBytes(PSDPaletteSize);
    const TByteSpan blue = in.ReadBytes(PSDPaletteSize);
    TPalette palette(PSDPaletteSize);
    for (size_t i = 0; i < palette.size(); ++i)
        palette[i] = MakeColor(red[i], green[i], blue[i]);
    return palette;
}

/// Rounds a 16.16 fixed-point number. It counts dots per inch whatever the two units behind it, which are for display.
int32_t ReadDpi(TByteReader& in) {
    const uint64_t fixedPoint = in.ReadLongWord();
    in.Skip(4);
    // 72.5 is stored as 0x00488000; adding a half gives 0x00490000, hence 73. In 64 bits the
    // addition cannot wrap.
    return static_cast<int32_t>((fixedPoint + 0x8000) >> 16);
}

/// Horizontal and vertical; both are 0 if there is no sound block.
std::pair<int32_t, int32_t> FindResolution(TByteSpan resources) try {
    // Searches for the block's first bytes instead of walking from block to block.
    const size_t start = AsText(resources).find(ResolutionBlockStart);
    if (start == std::string_view::npos)
        return {};
    TByteReader in(resources.subspan(start + ResolutionBlockStart.size()), TByteOrder::BigEndian);
    // The name is taken to end with its padding, so a block whose name needs none goes unrecognised.
    while (in.ReadBytes(2)[1] != 0) {
    }
    if (in.ReadLongWord() != ResolutionDataSize)
        return {};
    // The horizontal value comes first in the file, so it has to be read before the vertical one.
    const int32_t horizontal = ReadDpi(in);
    return {horizontal, ReadDpi(in)};
} catch (const EReadError&) {
    return {};
}

/// In the file a set bit is black.
void DecodeBitmapMode(TChannels& channels, size_t width, TWritableSpan row) {
    CopyBilevelRow(channels[0].NextRow(), row, width, true);
}

/// Grey levels, too, are indexes: into the ramp that a bitmap has by default.
void DecodeIndexed(TChannels& channels, size_t, TWritableSpan row) {
    std::ranges::copy(channels[0].NextRow(), row.begin());
}

void DecodeRGB(TChannels& channels, size_t, TWritableSpan row) {
    for (int plane = 0; plane < ColorPlaneCount; ++plane)
        SetColorPlane(row, plane, channels[plane].NextRow());
}

void DecodeCMYK(TChannels& channels, size_t width, TWritableSpan row) {
    // Every channel keeps its own row buffer, so these four rows stay valid side by side.
    const std::array inks{channels[0].NextRow(), channels[1].NextRow(), channels[2].NextRow(), channels[3].NextRow()};
    for (size_t x = 0; x < width; ++x)
        StoreBGR(row.subspan(3 * x), InvertedCMYKToRGB(inks[0][x], inks[1][x], inks[2][x], inks[3][x]));
}

// One combination that can be decoded. Channels beyond ChannelsUsed are tolerated up to
// ChannelsAllowed, but they are never opened.
struct TKind {
    TPSDMode Mode;
    int ChannelsUsed;
    int ChannelsAllowed;
    int Depth;
    /// Whether raw samples may also have 16 bits.
    bool AllowsWideSamples;
    TPixelFormat Format;
    void (*DecodeRow)(TChannels&, size_t width, TWritableSpan row);

    bool Fits(const TPSDHeader& header) const {
        // 16-bit samples are taken only when stored raw. A raw 16-bit RGB picture with 4 channels
        // fits the RGB entry, and its fourth channel is ignored.
        const bool isRawAndWide = header.Depth == 16 && header.Compression == TPSDCompression::Raw;
        return header.Mode == Mode && header.Channels >= ChannelsUsed && header.Channels <= ChannelsAllowed &&
               (header.Depth == Depth || (isRawAndWide && AllowsWideSamples));
    }
};

// No mode appears twice, so at most one entry fits and their order does not matter.
constexpr TKind Kinds[] = {
    {TPSDMode::Bitmap, 1, 1, 1, false, pf1bit, DecodeBitmapMode},
    {TPSDMode::Gray, 1, 2, 8, true, pf8bit, DecodeIndexed},
    {TPSDMode::Duotone, 1, 2, 8, true, pf8bit, DecodeIndexed},
    {TPSDMode::Indexed, 1, MaxChannels, 8, false, pf8bit, DecodeIndexed},
    {TPSDMode::RGB, 3, MaxChannels, 8, true, pf24bit, DecodeRGB},
    {TPSDMode::CMYK, 4, MaxChannels, 8, true, pf24bit, DecodeCMYK},
};

const TKind& KindOf(const TPSDHeader& header) {
    if (header.Compression > TPSDCompression::PackBits)
        throw EInvalidGraphic("Invalid data in PSD File");
    // Neither mode has a table entry, so without these tests both would end in the general message
    // below.
    if (header.Mode == TPSDMode::Multichannel)
        throw EInvalidGraphic("Multichannel mode in PSD file not supported");
    if (header.Mode == TPSDMode::Lab)
        throw EInvalidGraphic("Lab mode in PSD file not supported");
    for (const TKind& kind : Kinds) {
        if (kind.Fits(header))
            return kind;
    }
    throw EInvalidGraphic("Unsupported data format in PSD file");
}

void DecodeComposite(const TByteReader& in, const TPSDHeader& header, TBMPImage& bitmap) {
    const TKind& kind = KindOf(header);
    // Channel data that are too short are refused here, before a bitmap of up to 30000 by 30000
    // pixels is allocated.
    TChannels channels = TPSDChannel::Open(in, header, kind.ChannelsUsed);
    bitmap = TBMPImage(kind.Format, header.Columns, header.Rows, header.Palette);
    // Each call takes the next row from the channels, so the rows must be built once each, from
    // top to bottom.
    for (int y = 0; y < bitmap.GetHeight(); ++y)
        kind.DecodeRow(channels, header.Columns, bitmap.WritableScanLine(y));
}

} // namespace

void TPSDImage::LoadFromStream(TStream& stream) {
    // Loading starts at the beginning of the stream, wherever its position was.
    stream.SetPosition(0);
    const TStreamContents file(stream);
    TByteReader in(file.Bytes(), TByteOrder::BigEndian);
    // Replaces the whole header, so no palette is left from a picture loaded earlier.
    Header = ReadHeader(in);
    if (Header.Mode == TPSDMode::Indexed)
        Header.Palette = ReadPalette(in);
    ReadSection(in); // colour-mode data

    const TByteSpan resources = ReadSection(in);
    FileInfo.Clear();
    FileInfo.ReadResourceBlocks(resources);
    std::tie(HRes, VRes) = FindResolution(resources);

    ReadSection(in); // layers and masks
    // The compression code stands directly before the channel data, so the reader is now where
    // DecodeComposite needs it.
    Header.Compression = TPSDCompression{in.ReadWord()};
    DecodeComposite(in, Header, Bitmap);
    // Describes the file, not the bitmap, whose pixels are RGB by now.
    IsCMYK = Header.Mode == TPSDMode::CMYK;
}

} // namespace folvanex
