/*
 * Moves picture information between a TFileInfo and the resource blocks of a TApp14Segment. When
 * reading, ReadStored parses bytes into a segment, and ReadFromSegment hands the records of its
 * blocks one by one to ReadRecord. When writing, WriteToSegment builds the blocks anew and
 * RecordsOf lists the records. Both directions go through the same two tables of datasets, so a
 * row added there is read and written alike. Reading does not clear the TFileInfo first, so what
 * it held before takes part in the result.
 */
#include "imaging/FileInfo.h"

#include "imaging/metadata/IPTCDateTime.h"
#include "platform/Text.h"

#include <utility>

namespace folvanex {
namespace {

constexpr uint8_t RecordVersionDataset = 0;
constexpr uint8_t UrgencyDataset = 10;
constexpr uint8_t SupplementalCategoryDataset = 20;
constexpr uint8_t KeywordDataset = 25;
constexpr uint8_t FirstCustomDataset = 200;

/// Which text a field takes when its dataset occurs more than once.
enum TReadRule : uint8_t { FirstWins, LastWins };

struct TTextField {
    uint8_t Dataset;
    std::string TFileInfo::*Field;
    TReadRule Rule;
};

/// In the order in which they are written.
constexpr TTextField TextFields[] = {
    {120, &TFileInfo::Caption, FirstWins},         {122, &TFileInfo::CaptionWriter, FirstWins},
    {105, &TFileInfo::Headline, FirstWins},        {40, &TFileInfo::SpecialInstructions, FirstWins},
    {5, &TFileInfo::ObjectName, FirstWins},        {90, &TFileInfo::City, FirstWins},
    {95, &TFileInfo::ProvinceState, FirstWins},    {101, &TFileInfo::CountryName, FirstWins},
    {15, &TFileInfo::Category, FirstWins},         {80, &TFileInfo::Byline, FirstWins},
    {85, &TFileInfo::BylineTitle, FirstWins},      {110, &TFileInfo::Credit, FirstWins},
    {115, &TFileInfo::Source, FirstWins},          {103, &TFileInfo::TransmissionReference, FirstWins},
    {116, &TFileInfo::CopyrightNotice, FirstWins}, {7, &TFileInfo::EditStatus, LastWins},
    {22, &TFileInfo::FixtureIdentifier, LastWins}, {45, &TFileInfo::ReferenceService, LastWins},
    {50, &TFileInfo::ReferenceNumber, LastWins},   {65, &TFileInfo::OriginatingProgram, LastWins},
    {70, &TFileInfo::ProgramVersion, LastWins},    {75, &TFileInfo::ObjectCycle, LastWins},
    {92, &TFileInfo::Sublocation, LastWins},       {100, &TFileInfo::CountryCode, LastWins},
    {121, &TFileInfo::Dataset121, LastWins},
};

struct TDateTimeField {
    uint8_t Dataset;
    TDateTime TFileInfo::*Field;
    TDateTime (*Parse)(std::string_view);
    std::string (*Format)(TDateTime);
};

/// In the order in which they are written.
constexpr TDateTimeField DateTimeFields[] = {
    {55, &TFileInfo::DateCreated, ParseIPTCDate, FormatIPTCDate},
    {30, &TFileInfo::ReleaseDate, ParseIPTCDate, FormatIPTCDate},
    {60, &TFileInfo::TimeCreated, ParseIPTCTime, FormatIPTCTime},
    {35, &TFileInfo::ReleaseTime, ParseIPTCTime, FormatIPTCTime},
    {47, &TFileInfo::ReferenceDate, ParseIPTCDate, FormatIPTCDate},
};

// Text that is no number, or one too large such as 5000000000, gives 0, which RecordsOf takes for
// no urgency and does not write.
int32_t ParseUrgency(std::string_view text) {
    const int64_t number = TryParseInteger(text).value_or(0);
    return std::in_range<int32_t>(number) ? static_cast<int32_t>(number) : 0;
}

void ReadRecord(const TSegmentData& record, TFileInfo& info) {
    // Records of other kinds are kept as they came, for RecordsOf to put back in front.
    if (record.Record != ApplicationRecord)
        return info.Envelope.push_back(record);
    // FirstWins looks at the field, not at the records seen: an empty first record leaves room for
    // the next, and text from before this reading stays. With LastWins even an empty record
    // replaces the text.
    for (const TTextField& text : TextFields) {
        if (text.Dataset == record.Dataset && (text.Rule == LastWins || (info.*text.Field).empty()))
            info.*text.Field = record.Text;
    }
    for (const TDateTimeField& dateTime : DateTimeFields) {
        if (dateTime.Dataset == record.Dataset)
            info.*dateTime.Field = dateTime.Parse(record.Text);
    }
    // Dataset 205 gives index 5, while 120 gives -80, as the subtraction is done in int, and is
    // turned away below.
    const int custom = record.Dataset - FirstCustomDataset;
    if (custom >= 0 && custom < std::ssize(info.Dataset200To219))
        info.Dataset200To219[custom] = record.Text;

    // The two lists grow with each record, so repeated keywords are all kept, and reading the same
    // data twice doubles them.
    switch (record.Dataset) {
    case UrgencyDataset: info.Urgency = ParseUrgency(record.Text); break;
    case SupplementalCategoryDataset: info.SupplementalCategories.push_back(record.Text); break;
    case KeywordDataset: info.Keywords.push_back(record.Text); break;
    case 230: info.Dataset230 = record.Text; break;
    case 231: info.Dataset231 = record.Text; break;
    case 232: info.Dataset232 = record.Text; break;
    }
}

TSegmentList RecordsOf(const TFileInfo& info) {
    // Records come in the order of their numbers.
    TSegmentList records = info.Envelope;
    const auto add = [&records](size_t dataset, const std::string& text) {
        if (!text.empty())
            records.push_back({static_cast<uint8_t>(dataset), text});
    };
    // The bytes 00 02, the number 2 with its high byte first. A plain literal "\0\2" would end at
    // its zero, and `add` would drop the empty text.
    add(RecordVersionDataset, {0, 2});
    for (const TTextField& text : TextFields)
        add(text.Dataset, info.*text.Field);
    for (size_t i = 0; i < info.Dataset200To219.size(); ++i)
        add(FirstCustomDataset + i, info.Dataset200To219[i]);
    add(230, info.Dataset230);
    for (const TDateTimeField& dateTime : DateTimeFields) {
        if (info.*dateTime.Field != 0)
            add(dateTime.Dataset, dateTime.Format(info.*dateTime.Field));
    }
    for (const std::string& keyword : info.Keywords)
        add(KeywordDataset, keyword);
    for (const std::string& category : info.SupplementalCategories)
        add(SupplementalCategoryDataset, category);
    if (info.Urgency != 0)
        add(UrgencyDataset, std::to_string(info.Urgency));
    return records;
}

bool IsApplicationDataset(const TSegmentData& record) {
    return record.Record == ApplicationRecord;
}

TBIMSegment& AddNamedBlock(TApp14Segment& segment, uint16_t resourceID, std::string name) {
    TBIMSegment& block = segment.AddBlock();
    block.ResourceID = resourceID;
    block.Name = std::move(name);
    return block;
}

} // namespace

void TFileInfo::ReadFromSegment(const TApp14Segment& segment) {
    for (const TBIMSegment& block : segment.Blocks) {
        // An IPTC block with no application record, or with no records at all, ends the reading
        // here: the blocks after it are passed over as well, while what earlier blocks gave stays.
        if (block.ResourceID == IPTCResourceID && std::ranges::none_of(block.Records, IsApplicationDataset))
            return;
        for (const TSegmentData& record : block.Records)
            ReadRecord(record, *this);
        if (block.ResourceID == CopyrightFlagResourceID)
            Copyrighted = block.GetStringData().starts_with('\1');
        else if (block.ResourceID == ImageURLResourceID)
            ImageURL = block.GetStringData();
    }
}

void TFileInfo::WriteToSegment(TApp14Segment& segment) const {
    // Drops all that the segment held. The IPTC block is written even for an empty TFileInfo, as
    // RecordsOf gives at least the version record.
    segment = {"Photoshop 3.0", {}};
    AddNamedBlock(segment, IPTCResourceID, "Caption").Records = RecordsOf(*this);
    if (!ImageURL.empty())
        AddNamedBlock(segment, ImageURLResourceID, "Image URL").SetStringData(ImageURL);
    if (Copyrighted)
        AddNamedBlock(segment, CopyrightFlagResourceID, "Copyright Flag").SetStringData("\1");
}

void TFileInfo::ReadStored(void (TApp14Segment::*parse)(TByteSpan), TByteSpan data) {
    TApp14Segment segment;
    // Parsing goes into a segment of its own, so data that break off halfway change nothing in
    // this TFileInfo. Exceptions other than EReadError reach the caller.
    try {
        (segment.*parse)(data);
    } catch (const EReadError&) {
        return;
    }
    ReadFromSegment(segment);
    // Once set it stays set, so a later call that finds nothing does not undo it.
    HasData = HasData || segment.GetCount() > 0;
}

TBytes TFileInfo::WriteResourceBlocks() const {
    TApp14Segment segment;
    WriteToSegment(segment);
    return segment.WriteBlocks();
}

} // namespace folvanex
