/*
 * Loads a PCX picture into a bitmap. The header is read first and selects an entry of Kinds by its
 * bits and planes; the size is then checked against the encoded bytes, and the entry's decoder
 * fills the bitmap row by row through ReadPCXRuns. The decoders do not check the line size
 * themselves, so CheckSize has to run before them. Failures reach the caller as EInvalidGraphic,
 * with one message for a bad header and another for bad pixels.
 */
#include "imaging/PCXImage_7.h"

#include "imaging/common/RGBTriples.h"
#include "imaging/common/Rows.h"
#include "imaging/pcx/Runs.h"

#include <array>

namespace folvanex {
namespace {

constexpr uint8_t LatestVersion = 5;
constexpr uint8_t RunLengthEncoding = 1;
constexpr size_t TrailingMapSize = 256 * 3;
/// The byte before the trailing map, which well-formed files set to 12. We do not check it.
constexpr size_t TrailingMarkerSize = 1;

[[noreturn]] void RefuseHeader() {
    throw EInvalidGraphic("Invalid PCX File");
}

[[noreturn]] void RefusePixels() {
    throw EInvalidGraphic("Error reading PCX file.");
}

// One plane of 8 bits is the one layout whose colours stand at the end of the file. Three planes
// of 8 bits hold the colours themselves.
bool HasTrailingMap(const TPCXHeader& header) {
    return header.BitsPerPixel == 8 && header.NPlanes == 1;
}

TPalette ReadTrailingMap(TByteSpan file) {
    // A file too short to hold a map gets 256 black entries, so the palette has its full size
    // either way.
    return file.size() >= TrailingMapSize ? FromRGBTriples(file.last(TrailingMapSize)) : TPalette(256, clBlack);
}

TPCXHeader ReadHeader(TByteSpan file) {
    // At least one byte has to follow the header. EncodedPixels relies on this when it cuts the
    // header off.
    if (file.size() <= TPCXHeader::Size)
        RefuseHeader();
    TByteReader in(file);
    TPCXHeader header;
    // The fields are listed in the order in which the file stores them, so these lists must not be
    // sorted or regrouped.
    for (uint8_t* field : {&header.Manufacturer, &header.Version, &header.Encoding, &header.BitsPerPixel})
        *field = in.ReadByte();
    for (uint16_t* field : {&header.XMin, &header.YMin, &header.XMax, &header.YMax, &header.HDpi, &header.VDpi})
        *field = in.ReadWord();
    const TByteSpan colorMap = in.ReadBytes(TPCXHeader::ColorMapSize);
    in.Skip(1); // reserved
    header.NPlanes = in.ReadByte();
    header.BytesPerLine = in.ReadWord();
    header.PaletteInfo = in.ReadWord();
    // XMax and YMax belong to the picture, so equal limits mean a width or height of 1 and are
    // allowed.
    if (header.Version > LatestVersion || header.Encoding != RunLengthEncoding || header.BitsPerPixel > 8 ||
        header.XMax < header.XMin || header.YMax < header.YMin)
        RefuseHeader();

    if (header.BitsPerPixel == 1)
        header.Colours = FromRGBTriples(colorMap);
    else if (HasTrailingMap(header))
        header.Colours = ReadTrailingMap(file);
    return header;
}

/// Each header colour counts as black or white, whichever is nearer. Many writers leave the two alike, and mean a set
/// bit to be white.
void DecodeMono(TByteReader& in, const TPCXHeader& header, TBitmap& bitmap) {
    const TPalette blackAndWhite{clBlack, clWhite};
    // Index 0 is black and 1 is white, so this holds only if the first colour is nearer to white
    // and the second nearer to black. Two like colours give equal indexes and no inversion.
    const bool invert =
        NearestColorIndex(blackAndWhite, header.Colours[0]) > NearestColorIndex(blackAndWhite, header.Colours[1]);
    bitmap.SetPalette(blackAndWhite);
    TBytes line(header.BytesPerLine);
    for (int y = 0; y < bitmap.GetHeight(); ++y) {
        ReadPCXRuns(in, line);
        CopyBilevelRow(line, bitmap.WritableScanLine(y), header.Width(), invert);
    }
}

/// A colour that the map lists twice always gets its first index.
void DecodePlanar16(TByteReader& in, const TPCXHeader& header, TBitmap& bitmap) {
    // If entries 3 and 9 hold the same colour, a pixel of 9 is stored as 3.
    std::array<uint8_t, 16> firstIndex{};
    for (size_t i = 0; i < firstIndex.size(); ++i)
        firstIndex[i] = NearestColorIndex(header.Colours, header.Colours[i]);

    // Kinds brings only pictures of four planes here, so an index stays below 16 and within
    // firstIndex.
    std::vector<TBytes> planes(header.NPlanes, TBytes(header.BytesPerLine));
    for (int y = 0; y < bitmap.GetHeight(); ++y) {
        for (TBytes& plane : planes)
            ReadPCXRuns(in, plane);
        const TWritableSpan row = bitmap.WritableScanLine(y);
        for (size_t x = 0; x < header.Width(); ++x) {
            // Each plane gives one bit of the colour index, the first plane the lowest.
            int index = 0;
            // Bits 1, 0, 1, 0 from planes 0 to 3 give index 1 + 4 = 5.
            for (size_t plane = 0; plane < planes.size(); ++plane)
                index |= GetPackedPixel(planes[plane], x, 1) << plane;
            SetPackedPixel(row, x, BitsPerPixelOf(pf4bit), firstIndex[index]);
        }
    }
}

void Decode256(TByteReader& in, const TPCXHeader& header, TBitmap& bitmap) {
    TBytes line(header.BytesPerLine);
    for (int y = 0; y < bitmap.GetHeight(); ++y) {
        ReadPCXRuns(in, line);
        // A line may be longer than the picture is wide; the padding bytes are read but not
        // copied.
        std::copy_n(line.begin(), header.Width(), bitmap.WritableScanLine(y).begin());
    }
}

/// Here a run may carry on from one plane into the next.
void DecodeRGB(TByteReader& in, const TPCXHeader& header, TBitmap& bitmap) {
    // The planes of a row share one buffer, because ReadPCXRuns drops what is left of a run at the
    // end of its span. A buffer for each plane would lose the part that belongs to the next one.
    TBytes planes(ColorPlaneCount * header.BytesPerLine);
    for (int y = 0; y < bitmap.GetHeight(); ++y) {
        ReadPCXRuns(in, planes);
        for (int plane = 0; plane < ColorPlaneCount; ++plane)
            SetColorPlane(bitmap.WritableScanLine(y), plane, TByteSpan(planes).subspan(plane * header.BytesPerLine));
    }
}

// Ties a layout of bits and planes to the bitmap format it is decoded into and the function that
// does it. A new layout needs an entry here, and its decoder may count on CheckSize having passed.
struct TKind {
    uint8_t BitsPerPixel;
    uint8_t NPlanes;
    TPixelFormat Format;
    void (*Decode)(TByteReader&, const TPCXHeader&, TBitmap&);
};

constexpr TKind Kinds[] = {
    {1, 1, pf1bit, DecodeMono},
    {1, 4, pf4bit, DecodePlanar16},
    {8, 1, pf8bit, Decode256},
    {8, 3, pf24bit, DecodeRGB},
};

// A pair that is not in the table, such as 2 bits in 1 plane, is refused as bad pixels.
const TKind& KindOf(const TPCXHeader& header) {
    for (const TKind& kind : Kinds) {
        if (kind.BitsPerPixel == header.BitsPerPixel && kind.NPlanes == header.NPlanes)
            return kind;
    }
    RefusePixels();
}

/// The encoded pixels end where the marker and the map begin. Pixels that would reach into them mean that the file
/// ended early, and its map is made of pixels.
TByteSpan EncodedPixels(TByteSpan file, const TPCXHeader& header) {
    const TByteSpan data = file.subspan(TPCXHeader::Size);
    if (!HasTrailingMap(header))
        return data;
    // The min keeps the subtraction from wrapping. With 500 bytes behind the header, 500 -
    // min(500, 769) leaves an empty span, which CheckSize then refuses.
    return data.first(data.size() - std::min(data.size(), TrailingMarkerSize + TrailingMapSize));
}

// Runs before the bitmap is created, so that a small file cannot claim a huge picture. Two encoded
// bytes give at most 63 decoded ones: 100 encoded bytes can fill 3150, and a header that asks for
// more is refused.
void CheckSize(const TPCXHeader& header, TPixelFormat format, uint64_t encodedSize) {
    try {
        TBitmap::CheckSize(format, header.Width(), header.Height());
    } catch (const EOutOfMemory&) {
        RefuseHeader();
    }
    // The product is made in 64 bits, as 65535 bytes in 4 planes and 65536 rows do not fit in 32.
    const uint64_t decodedSize = uint64_t{header.BytesPerLine} * header.NPlanes * header.Height();
    if (header.BytesPerLine < PackedRowSize(header.Width(), header.BitsPerPixel) ||
        2 * decodedSize > encodedSize * MaxPCXRun)
        RefusePixels();
}

} // namespace

void TPCXImage::LoadFromStream(TStream& stream) {
    stream.SetPosition(0);
    const TStreamContents file(stream);
    Header = ReadHeader(file.Bytes());
    const TKind& kind = KindOf(Header);
    TByteReader in(EncodedPixels(file.Bytes(), Header));
    CheckSize(Header, kind.Format, in.Remaining());

    Bitmap = TBMPImage(kind.Format, Header.Width(), Header.Height(), Header.Colours);
    // CheckSize assumes the best possible packing, so data that pass it can still end too early.
    // The decoder then meets EReadError.
    try {
        kind.Decode(in, Header, Bitmap);
    } catch (const EReadError&) {
        RefusePixels();
    }
    Bitmap.SetXPelsPerMeter(DpiToPelsPerMeter(Header.HDpi));
    Bitmap.SetYPelsPerMeter(DpiToPelsPerMeter(Header.VDpi));
}

} // namespace folvanex
