#pragma once

#include "platform/ByteReader.h"

#include <array>
#include <string>

namespace folvanex {

// The Photoshop image resources that we read.
constexpr uint16_t IPTCResourceID = 0x0404;
constexpr uint16_t CopyrightFlagResourceID = 0x040A;
constexpr uint16_t ImageURLResourceID = 0x040B;

/// IPTC-IIM record 1 describes the others, among other things with the character set of their texts.
constexpr uint8_t EnvelopeRecord = 1;
/// IPTC-IIM record 2 holds the texts that TFileInfo has fields for.
constexpr uint8_t ApplicationRecord = 2;

/// One dataset of IPTC-IIM record 1 or 2.
struct TSegmentData {
    uint8_t Dataset = 0;
    std::string Text;
    uint8_t Record = ApplicationRecord;
};

using TSegmentList = std::vector<TSegmentData>;

/// One image resource: an "8BIM" block.
class TBIMSegment {
public:
    /// The result stays valid until the next record is added.
    TSegmentData& AddRecord() { return Records.emplace_back(); }
    const TSegmentData& GetRecord(size_t index) const { return Records.at(index); }
    size_t GetRecordCount() const { return Records.size(); }

    const std::string& GetStringData() const { return StringData; }
    void SetStringData(std::string data) { StringData = std::move(data); }

    /// The size of the data as they are written, without padding.
    size_t GetDataSize() const;
    /// Reads the size and the data, as ResourceID says, from a big-endian reader. Raises EReadError if it is too short.
    void ReadData(TByteReader& in);

    uint16_t ResourceID = 0;
    std::string Name;
    /// The data of an IPTC block.
    TSegmentList Records;

private:
    /// The data of the other two kinds.
    std::string StringData;
};

using TBIMList = std::vector<TBIMSegment>;

/// A sequence of image resources: bare, as in PSD and TIFF files, or behind a header, as in a JPEG APP13 segment.
class TApp14Segment {
public:
    /// The result stays valid until the next block is added.
    TBIMSegment& AddBlock() { return Blocks.emplace_back(); }
    const TBIMSegment& GetBlock(size_t index) const { return Blocks.at(index); }
    size_t GetCount() const { return Blocks.size(); }

    // These add the blocks of the three known kinds, and raise EReadError for one that runs past the end.
    /// Takes an APP13 segment without its marker and length.
    void Read(TByteSpan body);
    void ReadBlocks(TByteSpan blocks);

    // These raise EInvalidGraphic for anything too long for its length field, and for a dataset of more than 32,767
    // bytes, whose length would read as an extended one.
    /// A whole APP13 segment.
    TBytes Write() const;
    TBytes WriteBlocks() const;

    std::string Header;
    TBIMList Blocks;
};

/// Days since 30 December 1899, with the time of day as the fraction. 0 stands for none.
using TDateTime = double;

/// What a picture's image resources say about it. Texts are bytes as the file stores them.
class TFileInfo {
public:
    void Assign(const TFileInfo& source) { *this = source; }
    void Clear() { Assign(TFileInfo()); }

    /// Adds to the fields without clearing them first.
    void ReadFromSegment(const TApp14Segment& segment);
    /// Replaces what the segment held.
    void WriteToSegment(TApp14Segment& segment) const;

    // The same for stored data. Reading also sets HasData if there is a block, and ignores a damaged sequence.
    void ReadAPP13(TByteSpan body) { ReadStored(&TApp14Segment::Read, body); }
    void ReadResourceBlocks(TByteSpan blocks) { ReadStored(&TApp14Segment::ReadBlocks, blocks); }
    TBytes WriteResourceBlocks() const;

    /// A picture is saved with these fields only if this is set.
    bool HasData = false;
    bool Copyrighted = false;
    std::string ImageURL;

    /// The datasets of record 1, kept as they were read so that the texts below keep their meaning.
    TSegmentList Envelope;

    // IPTC-IIM record 2, in the order of its datasets.
    std::string ObjectName;
    std::string EditStatus;
    int32_t Urgency = 0;
    std::string Category;
    std::vector<std::string> SupplementalCategories;
    std::string FixtureIdentifier;
    std::vector<std::string> Keywords;
    TDateTime ReleaseDate = 0;
    TDateTime ReleaseTime = 0;
    std::string SpecialInstructions;
    std::string ReferenceService;
    TDateTime ReferenceDate = 0;
    std::string ReferenceNumber;
    TDateTime DateCreated = 0;
    TDateTime TimeCreated = 0;
    std::string OriginatingProgram;
    std::string ProgramVersion;
    std::string ObjectCycle;
    std::string Byline;
    std::string BylineTitle;
    std::string City;
    std::string Sublocation;
    std::string ProvinceState;
    std::string CountryCode;
    std::string CountryName;
    std::string TransmissionReference;
    std::string Headline;
    std::string Credit;
    std::string Source;
    std::string CopyrightNotice;
    std::string Caption;
    std::string Dataset121;
    std::string CaptionWriter;
    std::array<std::string, 20> Dataset200To219;
    std::string Dataset230;
    // These two are read but not written.
    std::string Dataset231;
    std::string Dataset232;

private:
    void ReadStored(void (TApp14Segment::*parse)(TByteSpan), TByteSpan data);
};

} // namespace folvanex
