#include "imaging/tiff/Directory.h"
#include "imaging/tiff/Page.h"

#include <map>

namespace folvanex {
namespace {

/// The tags that are taken over from the picture's EXIF values.
constexpr std::string_view DescriptiveTags[] = {
    "ImageDescription",
    "Make",
    "Model",
    "Orientation",
    "Software",
    "DateTime",
    "Artist",
    "WhitePoint",
    "PrimaryChromaticities",
    "YCbCrCoefficients",
    "YCbCrSubSampling",
    "YCbCrPositioning",
    "ReferenceBlackWhite",
    "Copyright",
};

/// What the first image resource puts in front of the IPTC records: "8BIM", its number, its name and its size.
constexpr size_t ResourceHeaderSize = 18;

template <class Integers = std::initializer_list<uint32_t>>
TExifValue MakeValue(TExifType type, const Integers& integers) {
    TByteWriter out;
    for (const uint32_t integer : integers) {
        if (type == TExifType::Short)
            out.WriteWord(integer);
        else
            out.WriteLongWord(integer);
    }
    return {type, out.GetSize() / SizeOfValue(type), out.TakeBytes()};
}

TExifValue MakeResolution(int32_t dpi) {
    const auto value = static_cast<uint32_t>(std::max(dpi, 0));
    const uint32_t denominator = value <= 0xFFFFFFFF / 1000 ? 1000 : 1;
    return MakeValue(TExifType::Rational, {value * denominator, denominator});
}

/// The samples of a pixel that its kind of colour takes.
size_t ColourChannels(const TTIFFPage& page) {
    switch (page.PageKind()) {
    case TPageKind::RGB: return 3;
    case TPageKind::CMYK: return 4;
    default: return 1;
    }
}

/// One value for each sample beyond the colour channels, as the page was read, and unspecified where it said nothing.
/// Readers take the samples for colours unless they are told otherwise, and some refuse a page that does not add up.
std::vector<uint32_t> ExtraSamplesToWrite(const TTIFFPage& page) {
    std::vector<uint32_t> values(page.SamplesPerPixel - std::min<size_t>(ColourChannels(page), page.SamplesPerPixel));
    std::copy_n(page.ExtraSamples.begin(), std::min(values.size(), page.ExtraSamples.size()), values.begin());
    return values;
}

/// Nothing if the tag has no value, or if one that should be whole numbers is not.
std::optional<TExifValue> DescriptiveValue(const TExif& exif, const TExifLookupRecord& tag) try {
    if (exif.Values.GetValue(tag.Name).empty())
        return std::nullopt;
    TExifValue value = exif.EncodeValue(tag);
    if (tag.ValueType == TExifType::Short && value.Count != tag.Count)
        return std::nullopt;
    if (tag.ValueType == TExifType::ASCII && tag.Count != 0) {
        value.Data.resize(value.Count = tag.Count);
        value.Data.back() = 0;
    }
    return value;
} catch (const Exception&) {
    if (tag.ValueType != TExifType::Short)
        throw;
    return std::nullopt;
}

/// Writes a file of one page: the header, the directory, the EXIF directories, and then the values and strips.
class TFileWriter {
public:
    explicit TFileWriter(const TTIFImage& image) : Image(image), Page(image.GetPage()) {
        AddPageTags();
        AddDescriptiveTags();
        if (Image.FileInfo.HasData)
            AddImageResources();
    }

    TBytes Write() {
        Out.WriteText("II");
        Out.WriteWord(TIFFMagic);
        Out.WriteLongWord(Out.GetSize() + 4);
        WriteIFD();
        for (auto& [tag, field] : Fields) {
            if (field.Value.Data.size() > ValueFieldSize)
                WriteOutOfLine(field);
            if (tag == TTag::StripOffsets)
                WriteStrips(field.Position);
        }
        AlignToWord();
        return Out.TakeBytes();
    }

private:
    struct TField {
        TExifValue Value;
        /// Of the entry's value field, and later of the values if they do not fit there.
        size_t Position = 0;
    };

    void Add(TTag tag, TExifValue value) { Fields[tag].Value = std::move(value); }
    void AddShort(TTag tag, uint32_t value) { Add(tag, MakeValue(TExifType::Short, {value})); }
    void AddLong(TTag tag, uint32_t value) { Add(tag, MakeValue(TExifType::Long, {value})); }

