#include "imaging/FileInfo.h"
#include "tests/support/Support.h"

namespace folvanex {
namespace {

TFileInfo InfoFromRecords(const TSegmentList& records) {
    TApp14Segment segment;
    // A reference into the segment, so the lines below fill the block that WriteBlocks writes.
    TBIMSegment& block = segment.AddBlock();
    block.ResourceID = IPTCResourceID;
    block.Records = records;
    TFileInfo info;
    info.ReadResourceBlocks(segment.WriteBlocks());
    return info;
}

TFileInfo InfoFromBlocks(std::string_view hex) {
    TFileInfo info;
    info.ReadResourceBlocks(Hex(hex));
    return info;
}

TEST(FileInfo, AnEmptyOneWritesOnlyTheRecordVersion) {
    TApp14Segment segment;
    TFileInfo().WriteToSegment(segment);
    const TBytes bytes = segment.Write();
    // Length 0x2A = 42: 2 for itself, 14 of header and 26 of block. The block's 7 data bytes are
    // followed by a zero that makes them even and is not counted in 00000007.
    EXPECT_EQ(bytes, Hex("FFED 002A 50686F746F73686F7020332E3000 3842494D 0404 07 43617074696F6E 00000007"
                         "1C0200 0002 0002 00"));

    TApp14Segment read;
    // Read starts at the header text, behind the 2 marker and 2 length bytes.
    read.Read(TByteSpan(bytes).subspan(4));
    EXPECT_EQ(read.Header, "Photoshop 3.0");
    ASSERT_EQ(read.GetCount(), 1U);
    EXPECT_EQ(read.GetBlock(0).Name, "Caption");
    EXPECT_EQ(read.GetBlock(0).GetRecordCount(), 1U);
}

TEST(FileInfo, WritesWhatItReadInAFixedOrder) {
    // The order in which datasets are written. The dates before 1899 are negative day numbers, and
    // the year 999 needs its leading zero.
    const TSegmentList ordered = {{0, {0, 2}},      {120, "caption"}, {5, "name"},      {121, "local"},
                                  {200, "first"},   {219, "last"},    {230, "notes"},   {55, "20030704"},
                                  {30, "09991231"}, {60, "14:30:05"}, {47, "18000101"}, {25, "keyword"},
                                  {20, "category"}, {10, "3"}};
    // Reversed, and with three datasets added that may be read but must not be written.
    TSegmentList shuffled(ordered.rbegin(), ordered.rend());
    shuffled.insert(shuffled.end(), {{231, "read only"}, {199, "unknown"}, {220, "unknown"}});
    const TFileInfo info = InfoFromRecords(shuffled);
    EXPECT_EQ(info.Dataset231, "read only");

    TApp14Segment segment;
    info.WriteToSegment(segment);
    const TBIMSegment& block = segment.GetBlock(0);
    // Stops the test here if the counts differ, since the loop indexes the block by the list's
    // size.
    ASSERT_EQ(block.GetRecordCount(), ordered.size());
    for (size_t i = 0; i < ordered.size(); ++i) {
        EXPECT_EQ(block.GetRecord(i).Dataset, ordered[i].Dataset);
        EXPECT_EQ(block.GetRecord(i).Text, ordered[i].Text);
    }
}

TEST(FileInfo, WritesRecordOneAsItWasReadAndInFront) {
    const TFileInfo info = InfoFromRecords({{120, "caf\xC3\xA9"}, {90, "\x1B%G", EnvelopeRecord}});
    EXPECT_EQ(info.Caption, "caf\xC3\xA9");
    // Length 0x19 = 25: 8 for the envelope dataset, 7 for the record version and 10 for the
    // caption, then a zero to make it even.
    EXPECT_EQ(info.WriteResourceBlocks(), Hex("3842494D 0404 07 43617074696F6E 00000019"
                                              "1C015A 0003 1B2547 1C0200 0002 0002 1C0278 0005 636166C3A9 00"));

    // In 8002 the top bit marks an extended length, and the rest says that the next 2 bytes hold
    // it: 0001. Such a dataset is not kept, but the caption behind it must still be found.
    const TFileInfo extended = InfoFromBlocks("3842494D 0404 0000 0000000E 1C0114 8002 0001 58 1C0278 0001 41");
    EXPECT_TRUE(extended.Envelope.empty());
    EXPECT_EQ(extended.Caption, "A");
}

TEST(FileInfo, RepeatedDatasetsFollowTheirRule) {
    const TFileInfo info = InfoFromRecords(
        {{120, ""}, {120, "one"}, {120, "two"}, {7, "one"}, {7, "two"}, {25, "a"}, {25, "b"}, {10, "1"}, {10, "x"}});
    // Captions keep the first text that is not empty, the edit status keeps the last, and keywords
    // are collected. For urgency the last one counts too, and "x" is no number, so it gives 0.
    EXPECT_EQ(info.Caption, "one");
    EXPECT_EQ(info.EditStatus, "two");
    EXPECT_EQ(info.Keywords, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(info.Urgency, 0);
}

TEST(FileInfo, ReadsDatesAndTimesOrNone) {
    EXPECT_EQ(InfoFromRecords({{55, "20030704"}}).DateCreated, 37806);
    // Month 13, a 29 February outside a leap year, the year 0 and texts of the wrong form give 0,
    // which stands for no date.
    for (const char* text : {"20031304", "20030229", "00000101", "2003", "2003-7-4", ""})
        EXPECT_EQ(InfoFromRecords({{55, text}}).DateCreated, 0) << text;
    // 18/24 = 0.75, whatever the separators; a time zone is ignored.
    for (const char* text : {"180000", "18:00:00", "18.00.00", "180000+0100"})
        EXPECT_EQ(InfoFromRecords({{60, text}}).TimeCreated, 0.75) << text;
    for (const char* text : {"18000", "240000", "186000", "18:00:", "x80000"})
        EXPECT_EQ(InfoFromRecords({{60, text}}).TimeCreated, 0) << text;
}

TEST(FileInfo, FindsItsRecordsBehindWhatItDoesNotKnow) {
    // A resource that ends in "8", then datasets of other records: one of odd length and one with an extended length.
    const TFileInfo info = InfoFromBlocks("3842494D 03ED 0000 00000002 0038"
                                          "3842494D 0404 0000 0000001C 1C015A 0003 1B2547"
                                          "1C080A 8002 0007 1C0278 0002 4E4F 1C0278 0001 41");
    // The extended dataset's 7 value bytes look like a caption "NO". As the first caption wins,
    // "A" shows that they were skipped as a whole.
    EXPECT_EQ(info.Caption, "A");
    EXPECT_TRUE(info.HasData);
}

TEST(FileInfo, ReadsTheCopyrightFlagAndTheURL) {
    const std::string url = "3842494D 040B 0000 00000003 612E62 00";
    EXPECT_EQ(InfoFromBlocks(url).ImageURL, "a.b");
    EXPECT_EQ(InfoFromBlocks("3842494D 0404 0000 00000000" + url).ImageURL, "");
    // The flag is the first data byte; the second is padding. A block without data counts as not
    // set.
    EXPECT_TRUE(InfoFromBlocks("3842494D 040A 0000 00000001 0100").Copyrighted);
    EXPECT_FALSE(InfoFromBlocks("3842494D 040A 0000 00000001 0000").Copyrighted);
    EXPECT_FALSE(InfoFromBlocks("3842494D 040A 0000 00000000").Copyrighted);
}

TEST(FileInfo, IgnoresADamagedSequence) {
    const std::string tooLong = "3842494D 0404 0000 FFFFFFFF 1C0278 0001 41";
    // The segment class throws on a block longer than its data; TFileInfo below takes the same
    // bytes without an error and stays empty.
    EXPECT_THROW(TApp14Segment().ReadBlocks(Hex(tooLong)), EReadError);
    for (const std::string_view hex : {tooLong.c_str(), "3842494D 0404 FF41", "3842494D 04", ""})
        EXPECT_FALSE(InfoFromBlocks(hex).HasData) << hex;
    // A dataset that claims 9 bytes in a block with 1 left is cut to what is there.
    EXPECT_EQ(InfoFromBlocks("3842494D 0404 0000 00000006 1C0278 0009 41").Caption, "A");
}

TEST(FileInfo, RefusesWhatALengthFieldCannotSay) {
    // A dataset's length of more than 15 bits would read as an extended one.
    TFileInfo info;
    // 0x7FFF is the longest plain dataset. Two of them take 2 * (5 + 32767) = 65544 bytes, which
    // fits a block's 32-bit length but not a segment's 16-bit one, so WriteBlocks succeeds and
    // Write fails.
    info.Caption.assign(0x7FFF, 'x');
    info.Headline.assign(0x7FFF, 'x');
    TApp14Segment segment;
    info.WriteToSegment(segment);
    EXPECT_EQ(ErrorOf([&] { segment.WriteBlocks(); }), "no error");
    EXPECT_EQ(ErrorOf([&] { segment.Write(); }), "Metadata is too long");
    info.Caption += 'x';
    EXPECT_EQ(ErrorOf([&] { info.WriteResourceBlocks(); }), "Metadata is too long");
    info.Caption.clear();
    // The limit holds for datasets that are passed on from record one as well.
    info.Envelope = {{90, std::string(0x8000, 'x'), EnvelopeRecord}};
    EXPECT_EQ(ErrorOf([&] { info.WriteResourceBlocks(); }), "Metadata is too long");
}

} // namespace
} // namespace folvanex
