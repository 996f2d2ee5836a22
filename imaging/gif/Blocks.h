#pragma once

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/Stream.h"

#include <functional>
#include <string>

namespace folvanex {

// The framing that all blocks of a GIF file share.

constexpr uint8_t ExtensionIntroducer = '!';
constexpr uint8_t ImageSeparator = ',';
constexpr uint8_t TrailerByte = ';';
constexpr size_t MaxSubBlockSize = 255;

// In the packed fields of both the screen descriptor and the image descriptor.
constexpr int HasColorTableFlag = 0x80;
constexpr int ColorTableSizeBits = 0x07;

constexpr const char* PrematureEndMessage = "Premature end of data";
constexpr const char* InvalidDataMessage = "Invalid GIF data";
constexpr const char* InvalidColorIndexMessage = "Invalid color index";
constexpr const char* InvalidDimensionsMessage = "Invalid image dimensions";
constexpr const char* InvalidIntroducerMessage = "Invalid extension introducer";
constexpr const char* NoColorTableMessage = "No global or local color table defined";
constexpr const char* ScreenExceededMessage = "Image exceeds Logical Screen size";
constexpr const char* ScreenTooNarrowMessage = "Image width too small for contained frames";
constexpr const char* ScreenTooLowMessage = "Image height too small for contained frames";

/// Lets `read` work on the rest of a stream, which it leaves behind what was read, or after a failure where it was.
void ReadBlocks(TStream& stream, const std::function<void(TByteReader&)>& read);

/// Exactly `count` bytes, or else "Premature end of data".
TByteSpan ReadCheck(TByteReader& in, size_t count);
/// 0 at the end of the data, which thus also ends a series of sub-blocks.
uint8_t ReadByte(TByteReader& in);
/// Nothing at the end of the data.
std::optional<uint8_t> PeekByte(const TByteReader& in);
/// Moves past the zero bytes that some writers leave between blocks, and peeks at the byte after them.
std::optional<uint8_t> PeekPastZeros(TByteReader& in);
void WriteByte(TStream& stream, uint8_t value);

/// Empty for the terminator.
TByteSpan ReadSubBlock(TByteReader& in);
/// Moves past sub-blocks up to their terminator, or to the end of the data. One that is cut short raises "Premature
/// end of data".
void SkipSubBlocks(TByteReader& in);
/// Splits `data` over as many sub-blocks as it needs, and writes no terminator.
void WriteSubBlocks(TByteWriter& out, TByteSpan data);

/// A line for each sub-block, cut at its first zero byte.
std::vector<std::string> ReadStrings(TByteReader& in);
void WriteStrings(TByteWriter& out, const std::vector<std::string>& lines);

/// The number of entries in the colour table that a descriptor's packed field announces.
constexpr int ColorTableSize(uint8_t packed) {
    return packed & HasColorTableFlag ? 2 << (packed & ColorTableSizeBits) : 0;
}

inline bool ScanForByte(TByteSpan bytes, uint8_t value) {
    return AsText(bytes).find(static_cast<char>(value)) != std::string_view::npos;
}

/// Narrows a position or size to the 16 bits that a descriptor has for it, or raises "Invalid image dimensions".
uint16_t CheckedDimension(int value);

/// A frame's rows in the order in which the file stores them (GIF89a, appendix E).
std::vector<int> StoredRowOrder(int height, bool interlaced);

} // namespace folvanex
