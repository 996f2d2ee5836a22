/*
 * Turns arbitrary bytes into a result that can be compared. The image and font targets build a
 * one-page PDF through SaveWith, while the metadata target reads its input and writes it again.
 * Options come from the input's length or bytes and nothing is random, so a saved input repeats
 * its run. FindFuzzTarget hands out the functions by name.
 */
#include "fuzz/Targets.h"

#include "engine/Folvane.h"
#include "engine/images/ImageImport.h"
#include "imaging/TIFImage_7.h"
#include "imaging/jpegextra_7.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/CodePage.h"
#include "platform/Zlib.h"

#include <map>

namespace folvanex {
namespace {

TBytes SaveWith(TFolvane& engine, int resource) {
    engine.AddPage(0);
    engine.ApplyResource(1, resource);
    TMemoryStream pdf;
    engine.WritePDF(pdf);
    return pdf.TakeBytes();
}

/// Varies the settings with the input's length, so that an input stays an ordinary file.
void ChooseSettings(TImageSettings& settings, TByteSpan input) {
    // The divisors share no factor, so the combinations repeat only after 420 lengths. A length of
    // 30 gives compression 2, source compression on, alpha merging off and image 1.
    const size_t choice = input.size();
    const auto compression = static_cast<TxCompressFormat>(choice % 4);
    settings.SetCompressionBW(compression);
    settings.SetCompressionIndexed(compression);
    settings.SetCompressionGray(compression);
    settings.SetCompressionRGB(compression);
    settings.UseSourceCompression = choice % 3 == 0;
    settings.MergeAlpha = choice % 5 != 0;
    settings.SetImageReadNumber(choice % 7 == 0 ? 2 : 1);
}

TBytes FuzzImage(TByteSpan input) {
    TFolvane engine;
    ChooseSettings(engine, input);
    return SaveWith(engine, engine.AddImageBytes(input));
}

/// Keeps a fuzzer to the format whose files begin with one of these bytes.
template <uint8_t... FirstBytes>
TBytes FuzzFormat(TByteSpan input) {
    // The test for an empty input must come first, since input[0] needs a byte.
    return !input.empty() && ((input[0] == FirstBytes) || ...) ? FuzzImage(input) : TBytes();
}

/// Mends the chunks' checksums first, or nearly every mutation would end there.
TBytes FuzzPNG(TByteSpan input) {
    TByteReader in(input, TByteOrder::BigEndian);
    TByteWriter out(TByteOrder::BigEndian);
    out.WriteBytes(in.ReadUpTo(8));
    while (in.Remaining() >= 12) {
        // Reads from a copy, so that `in` still stands at the chunk's start.
        const uint32_t length = TByteReader(in).ReadLongWord();
        // Compared by subtraction, which the loop condition keeps from wrapping; length + 12 could
        // overflow 32 bits.
        if (length > in.Remaining() - 12)
            break;
        // A chunk is length, type, data and checksum. With a length of 13, 25 bytes are read and
        // 21 kept, and the new checksum covers the 17 after the length field.
        const TByteSpan chunk = in.ReadBytes(length + 12).first(length + 8);
        out.WriteBytes(chunk);
        out.WriteLongWord(UpdateCRC(0, chunk.subspan(4)));
    }
    // A chunk that is cut short, and whatever follows it, passes unchanged.
    out.WriteBytes(in.Rest());
    return FuzzFormat<0x89>(out.Bytes());
}

TBytes FuzzImageCount(TByteSpan input) {
    TSpanStream stream(input);
    return ToBytes(AsBytes(std::to_string(CountImages(stream))));
}

TBytes FuzzPackedDIB(TByteSpan input) {
    TFolvane engine;
    ChooseSettings(engine, input);
    engine.Resources.Insert(ImportPackedDIB(input, engine));
    return SaveWith(engine, 1);
}

/// The input is the font, and its end also the text.
TBytes FuzzFont(TByteSpan input) {
    constexpr int number = StandardFontCount + 1;
    auto font = std::make_unique<TPDFFontRes>(number);
    if (!font->Font.LoadFromBytes(ToBytes(input)))
        return {};
    TFolvane engine;
    engine.Fonts.Insert(std::move(font));
    engine.SetEmbedFont(number, input.size() % 8 == 0);

    const int text = engine.CreateText();
    engine.SetTextFont(number);
    engine.SetTextAlign(static_cast<TxTextAlign>(input.size() % 4));
    // A round takes up to 20 bytes: style, width and 18 of text. The last 120 bytes thus give at
    // most six pieces of text.
    for (TByteReader in(input.last(std::min<size_t>(input.size(), 120))); in.Remaining() >= 2;) {
        // The low three bits choose appending, a link and its address; the upper five give a size
        // from -2 to 29. For example, 107 appends a link to "b" in size 11.
        const uint8_t style = in.ReadByte();
        engine.AppendText = (style & 1) != 0;
        engine.SetTextSize(style / 8 - 2);
        engine.SetTextMaxWidth(in.ReadByte());
        const std::u16string words = FromAnsi(AsText(in.ReadUpTo(18)));
        if ((style & 2) != 0)
            engine.WriteLink(words, (style & 4) != 0 ? u"a" : u"b");
        else
            engine.WriteText(words);
    }
    return SaveWith(engine, text);
}

TBytes Rewrite(TGraphic& picture, TByteSpan input) {
    TSpanStream in(input);
    TMemoryStream out;
    picture.LoadFromStream(in);
    picture.SaveToStream(out);
    return out.TakeBytes();
}

/// Whatever is read must also be writable again.
TBytes FuzzMetadata(TByteSpan input) {
    TByteWriter out;
    TExif exif;
    // EXIF data are tried first, and whatever matches none of the signatures is taken for image
    // resource blocks.
    if (exif.ReadFromStream(TByteReader(input), TExifMode::JPEG)) {
        exif.WriteToStream(out, TExifMode::JPEG);
    } else if (AsText(input).starts_with("\xFF\xD8")) {
        TJPEGImageExtra jpeg;
        jpeg.ICCEnabled = true;
        return Rewrite(jpeg, input);
    } else if (AsText(input).starts_with("II") || AsText(input).starts_with("MM")) {
        TTIFImage tiff;
        return Rewrite(tiff, input);
    } else {
        TFileInfo info;
        info.ReadResourceBlocks(input);
        out.WriteBytes(info.WriteResourceBlocks());
    }
    return out.TakeBytes();
}

} // namespace

TFuzzTarget FindFuzzTarget(const std::string& name) {
    static const std::map<std::string, TFuzzTarget> targets{
        {"bmp", FuzzFormat<'B'>},       {"gif", FuzzFormat<'G'>},   {"jpeg", FuzzFormat<0xFF>},
        {"pcx", FuzzFormat<0x0A>},      {"png", FuzzPNG},           {"psd", FuzzFormat<'8'>},
        {"tiff", FuzzFormat<'I', 'M'>}, {"wbmp", FuzzFormat<0x00>}, {"count", FuzzImageCount},
        {"dib", FuzzPackedDIB},         {"font", FuzzFont},         {"metadata", FuzzMetadata},
    };
    return targets.at(name);
}

} // namespace folvanex