    void AddPageTags() {
        std::vector<uint32_t> sizes;
        for (const TStrip& strip : Page.Strips)
            sizes.push_back(static_cast<uint32_t>(strip.Size));
        AddLong(TTag::ImageWidth, Page.ImageWidth);
        AddLong(TTag::ImageLength, Page.ImageLength);
        Add(TTag::BitsPerSample, MakeValue(TExifType::Short, Page.BitsPerSample));
        AddShort(TTag::Compression, static_cast<uint16_t>(Page.Compression));
        AddShort(TTag::PhotometricInterpretation, static_cast<uint16_t>(Page.PhotometricInterpretation));
        AddShort(TTag::FillOrder, Page.FillOrder);
        Add(TTag::StripOffsets, MakeValue(TExifType::Long, std::vector<uint32_t>(sizes.size())));
        AddShort(TTag::SamplesPerPixel, Page.SamplesPerPixel);
        AddLong(TTag::RowsPerStrip, Page.RowsPerStrip);
        Add(TTag::StripByteCounts, MakeValue(TExifType::Long, sizes));
        Add(TTag::XResolution, MakeResolution(Image.XDpi));
        Add(TTag::YResolution, MakeResolution(Image.YDpi));
        AddShort(TTag::ResolutionUnit, Inch);
        if (Page.Predictor == 2 && Page.Compression == TTIFFCompression::LZW)
            AddShort(TTag::Predictor, Page.Predictor);
        if (Page.PageKind() == TPageKind::Palette)
            Add(TTag::ColorMap, MakeValue(TExifType::Short, Page.ColorMap));
        if (const std::vector<uint32_t> extraSamples = ExtraSamplesToWrite(Page); !extraSamples.empty())
            Add(TTag::ExtraSamples, MakeValue(TExifType::Short, extraSamples));
    }

    void AddDescriptiveTags() {
        for (const std::string_view name : DescriptiveTags) {
            const TExifLookupRecord& tag = *TExif::FindTag(name);
            if (std::optional<TExifValue> value = DescriptiveValue(Image.Exif, tag))
                Add(TTag{tag.Tag}, std::move(*value));
        }
        // Its value has to describe these strips, whichever picture the EXIF values came from.
        if (DescriptiveValue(Image.Exif, *TExif::FindTag("PlanarConfiguration")))
            AddShort(TTag::PlanarConfiguration, Page.PlanarConfiguration);
    }

    void AddImageResources() {
        const TBytes blocks = Image.FileInfo.WriteResourceBlocks();
        TBytes records = ToBytes(TByteSpan(blocks).subspan(ResourceHeaderSize));
        records.resize((records.size() + 3) / 4 * 4);
        Add(TTag::IPTC, {TExifType::Long, records.size() / 4, records});
        Add(TTag::Photoshop, {TExifType::Byte, blocks.size(), blocks});
    }

    void WriteIFD() {
        const size_t countPosition = Out.GetSize();
        Out.WriteWord(0);
        for (auto& [tag, field] : Fields) {
            const TBytes& data = field.Value.Data;
            const TByteSpan inlineData = data.size() <= ValueFieldSize ? data : TByteSpan();
            Out.WriteWord(static_cast<uint16_t>(tag));
            Out.WriteWord(static_cast<uint16_t>(field.Value.Type));
            Out.WriteLongWord(field.Value.Count);
            field.Position = Out.GetSize();
            Out.WriteBytes(inlineData);
            Out.WriteZeros(ValueFieldSize - inlineData.size());
        }
        const int pointerCount = Image.Exif.WriteToStream(Out, TExifMode::TIFF).PointerCount;
        if (pointerCount == 0)
            Out.WriteLongWord(0); // no next page
        Out.PatchWord(countPosition, Fields.size() + pointerCount);
    }

    /// Makes the offset at `position` point at what is written next.
    void PointHere(size_t position) {
        AlignToWord();
        Out.PatchLongWord(position, Out.GetSize());
    }

    void AlignToWord() { Out.WriteZeros(Out.GetSize() % 2); }

    void WriteOutOfLine(TField& field) {
        PointHere(field.Position);
        field.Position = Out.GetSize();
        Out.WriteBytes(field.Value.Data);
    }

    void WriteStrips(size_t offsetsPosition) {
        for (size_t i = 0; i < Page.StripCount(); ++i) {
            PointHere(offsetsPosition + 4 * i);
            TByteReader in(Page.BytesOf(Page.Strips[i]), Page.DataStream.Reader().GetByteOrder());
            // Such samples are never compressed.
            while (Page.BitsPerSample[0] == 16 && in.Remaining() >= 2)
                Out.WriteWord(in.ReadWord());
            Out.WriteBytes(in.Rest());
        }
    }

    const TTIFImage& Image;
    const TTIFFPage& Page;
    /// In the rising order of their tags, as a directory must be.
    std::map<TTag, TField> Fields;
    TByteWriter Out;
};

} // namespace

void TTIFImage::SaveToStream(TStream& stream) {
    // Readers refuse a page without pixels or strips.
    if (Page.ImageWidth == 0 || Page.ImageLength == 0 || Page.Strips.empty())
        throw EInvalidGraphic("TIFF file not saved");
    CheckSupported(Page);
    stream.Write(TFileWriter(*this).Write());
}

} // namespace folvanex
