/*
 * Reads the planes of a PSD composite row by row. Opening walks one reader over the table of
 * packed row sizes and another over the samples, and gives each channel its own stretch of both,
 * so that channels can advance independently. A row is then unpacked, cut to its high bytes or
 * passed through as stored.
 */
#include "imaging/psd/Channel.h"

#include "imaging/qlUtils_7.h"

namespace folvanex {
namespace {

/// At best, PackBits spends two bytes on 128.
constexpr uint64_t BestPackingRatio = 64;
/// Some writers end every row with this PackBits code, which stands for nothing.
constexpr char NoOperation = '\x80';

[[noreturn]] void Refuse() {
    throw EInvalidGraphic("Image data corrupt in PSD File");
}

} // namespace

std::vector<TPSDChannel> TPSDChannel::Open(TByteReader in, const TPSDHeader& header, int count) try {
    // This copy stays at the size table while `in` skips it. The table covers all channels of the
    // file, not just the `count` wanted ones.
    TByteReader packedSizes = in;
    if (header.Compression == TPSDCompression::PackBits)
        in.Skip(uint64_t{2} * header.Channels * header.Rows);
    std::vector<TPSDChannel> channels;
    while (std::ssize(channels) < count)
        channels.push_back(TPSDChannel(header, packedSizes, in));
    return channels;
} catch (const EReadError&) {
    Refuse();
}

TPSDChannel::TPSDChannel(const TPSDHeader& header, TByteReader& packedSizes, TByteReader& data)
    : IsPacked(header.Compression == TPSDCompression::PackBits), HasWideSamples(header.Depth == 16),
      StoredRowSize(static_cast<size_t>(PackedRowSize(header.Columns, header.Depth))), PackedSizes(packedSizes) {
    // The member has copied the reader at this channel's first size; the loop moves the shared one
    // on to the next channel's.
    uint64_t size = 0;
    for (uint32_t y = 0; y < header.Rows; ++y)
        size += IsPacked ? packedSizes.ReadWord() : StoredRowSize;
    // For 100 rows of 100 bytes, 156 packed bytes are refused and 157 pass.
    if (size * BestPackingRatio < uint64_t{StoredRowSize} * header.Rows)
        Refuse();
    Data = TByteReader(data.ReadBytes(size));
}

TByteSpan TPSDChannel::NextRow() {
    if (IsPacked)
        return UnpackRow();
    return HasWideSamples ? ReadHighBytes() : Data.ReadBytes(StoredRowSize);
}

TByteSpan TPSDChannel::UnpackRow() try {
    TByteReader packed(Data.ReadBytes(PackedSizes.ReadWord()));
    Row.clear();
    UnPackBits(Row, packed, packed.GetSize(), StoredRowSize);
    // A row must unpack to its exact size, and nothing but no-operation codes may be left over.
    if (Row.size() != StoredRowSize || AsText(packed.Rest()).find_first_not_of(NoOperation) != std::string_view::npos)
        Refuse();
    return Row;
} catch (const Exception&) {
    Refuse();
}

TByteSpan TPSDChannel::ReadHighBytes() {
    const TByteSpan samples = Data.ReadBytes(StoredRowSize);
    Row.resize(samples.size() / 2);
    // Samples are big-endian, so the high byte comes first.
    for (size_t x = 0; x < Row.size(); ++x)
        Row[x] = samples[2 * x];
    return Row;
}

} // namespace folvanex
