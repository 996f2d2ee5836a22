/*
 * Loads one page of a TIFF file into a TTIFImage without decoding its pixels. The stream is read
 * into the page's DataStream, FindPage walks to the requested directory, and TTags checks its
 * entries and keeps those in use. ReadFields then fills the fields from which ReadStrips works out
 * how many strips there must be, so it has to run first. Resolution, Exif and IPTC data come from
 * the same directory, and the finished page replaces the old one last.
 */
#include "imaging/tiff/Directory.h"
#include "platform/Numbers.h"

#include <map>
#include <set>

namespace folvanex {
namespace {

/// The types and counts with which a tag is accepted.
enum class TForm : uint8_t { Short, Integer, Rational, Shorts, Integers };

struct TTagRule {
    TTag Tag;
    std::string_view Name;
    TForm Form;
};

// A tag listed here must have its form, or the load fails. One that is neither here nor accepted
// by IsUsableOptional is ignored.
constexpr TTagRule TagRules[] = {
    {TTag::ImageWidth, "ImageWidth", TForm::Integer},
    {TTag::ImageLength, "ImageLength", TForm::Integer},
    {TTag::BitsPerSample, "BitsPerSample", TForm::Shorts},
    {TTag::Compression, "Compression", TForm::Short},
    {TTag::PhotometricInterpretation, "PhotometricInterpretation", TForm::Short},
    {TTag::FillOrder, "FillOrder", TForm::Short},
    {TTag::StripOffsets, "StripOffsets", TForm::Integers},
    {TTag::SamplesPerPixel, "SamplesPerPixel", TForm::Short},
    {TTag::RowsPerStrip, "RowsPerStrip", TForm::Integer},
    {TTag::StripByteCounts, "StripByteCounts", TForm::Integers},
    {TTag::XResolution, "XResolution", TForm::Rational},
    {TTag::YResolution, "YResolution", TForm::Rational},
    {TTag::PlanarConfiguration, "PlanarConfiguration", TForm::Short},
    {TTag::ResolutionUnit, "ResolutionUnit", TForm::Short},
    {TTag::Predictor, "Predictor", TForm::Short},
    {TTag::ColorMap, "ColorMap", TForm::Shorts},
    {TTag::InkSet, "InkSet", TForm::Short},
    {TTag::NumberOfInks, "NumberOfInks", TForm::Short},
};

bool HasForm(const TEntry& entry, TForm form) {
    switch (form) {
    case TForm::Short: return entry.Type == TExifType::Short && entry.Count == 1;
    case TForm::Integer: return entry.HoldsIntegers() && entry.Count == 1;
    case TForm::Rational: return entry.Type == TExifType::Rational && entry.Count == 1;
    // An empty ColorMap is let through, and CheckKind refuses it if the page needs one. An empty
    // BitsPerSample is not, as its first element is used without a look at the size.
    case TForm::Shorts: return entry.Type == TExifType::Short && (entry.Count > 0 || entry.Tag == TTag::ColorMap);
    default: return entry.HoldsIntegers();
    }
}

/// The tags that may have any form, and are passed over unless it is the one that we read.
bool IsUsableOptional(const TEntry& entry) {
    return (entry.Tag == TTag::T4Options && HasForm(entry, TForm::Integer)) ||
           (entry.Tag == TTag::ExtraSamples && entry.HoldsIntegers()) ||
           (entry.Tag == TTag::IPTC && entry.HoldsIntegers() && entry.Count >= 2) ||
           (entry.Tag == TTag::Photoshop && entry.Type == TExifType::Byte && entry.Count >= 2);
}

[[noreturn]] void RaiseTagError(std::string_view name) {
    throw EInvalidGraphic(std::string("Error in TIFF file ").append(name).append(" data"));
}

/// The entries of one directory that we read, each in a form that fits its tag.
class TTags {
public:
    explicit TTags(const TDirectory& directory) {
        for (const TEntry& entry : directory.ReadEntries()) {
            const auto* rule = std::ranges::find(TagRules, entry.Tag, &TTagRule::Tag);
            if (rule != std::end(TagRules) && !HasForm(entry, rule->Form))
                RaiseTagError(rule->Name);
            // If a tag occurs twice, the last entry counts.
            if (rule != std::end(TagRules) || IsUsableOptional(entry))
                Entries.insert_or_assign(entry.Tag, entry);
        }
    }

    bool TagPresent(TTag tag) const { return Entries.contains(tag); }
    // Throws std::out_of_range for a tag that is absent, so ask TagPresent first.
    const TEntry& operator[](TTag tag) const { return Entries.at(tag); }

    // These leave the field alone if the tag is absent, and raise EReadError if its values are cut short.

    template <class Field>
    void Read(TTag tag, Field& field) const {
        if (TagPresent(tag)) {
            // Reading advances the reader, so a copy is used and the entry can be read again.
            TByteReader values = (*this)[tag].Values;
            field = static_cast<Field>((*this)[tag].ReadInteger(values));
        }
    }

