#include "imaging/metadata/ExifFormat.h"
#include "platform/CodePage.h"
#include "platform/Text.h"

#include <charconv>
#include <cmath>

namespace folvanex {
namespace {

void WriteIntegers(TByteWriter& out, std::string_view text, TExifType type) {
    if (text.empty() || text.ends_with(','))
        throw EExifError();
    for (const std::string_view item : Split(text, ',')) {
        const int64_t number = ParseInteger(item, type == TExifType::Undefined ? 16 : 10);
        if (type == TExifType::Short)
            out.WriteWord(number);
        else
            out.WriteByte(number);
    }
}

void WriteRationals(TByteWriter& out, std::string_view text) {
    for (const std::string_view item : Split(text, ',')) {
        const size_t slash = item.find('/');
        out.WriteLongWord(ParseInteger(item.substr(0, slash)));
        out.WriteLongWord(slash != std::string_view::npos ? ParseInteger(item.substr(slash + 1)) : 1);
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
    switch (tag.ValueType) {
    case TExifType::ASCII:
        out.WriteText(UTF8Text ? ToUTF8(FromAnsi(text)) : text);
        out.WriteByte(0);
        break;
    case TExifType::Rational:
    case TExifType::SRational: WriteRationals(out, text); break;
    default: WriteIntegers(out, text, tag.ValueType);
    }
    return {tag.ValueType, out.GetSize() / SizeOfValue(tag.ValueType), out.TakeBytes()};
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
