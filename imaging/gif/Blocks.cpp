/*
 * Reads and writes the length-prefixed sub-blocks, text lines and row order of GIF data.
 * ReadBlocks wraps a stream in a TByteReader for the other readers, which signal truncated data
 * through ReadCheck. A length of zero ends a series, and ReadByte supplies that zero at the end of
 * the data.
 */
#include "imaging/gif/Blocks.h"

#include "imaging/gif/Item.h"

namespace folvanex {

void ReadBlocks(TStream& stream, const std::function<void(TByteReader&)>& read) {
    const uint64_t start = stream.GetPosition();
    const TStreamContents contents(stream);
    // Going back before `read` runs means that an exception leaves the stream where it was; after
    // success the position moves on by what was consumed.
    stream.SetPosition(start);
    TByteReader in(contents.Bytes());
    read(in);
    stream.SetPosition(start + in.GetPosition());
}

TByteSpan ReadCheck(TByteReader& in, size_t count) {
    if (in.Remaining() < count)
        RaiseGIFError(PrematureEndMessage);
    return in.ReadBytes(count);
}

uint8_t ReadByte(TByteReader& in) {
    return in.AtEnd() ? 0 : in.ReadByte();
}

std::optional<uint8_t> PeekByte(const TByteReader& in) {
    return in.AtEnd() ? std::nullopt : std::optional(in.Rest().front());
}

std::optional<uint8_t> PeekPastZeros(TByteReader& in) {
    // At the end of the data the optional is empty and differs from 0, so the loop stops there
    // too.
    while (PeekByte(in) == 0)
        in.Skip(1);
    return PeekByte(in);
}

void WriteByte(TStream& stream, uint8_t value) {
    stream.Write({&value, 1});
}

TByteSpan ReadSubBlock(TByteReader& in) {
    // A missing length byte counts as 0 and gives an empty block, whereas a length larger than
    // what remains raises.
    return ReadCheck(in, ReadByte(in));
}

void SkipSubBlocks(TByteReader& in) {
    bool isTerminator = false;
    while (!isTerminator)
        isTerminator = ReadSubBlock(in).empty();
}

void WriteSubBlocks(TByteWriter& out, TByteSpan data) {
    for (TByteReader in(data); !in.AtEnd();) {
        // 600 bytes become blocks of 255, 255 and 90. Empty data writes nothing, not even a
        // length.
        const TByteSpan block = in.ReadUpTo(MaxSubBlockSize);
        out.WriteByte(block.size());
        out.WriteBytes(block);
    }
}

std::vector<std::string> ReadStrings(TByteReader& in) {
    std::vector<std::string> lines;
    for (TByteSpan block = ReadSubBlock(in); !block.empty(); block = ReadSubBlock(in))
        lines.emplace_back(AsText(block).substr(0, AsText(block).find('\0')));
    return lines;
}

void WriteStrings(TByteWriter& out, const std::vector<std::string>& lines) {
    // An empty line writes no sub-block, as its zero length would end the list early. A line over
    // 255 bytes is split, and ReadStrings returns each piece as a line of its own.
    for (const std::string& line : lines)
        WriteSubBlocks(out, AsBytes(line));
    out.WriteByte(0);
}

uint16_t CheckedDimension(int value) {
    if (value < 0 || value > std::numeric_limits<uint16_t>::max())
        RaiseGIFError(InvalidDimensionsMessage);
    return static_cast<uint16_t>(value);
}

std::vector<int> StoredRowOrder(int height, bool interlaced) {
    struct TPass {
        int FirstRow;
        int Step;
    };
    static constexpr TPass interlacedPasses[] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
    static constexpr TPass singlePass[] = {{0, 1}};

    std::vector<int> rows;
    // Ten interlaced rows are stored in the order 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
    for (const TPass& pass : interlaced ? std::span<const TPass>(interlacedPasses) : singlePass) {
        for (int row = pass.FirstRow; row < height; row += pass.Step)
            rows.push_back(row);
    }
    return rows;
}

} // namespace folvanex