    void Read(TTag tag, std::vector<uint16_t>& field) const {
        if (!TagPresent(tag))
            return;
        TByteReader values((*this)[tag].Values);
        // BytesOf raises if the values are cut short, so a false count cannot make the vector grow
        // first.
        field.resize(BytesOf(tag).size() / 2);
        std::ranges::generate(field, [&values] { return values.ReadWord(); });
    }

    TByteSpan BytesOf(TTag tag) const { return TByteReader((*this)[tag].Values).ReadBytes((*this)[tag].ByteCount()); }

    /// 0 unless the file gives a number.
    double Rational(TTag tag) const {
        // A resolution that is cut short counts as absent and does not fail the load.
        if (!TagPresent(tag) || (*this)[tag].Values.GetSize() < (*this)[tag].ByteCount())
            return 0;
        TByteReader values = (*this)[tag].Values;
        const double numerator = values.ReadLongWord();
        const uint32_t denominator = values.ReadLongWord();
        return denominator != 0 ? numerator / denominator : 0;
    }

private:
    std::map<TTag, TEntry> Entries;
};

// Pages count from 1, and a smaller number also gives the first one. Raises EInvalidGraphic if the
// chain of directories ends before the page.
TDirectory FindPage(TBEMemoryStream& file, int number) {
    if (file.GetSize() < 2)
        throw EReadError();
    std::optional<TDirectory> directory = TDirectory::First(file);
    if (!directory)
        throw EInvalidGraphic("File is not TIFF format");
    // The chain may lead back to a directory already seen. If the second of two points to the
    // first, a request for page 3 stops here instead of going round.
    for (std::set<uint32_t> visited; number > 1; --number) {
        visited.insert(directory->GetOffset());
        directory = directory->Next();
        const uint32_t offset = directory->GetOffset();
        if (offset == 0 || offset >= file.GetSize() || visited.contains(offset))
            throw EInvalidGraphic("TIFF file error - cannot find requested page");
    }
    return *directory;
}

/// As many values as the file holds, up to one for each sample, since only the writer uses them; none if one is too
/// large for a SHORT, as readers then pass the entry over.
std::vector<uint16_t> ExtraSamplesOf(const TTags& tags, uint16_t samplesPerPixel) {
    if (!tags.TagPresent(TTag::ExtraSamples))
        return {};
    const TEntry& entry = tags[TTag::ExtraSamples];
    std::vector<uint16_t> values;
    for (TByteReader in = entry.Values; in.Remaining() >= SizeOfValue(entry.Type) && values.size() < samplesPerPixel;) {
        const uint32_t value = entry.ReadInteger(in);
        if (value > 0xFFFF)
            return {};
        values.push_back(static_cast<uint16_t>(value));
    }
    return values;
}

void ReadFields(const TTags& tags, TTIFFPage& page) {
    if (!tags.TagPresent(TTag::ImageWidth) || !tags.TagPresent(TTag::ImageLength))
        throw EInvalidGraphic("TIFF file has missing image Width/Height");
    // This comes first because the next check needs it: without a PhotometricInterpretation, only
    // a page with one bit per sample is accepted.
    tags.Read(TTag::BitsPerSample, page.BitsPerSample);
    if (!tags.TagPresent(TTag::PhotometricInterpretation) && page.BitsPerSample[0] != 1)
        throw EInvalidGraphic("TIFF file has missing PhotometricInterpretation data");

    tags.Read(TTag::ImageWidth, page.ImageWidth);
    tags.Read(TTag::ImageLength, page.ImageLength);
    tags.Read(TTag::SamplesPerPixel, page.SamplesPerPixel);
    tags.Read(TTag::PhotometricInterpretation, page.PhotometricInterpretation);
    tags.Read(TTag::Compression, page.Compression);
    tags.Read(TTag::FillOrder, page.FillOrder);
    tags.Read(TTag::RowsPerStrip, page.RowsPerStrip);
    tags.Read(TTag::PlanarConfiguration, page.PlanarConfiguration);
    tags.Read(TTag::T4Options, page.T4Options);
    tags.Read(TTag::Predictor, page.Predictor);
    tags.Read(TTag::InkSet, page.InkSet);
    tags.Read(TTag::NumberOfInks, page.NumberOfInks);
    // Any value but 2, even an undefined one, is taken as the usual bit order.
    if (page.FillOrder != 2)
        page.FillOrder = 1;
    // SamplesPerPixel limits the list, so it must have been read by now.
    page.ExtraSamples = ExtraSamplesOf(tags, page.SamplesPerPixel);
}

[[noreturn]] void RaiseStripCountError() {
    throw EInvalidGraphic("TIFF file has errors in strip counts");
}

uint64_t CountStrips(const TTIFFPage& page, const TEntry& offsets, const TEntry& byteCounts) {
    if (page.RowsPerStrip == 0)
        RaiseStripCountError();
    // Rounds up in 64 bits, so that a huge RowsPerStrip cannot overflow: 100 rows in strips of 8
    // give 107 / 8 = 13. A page without rows still has one strip.
    const uint64_t count =
        std::max<uint64_t>((uint64_t{page.ImageLength} + page.RowsPerStrip - 1) / page.RowsPerStrip, 1);
    const auto isShort = [count](const TEntry& list) { return list.Values.GetSize() < count * SizeOfValue(list.Type); };
    // Longer lists are accepted, but if the number of offsets is exactly right, that of the byte
    // counts must be too.
    if (isShort(offsets) || isShort(byteCounts) || (offsets.Count == count && byteCounts.Count != count))
        RaiseStripCountError();
    return count;
}

void ReadStrips(const TTags& tags, TTIFFPage& page) {
    if (!tags.TagPresent(TTag::StripOffsets))
        throw EInvalidGraphic("TIFF file has missing StripOffsets data");
    if (!tags.TagPresent(TTag::StripByteCounts))
        throw EInvalidGraphic("TIFF file has missing StripByteCounts data");
    TEntry offsets = tags[TTag::StripOffsets];
    TEntry byteCounts = tags[TTag::StripByteCounts];
    // CountStrips has made sure that both lists hold this many values, so the loop below cannot
    // run out of them.
    page.Strips.resize(CheckedSize(CountStrips(page, offsets, byteCounts)));

    const size_t fileSize = page.DataStream.Bytes().size();
    uint64_t total = 0;
    for (TStrip& strip : page.Strips) {
        // Limiting the offset keeps the subtraction below from wrapping. In a file of 1000 bytes,
        // offset 900 with a count of 300 gives a Size of 100, while ByteCount stays 300 to show
        // that the strip is cut off.
        strip.Offset = std::min<size_t>(offsets.ReadInteger(offsets.Values), fileSize);
        strip.ByteCount = byteCounts.ReadInteger(byteCounts.Values);
        strip.Size = std::min<size_t>(strip.ByteCount, fileSize - strip.Offset);
        total += strip.Size;
    }
    // Equal strips may share their bytes, but not so often that a small file takes hours to decode.
    if (total > 16 * uint64_t{fileSize} + (1 << 20))
        RaiseStripCountError();
}

// Returns 0 if the resolution is absent or has no unit. A file without a ResolutionUnit is taken
// to use inches.
int32_t DpiOf(const TTags& tags, TTag resolution) {
    TResolutionUnit unit = Inch;
    tags.Read(TTag::ResolutionUnit, unit);
    if (unit < NoUnit || unit > Centimeter)
        RaiseTagError("ResolutionUnit");
    // Adding 0.5 rounds to the nearest number: 118.11 per centimetre becomes 299.9994 per inch,
    // and then 300.
    return unit == NoUnit ? 0 : Trunc(tags.Rational(resolution) * (unit == Centimeter ? 2.54 : 1) + 0.5);
}

/// The image resource that would hold these IPTC records.
TBytes AsResourceBlock(TByteSpan records) {
    // Image resources are big-endian, whatever the byte order of the TIFF file.
    TByteWriter block(TByteOrder::BigEndian);
    block.WriteText("8BIM");
    block.WriteWord(IPTCResourceID);
    // The name has its length, 7, in front. Together they take 8 bytes, an even number, so no
    // padding byte is needed.
    block.WriteText("\7Caption");
    block.WriteLongWord(records.size());
    block.WriteBytes(records);
    return block.TakeBytes();
}

} // namespace

void TTIFImage::LoadFromStream(TStream& stream) {
    TTIFFPage page;
    stream.SetPosition(0);
    page.DataStream = TBEMemoryStream(stream.ReadBytes(stream.GetSize()));
    const TDirectory directory = FindPage(page.DataStream, ImageNumber);
    const TTags tags(directory);
    ReadFields(tags, page);
    ReadStrips(tags, page);
    if (page.PhotometricInterpretation == TPhotometric::Palette)
        tags.Read(TTag::ColorMap, page.ColorMap);
    XDpi = DpiOf(tags, TTag::XResolution);
    YDpi = DpiOf(tags, TTag::YResolution);

    HasExif = Exif.ReadFromStream(directory.Reader(), TExifMode::TIFF);
    // Data from an earlier image must not remain if this file has none.
    FileInfo.Clear();
    // The Photoshop resources win if both tags are present. Bare IPTC records are wrapped in a
    // block so that the same parser can read them.
    if (tags.TagPresent(TTag::Photoshop))
        FileInfo.ReadResourceBlocks(tags.BytesOf(TTag::Photoshop));
    else if (tags.TagPresent(TTag::IPTC))
        FileInfo.ReadResourceBlocks(AsResourceBlock(tags.BytesOf(TTag::IPTC)));

    Compression = page.Compression;
    // This comes last, so that a load that fails earlier leaves the previous page in place.
    Page = std::move(page);
}

} // namespace folvanex
