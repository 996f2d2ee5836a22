/*
 * Splits a PNG file into chunks and collects what they say in a TPNGFile, leaving the image data
 * compressed. ReadPNGChunks checks the signature and then passes one chunk after another to
 * HandleChunk until IEND. The handlers share the TPNGFile and build on what earlier chunks put
 * there: the colour type from IHDR decides how the others are read, and background and
 * transparency use the palette as it stands at that moment.
 */
#include "imaging/png/PNGChunks.h"

#include "imaging/common/RGBTriples.h"
#include "imaging/png/PNGFormat.h"
#include "platform/ByteReader.h"

namespace folvanex {
namespace {

/// The length, the type and the CRC.
constexpr size_t EmptyChunkSize = 12;

// Type and Data are views into the bytes of the file and own nothing, so those bytes must outlive
// the chunk.
struct TChunk {
    std::string_view Type;
    TByteSpan Data;

    /// A reader must understand a chunk whose type begins with a capital.
    bool IsCritical() const { return (Type[0] & 0x20) == 0; }
};

TChunk ReadChunk(TByteReader& in) {
    if (in.Remaining() < EmptyChunkSize)
        RefusePNG();
    const uint32_t length = in.ReadLongWord();
    // Braces evaluate their items from left to right, so the type is read before the data.
    // Arguments in parentheses would not promise that order.
    const TChunk chunk{AsText(in.ReadBytes(4)), in.ReadBytes(length)};
    // The CRC covers the type and the data, but not the length.
    if (in.Remaining() < 4 || in.ReadLongWord() != ChunkCRC(chunk.Type, chunk.Data))
        throw EInvalidGraphic("Invalid CRC in PNG image.");
    return chunk;
}

void ReadHeader(TByteReader& in, TPNGFile& file) {
    TPNGHeader& header = file.Info.Header;
    file.Width = in.ReadLongWord();
    file.Height = in.ReadLongWord();
    header.BitDepth = in.ReadByte();
    header.ColorType = TPNGColorType{in.ReadByte()};
    header.CompressionMethod = in.ReadByte();
    header.FilterMethod = in.ReadByte();
    header.InterlaceMethod = in.ReadByte();
    header.PixelKind = PixelKindOf(header.ColorType, header.BitDepth);
    if (header.InterlaceMethod > 1)
        RefusePNG();

    // Pictures without a palette of their own get a ramp of greys, so that a grey sample can be
    // looked up like a palette index. ReadColor and ReadGrayKey rely on it.
    if (header.ColorType != TPNGColorType::Palette)
        std::ranges::copy(GrayRamp(PaletteSizeOf(PixelFormatOf(header))), file.Palette.begin());
    if (HasAlphaChannel(header.ColorType))
        file.Info.Alpha.Kind = TAlphaKind::Mask;
}

// In a picture of another colour type, PLTE is only a suggestion. It is passed over, as it would
// overwrite the grey ramp.
void ReadPalette(TByteSpan data, TPNGFile& file) {
    if (file.Info.Header.ColorType != TPNGColorType::Palette)
        return;
    // The data must be whole triples and fit the palette. Fewer colours are fine and leave the
    // remaining entries as they were.
    if (data.size() % 3 != 0 || data.size() > 3 * file.Palette.size())
        RefusePNG();
    std::ranges::copy(FromRGBTriples(data), file.Palette.begin());
}

/// Reads a sample that is stored in 16 bits whatever its depth, and returns the value that such a pixel gets.
uint8_t ReadSample(TByteReader& in, const TPNGHeader& header) {
    const uint16_t sample = in.ReadWord();
    // A 16-bit sample keeps its high byte, so 0x1234 becomes 0x12.
    return static_cast<uint8_t>(header.BitDepth == 16 ? sample >> 8 : sample * SampleScaleOf(header));
}

// Takes the reader by value, so the caller's position does not move.
TColor ReadColor(TByteReader in, const TPNGFile& file) {
    const TPNGHeader& header = file.Info.Header;
    if (header.ColorType == TPNGColorType::Palette)
        return file.Palette[in.ReadByte()];
    const uint8_t first = ReadSample(in, header);
    if (ColorSamplesOf(header.ColorType) == 1)
        return file.Palette[first];
    // Green is read in a statement of its own because the order in which arguments are evaluated
    // is not fixed. Two reads within the call could swap green and blue.
    const uint8_t green = ReadSample(in, header);
    return MakeColor(first, green, ReadSample(in, header));
}

void ReadBackground(const TByteReader& in, TPNGFile& file) {
    const TPNGColorType colorType = file.Info.Header.ColorType;
    // A palette index takes one byte, a grey sample two and an RGB colour six. A chunk of another
    // size is ignored, since the picture can be shown without it.
    const size_t size = colorType == TPNGColorType::Palette ? 1 : 2 * ColorSamplesOf(colorType);
    if (in.GetSize() != size)
        return;
    file.Info.HasBackground = true;
    file.Info.Background = ReadColor(in, file);
}

void ReadPaletteAlphas(TByteSpan data, TPNGFile& file) {
    TAlpha& alpha = file.Info.Alpha;
    for (size_t i = 0; i < data.size(); ++i)
        alpha.SetPaletteAlpha(static_cast<uint8_t>(i), data[i]);
    alpha.TrnsCount = static_cast<uint16_t>(data.size());
    alpha.PaletteColors = file.Palette;
    alpha.ResolvePaletteAlpha();
}

// Many 16-bit colours share their high bytes with a key, so only a mask can tell them apart in the decoded picture.

void ReadGrayKey(TByteReader& in, TPNGFile& file) {
    TAlpha& alpha = file.Info.Alpha;
    // The key is read twice: here as stored, and below as the value that a decoded pixel gets.
    alpha.KeyGrey = in.At(0).ReadWord();
    if (file.Info.Header.BitDepth == 16) {
        alpha.Kind = TAlphaKind::Mask;
        return;
    }
    alpha.PaletteColors = file.Palette;
    alpha.SetTransparentIndex(ReadSample(in, file.Info.Header));
}

void ReadColorKey(TByteReader& in, TPNGFile& file) {
    TAlpha& alpha = file.Info.Alpha;
    alpha.KeyRed = in.ReadWord();
    alpha.KeyGreen = in.ReadWord();
    alpha.KeyBlue = in.ReadWord();
    if (file.Info.Header.BitDepth == 16) {
        alpha.Kind = TAlphaKind::Mask;
        return;
    }
    alpha.Kind = TAlphaKind::ColorKey;
    alpha.HasTransparentColor = true;
    // Goes back to the start of the chunk to turn the same three samples into the 8-bit colour
    // that the decoded pixels have.
    alpha.TransparentColor = ReadColor(in.At(0), file);
}

// Colour types with an alpha channel match no branch, and neither does a key of the wrong size;
// both leave the transparency as it was.
void ReadTransparency(TByteReader& in, TPNGFile& file) {
    const TPNGColorType colorType = file.Info.Header.ColorType;
    if (colorType == TPNGColorType::Palette && in.GetSize() > 0)
        ReadPaletteAlphas(in.Rest(), file);
    else if (colorType == TPNGColorType::Gray && in.GetSize() == 2)
        ReadGrayKey(in, file);
    else if (colorType == TPNGColorType::RGB && in.GetSize() == 6)
        ReadColorKey(in, file);
}

void ReadResolution(TByteReader& in, TPNGInfo& info) {
    if (in.GetSize() != 9)
        return;
    // The unit is the last of the nine bytes but decides whether the two numbers before it count,
    // so it is looked at first. With another unit both become 0.
    const bool inMeters = in.Rest().back() == PNGUnitMeter;
    info.XPelsPerUnit = inMeters ? static_cast<int32_t>(in.ReadLongWord()) : 0;
    info.YPelsPerUnit = inMeters ? static_cast<int32_t>(in.ReadLongWord()) : 0;
}

// A second IHDR falls through to the last test and is refused, as is an unknown critical chunk. An
// unknown type with a small first letter, such as tEXt, is skipped.
void HandleChunk(const TChunk& chunk, bool isFirst, TPNGFile& file) {
    TByteReader in(chunk.Data, TByteOrder::BigEndian);
    if (chunk.Type == "IHDR" && isFirst)
        ReadHeader(in, file);
    else if (chunk.Type == "PLTE")
        ReadPalette(chunk.Data, file);
    else if (chunk.Type == "IDAT")
        file.ImageData.push_back(chunk.Data);
    else if (chunk.Type == "bKGD")
        ReadBackground(in, file);
    else if (chunk.Type == "tRNS")
        ReadTransparency(in, file);
    else if (chunk.Type == "pHYs")
        ReadResolution(in, file.Info);
    else if (chunk.IsCritical())
        RefusePNG();
}

} // namespace

// The handler around the whole body turns a read past the end of a chunk or of the file into the
// usual refusal. The loop ends only at IEND or by an exception: when the bytes run out first,
// ReadChunk refuses the file. Bytes behind IEND are not looked at.
TPNGFile ReadPNGChunks(TByteSpan bytes) try {
    TByteReader in(bytes, TByteOrder::BigEndian);
    if (!in.Accept(PNGSignature))
        throw EInvalidGraphic("Image does not have a valid PNG signature.");
    TPNGFile file;
    for (bool isFirst = true;; isFirst = false) {
        const TChunk chunk = ReadChunk(in);
        if (chunk.Type == "IEND")
            return file;
        HandleChunk(chunk, isFirst, file);
    }
} catch (const EReadError&) {
    RefusePNG();
}

} // namespace folvanex
