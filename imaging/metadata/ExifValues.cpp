#include "imaging/metadata/ExifFormat.h"
#include "platform/CodePage.h"
#include "platform/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace folvanex {
namespace {

/// The largest number of the type; none holds a number below 0.
constexpr int64_t LargestOf(TExifType type) {
    switch (type) {
    case TExifType::Short: return 0xFFFF;
    case TExifType::Long: return 0xFFFFFFFF;
    default: return 0xFF;
    }
}

/// The tag's own type, or LONG where the tag allows it for numbers too large for that. A number stored in a type that
/// cannot hold it would read back as another number, so raises EExifError if no type of the tag holds them all.
TExifType TypeHolding(const TExifLookupRecord& tag, const std::vector<int64_t>& numbers) {
    const auto holdsAll = [&](TExifType type) {
        return std::ranges::all_of(numbers, [&](int64_t number) { return number >= 0 && number <= LargestOf(type); });
    };
    if (holdsAll(tag.ValueType))
        return tag.ValueType;
    if (tag.LongAllowed && holdsAll(TExifType::Long))
        return TExifType::Long;
    throw EExifError();
}

/// Returns the type written.
TExifType WriteIntegers(TByteWriter& out, std::string_view text, const TExifLookupRecord& tag) {
    if (text.empty() || text.ends_with(','))
        throw EExifError();
    std::vector<int64_t> numbers;
    for (const std::string_view item : Split(text, ','))
        numbers.push_back(ParseInteger(item, tag.ValueType == TExifType::Undefined ? 16 : 10));
    const TExifType type = TypeHolding(tag, numbers);
    for (const int64_t number : numbers) {
        if (type == TExifType::Long)
            out.WriteLongWord(static_cast<uint32_t>(number));
        else if (type == TExifType::Short)
            out.WriteWord(static_cast<uint16_t>(number));
        else
            out.WriteByte(static_cast<uint8_t>(number));
    }
    return type;
}

/// A numerator or denominator, which a RATIONAL holds from 0 to 2^32 - 1 and an SRATIONAL from -2^31 to 2^31 - 1.
/// Raises EExifError for one outside, which would read back as another number.
uint32_t RationalPart(std::string_view text, TExifType type) {
    const int64_t number = ParseInteger(text);
    const bool held =
        type == TExifType::SRational ? number >= INT32_MIN && number <= INT32_MAX : number >= 0 && number <= UINT32_MAX;
    if (!held)
        throw EExifError();
    return static_cast<uint32_t>(number);
}

void WriteRationals(TByteWriter& out, std::string_view text, TExifType type) {
    for (const std::string_view item : Split(text, ',')) {
        const size_t slash = item.find('/');
        out.WriteLongWord(RationalPart(item.substr(0, slash), type));
        out.WriteLongWord(slash != std::string_view::npos ? RationalPart(item.substr(slash + 1), type) : 1);
    }
}

double ParseDecimal(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const std::from_chars_result result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value))
        throw EConvertError("Conversion error - value is not a number.");
    return value;
}

} // namespace

TExifValue TExif::EncodeValue(const TExifLookupRecord& tag) const {
    const std::string text = Values.GetValue(tag.Name);
    TByteWriter out;
    TExifType type = tag.ValueType;
    switch (tag.ValueType) {
    case TExifType::ASCII:
        out.WriteText(UTF8Text ? ToUTF8(FromAnsi(text)) : text);
        out.WriteByte(0);
        break;
    case TExifType::Rational:
    case TExifType::SRational: WriteRationals(out, text, tag.ValueType); break;
    default: type = WriteIntegers(out, text, tag);
    }
    return {type, out.GetSize() / SizeOfValue(type), out.TakeBytes()};
}

double TExif::ParseRational(std::string_view text) {
    const std::vector<std::string_view> parts = Split(text, '/');
    if (text.empty() || parts.size() > 2)
        return 0;
    if (parts.size() == 1)
        return ParseDecimal(text);
    const int64_t numerator = ParseInteger(parts[0]);
    const int64_t denominator = ParseInteger(parts[1]);
    if (denominator == 0)
        throw EConvertError("Conversion error - division by zero.");
    return static_cast<double>(numerator) / static_cast<double>(denominator);
}

} // namespace folvanex
