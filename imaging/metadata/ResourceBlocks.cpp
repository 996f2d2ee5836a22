#include "imaging/FileInfo.h"
#include "imaging/common/MarkerSegment.h"

namespace folvanex {
namespace {

constexpr std::string_view BlockSignature = "8BIM";

// An IPTC dataset begins with a tag marker, the record's number, its own number and a 16-bit length.
constexpr uint8_t TagMarker = 0x1C;
constexpr size_t DatasetHeaderSize = 5;

bool HoldsString(uint16_t resourceID) {
    return resourceID == CopyrightFlagResourceID || resourceID == ImageURLResourceID;
}

/// The longest dataset that a plain length says. A length with its top bit set counts the bytes of the real length,
/// which follows (IPTC-IIM 4.2, section 1.5.3).
constexpr size_t LongestPlainLength = 0x7FFF;

constexpr bool IsExtendedLength(uint16_t length) {
    return length > LongestPlainLength;
}

/// Record 2 takes every length as a plain one. Record 1, which is written again as it was read, keeps only its
/// datasets of plain length, and passes over the others whole.
bool IsKept(uint8_t record, uint16_t length) {
    return record == ApplicationRecord || (record == EnvelopeRecord && !IsExtendedLength(length));
}

void SkipDataset(TByteReader& in, uint16_t length) {
    uint32_t size = length;
    if (IsExtendedLength(length)) {
        size = 0;
        for (const uint8_t byte : in.ReadUpTo(length & 0x7FFF))
            size = size << 8 | byte;
    }
    in.ReadUpTo(size);
}

void ReadRecords(TByteSpan data, TBIMSegment& block) {
    TByteReader in(data, TByteOrder::BigEndian);
    while (in.Remaining() >= DatasetHeaderSize) {
        const uint8_t marker = in.ReadByte();
        const uint8_t record = in.ReadByte();
        if (marker != TagMarker)
            continue;
        const uint8_t dataset = in.ReadByte();
        const uint16_t length = in.ReadWord();
        if (IsKept(record, length))
            block.AddRecord() = {dataset, std::string(AsText(in.ReadUpTo(length))), record};
        else
            SkipDataset(in, length);
    }
}

void WriteRecords(TByteWriter& out, const TSegmentList& records) {
    for (const TSegmentData& record : records) {
        out.WriteByte(TagMarker);
        out.WriteByte(record.Record);
        out.WriteByte(record.Dataset);
        // Other readers would take a longer one for an extended length.
        out.WriteWord(CheckedMetadataLength(record.Text.size(), LongestPlainLength));
        out.WriteText(record.Text);
    }
}

/// Moves behind the next block signature. False if there is none with a resource ID behind it.
bool FindBlock(TByteReader& in) {
    const size_t start = AsText(in.Rest()).find(BlockSignature);
    if (start == std::string_view::npos)
        return false;
    in.Skip(start + BlockSignature.size());
    return in.Remaining() >= 2;
}

/// The name with its length byte, and the data, are each padded to an even size.
void WriteBlock(TByteWriter& out, const TBIMSegment& block) {
    out.WriteText(BlockSignature);
    out.WriteWord(block.ResourceID);
    out.WriteByte(CheckedMetadataLength(block.Name.size(), 0xFF));
    out.WriteText(block.Name);
    out.WriteZeros(out.GetSize() % 2);
    out.WriteLongWord(block.GetDataSize());
    if (block.ResourceID == IPTCResourceID)
        WriteRecords(out, block.Records);
    else if (HoldsString(block.ResourceID))
        out.WriteText(block.GetStringData());
    out.WriteZeros(out.GetSize() % 2);
}

} // namespace

size_t TBIMSegment::GetDataSize() const {
    if (ResourceID != IPTCResourceID)
        return HoldsString(ResourceID) ? StringData.size() : 0;
    size_t size = 0;
    for (const TSegmentData& record : Records)
        size += DatasetHeaderSize + record.Text.size();
    return size;
}

void TBIMSegment::ReadData(TByteReader& in) {
    const uint64_t size = in.ReadLongWord();
    const TByteSpan data = in.ReadBytes(size + size % 2);
    if (ResourceID == IPTCResourceID)
        ReadRecords(data, *this);
    else if (HoldsString(ResourceID))
        StringData = AsText(data);
    if (ResourceID == ImageURLResourceID)
        std::erase(StringData, '\0');
}

void TApp14Segment::Read(TByteSpan body) {
    const std::string_view text = AsText(body);
    Header = text.substr(0, text.find('\0'));
    ReadBlocks(body.subspan(Header.size()));
}

// Searching for each signature, instead of following the sizes, also finds the blocks behind a damaged one.
void TApp14Segment::ReadBlocks(TByteSpan blocks) {
    TByteReader in(blocks, TByteOrder::BigEndian);
    while (FindBlock(in)) {
        const uint16_t resourceID = in.ReadWord();
        if (resourceID != IPTCResourceID && !HoldsString(resourceID))
            continue;
        TBIMSegment& block = AddBlock();
        block.ResourceID = resourceID;
        block.Name = AsText(in.ReadBytes(in.ReadByte()));
        in.Skip((1 + block.Name.size()) % 2);
        block.ReadData(in);
    }
}

TBytes TApp14Segment::Write() const {
    TByteWriter body;
    body.WriteText(Header);
    body.WriteByte(0);
    body.WriteBytes(WriteBlocks());
    return MakeMarkerSegment(APP13Marker, body.Bytes());
}

TBytes TApp14Segment::WriteBlocks() const {
    TByteWriter out(TByteOrder::BigEndian);
    for (const TBIMSegment& block : Blocks)
        WriteBlock(out, block);
    return out.TakeBytes();
}

} // namespace folvanex
