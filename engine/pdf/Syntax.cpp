#include "engine/pdf/Syntax.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

namespace folvanex {
namespace {

constexpr struct {
    int SignificantDigits = 15;
    char DecimalSeparator = '.';
} PDFFormatSettings;

constexpr double SmallestOperand = 1e-4;

/// Readers refuse an integer that overflows 64 bits, but take the same digits as a real.
constexpr int MaxIntegerDigits = 18;

/// Digits times 10^Exponent.
struct TDecimal {
    int64_t Digits = 0;
    int Exponent = 0;
};

TDecimal RoundExactly(double magnitude) {
    // "d.dddddddddddddde+xx"
    std::array<char, 32> text{};
    constexpr int count = PDFFormatSettings.SignificantDigits;
    const char* end = std::to_chars(text.begin(), text.end(), magnitude, std::chars_format::scientific, count - 1).ptr;
    text[1] = text[0];
    TDecimal decimal;
    std::from_chars(&text[1], end, decimal.Digits);
    std::from_chars(&text[count + 3], end, decimal.Exponent);
    decimal.Exponent = (text[count + 2] == '-' ? -decimal.Exponent : decimal.Exponent) - (count - 1);
    return decimal;
}

/// Moves 15 digits in front of the point with one multiplication by an exact power of ten. The product's own rounding
/// can reach a tie but never cross one, so only a tie needs the exact method.
TDecimal RoundToSignificantDigits(double magnitude) {
    if (magnitude < SmallestOperand || magnitude >= 1e15)
        return RoundExactly(magnitude);
    // Most lengths have a few decimals. Where the product with 10^4 is a whole number below 10^15, that number is the
    // rounding: the product's error of half an ulp is far less than half the distance between 15-digit decimals.
    if (const double tenThousandths = magnitude * 1e4;
        tenThousandths < 1e15 && tenThousandths == std::floor(tenThousandths))
        return {static_cast<int64_t>(tenThousandths), -4};
    int exponent = 0;
    double scale = 1;
    for (; magnitude * scale < 1e14; scale *= 10)
        --exponent;
    const double scaled = magnitude * scale;
    const auto digits = static_cast<int64_t>(scaled);
    const double fraction = scaled - static_cast<double>(digits);
    return fraction == 0.5 ? RoundExactly(magnitude) : TDecimal{digits + (fraction > 0.5), exponent};
}

/// The most characters that WriteReal writes: a sign, the 309 digits of the largest double, and ".0".
constexpr size_t MaxRealLength = 312;

char* Append(char* out, std::string_view text) {
    return std::ranges::copy(text, out).out;
}

/// Writes the decimal's digits with its point in place, and returns the end of what it wrote.
char* WritePlain(char* out, TDecimal decimal) {
    std::array<char, 20> text{};
    std::string_view digits(text.begin(), std::to_chars(text.begin(), text.end(), decimal.Digits).ptr);
    const std::ptrdiff_t whole = std::ssize(digits) + decimal.Exponent;
    digits = digits.substr(0, digits.find_last_not_of('0') + 1);

    if (whole <= 0) {
        *out++ = '0';
        *out++ = PDFFormatSettings.DecimalSeparator;
        return Append(std::fill_n(out, -whole, '0'), digits);
    }
    if (whole < std::ssize(digits)) {
        out = Append(out, digits.substr(0, whole));
        *out++ = PDFFormatSettings.DecimalSeparator;
        return Append(out, digits.substr(whole));
    }
    out = std::fill_n(Append(out, digits), whole - std::ssize(digits), '0');
    if (whole > MaxIntegerDigits) {
        *out++ = PDFFormatSettings.DecimalSeparator;
        *out++ = '0';
    }
    return out;
}

/// Writes into room for MaxRealLength characters, and returns the end of what it wrote.
char* WriteReal(char* out, double value, double smallest) {
    const double magnitude = std::abs(value);
    if (!std::isfinite(value) || magnitude < smallest) {
        *out++ = '0';
        return out;
    }
    if (magnitude < 1e9 && value == static_cast<int32_t>(value))
        return std::to_chars(out, out + MaxRealLength, static_cast<int32_t>(value)).ptr;
    if (value < 0)
        *out++ = '-';
    return WritePlain(out, RoundToSignificantDigits(magnitude));
}

// clang-format off
/// The characters that PDFDocEncoding puts elsewhere than Latin-1 does.
constexpr std::pair<char16_t, char> PDFDocBytes[] = {
    {u'˘', '\x18'}, {u'ˇ', '\x19'}, {u'ˆ', '\x1A'}, {u'˙', '\x1B'}, {u'˝', '\x1C'}, {u'˛', '\x1D'}, {u'˚', '\x1E'},
    {u'˜', '\x1F'}, {u'•', '\x80'}, {u'†', '\x81'}, {u'‡', '\x82'}, {u'…', '\x83'}, {u'—', '\x84'}, {u'–', '\x85'},
    {u'ƒ', '\x86'}, {u'⁄', '\x87'}, {u'‹', '\x88'}, {u'›', '\x89'}, {u'−', '\x8A'}, {u'‰', '\x8B'}, {u'„', '\x8C'},
    {u'“', '\x8D'}, {u'”', '\x8E'}, {u'‘', '\x8F'}, {u'’', '\x90'}, {u'‚', '\x91'}, {u'™', '\x92'}, {u'ﬁ', '\x93'},
    {u'ﬂ', '\x94'}, {u'Ł', '\x95'}, {u'Œ', '\x96'}, {u'Š', '\x97'}, {u'Ÿ', '\x98'}, {u'Ž', '\x99'}, {u'ı', '\x9A'},
    {u'ł', '\x9B'}, {u'œ', '\x9C'}, {u'š', '\x9D'}, {u'ž', '\x9E'}, {u'€', '\xA0'},
};
// clang-format on

/// Nothing for a character that PDFDocEncoding lacks.
std::optional<char> PDFDocByte(char16_t character) {
    const auto* found = std::ranges::find(PDFDocBytes, character, &std::pair<char16_t, char>::first);
    if (found != std::end(PDFDocBytes))
        return found->second;
    // The other codes are those of Latin-1, apart from eight accents below the space, 0x7F to 0xA0, and 0xAD.
    const bool isLatin1 = character < 0x18 || (character >= ' ' && character < 0x7F) ||
                          (character > 0xA0 && character <= 0xFF && character != 0xAD);
    return isLatin1 ? std::optional(static_cast<char>(character)) : std::nullopt;
}

/// The bytes that a literal escapes with a backslash. A reader takes a raw CR, alone or before an LF, for a line end,
/// and reads every line end as an LF; only the escape "\r" keeps it a CR.
bool IsEscaped(char byte) {
    return (byte == '(') | (byte == ')') | (byte == '\\') | (byte == '\r');
}

/// What follows the backslash. A backslash before a raw CR would continue the line and drop the CR.
char EscapeOf(char byte) {
    return byte == '\r' ? 'r' : byte;
}

/// Whether a literal must escape one of the text's bytes. Most text has none. A loop without an early exit, over a flag
/// that is a byte rather than a bool, is one that the compiler vectorises, and finds that out many bytes at a time.
bool NeedsEscapes(std::string_view text) {
    uint8_t found = 0;
    for (const char byte : text)
        found |= IsEscaped(byte);
    return found;
}

constexpr std::string_view HexDigits = "0123456789ABCDEF";

/// The byte as two hexadecimal digits behind `marker`.
void WriteHexByte(std::string& out, char marker, uint8_t byte) {
    out.append({marker, HexDigits[byte >> 4], HexDigits[byte & 15]});
}

/// A hexadecimal string, which needs no escapes, of the text's UTF-16BE code units behind the byte order mark.
void WriteUTF16(std::string& out, std::u16string_view text) {
    out += "<FEFF";
    for (const char16_t unit : text) {
        for (const int shift : {12, 8, 4, 0})
            out += HexDigits[(unit >> shift) & 15];
    }
    out += '>';
}

void WriteColor(std::string& out, TColor color, std::string_view name) {
    WriteOperator(out, {RedOf(color) / 255.0, GreenOf(color) / 255.0, BlueOf(color) / 255.0}, name);
}

} // namespace

std::string FormatPDFNumber(double value, uint8_t digits) {
    std::array<char, MaxRealLength> text;
    return {text.data(), WriteReal(text.data(), value, 1 / std::pow(10, digits))};
}

void WritePart(std::string& out, std::string_view text) {
    out += text;
}

void WritePart(std::string& out, int64_t integer) {
    std::array<char, 20> text{};
    out.append(text.data(), std::to_chars(text.begin(), text.end(), integer).ptr - text.data());
}

void WritePart(std::string& out, TLiteral literal) {
    out += '(';
    if (!NeedsEscapes(literal.Text)) {
        out.append(literal.Text) += ')';
        return;
    }
    size_t written = 0;
    for (size_t i = 0; i < literal.Text.size(); ++i) {
        if (const char byte = literal.Text[i]; IsEscaped(byte)) {
            out.append(literal.Text.substr(written, i - written)).append({'\\', EscapeOf(byte)});
            written = i + 1;
        }
    }
    out.append(literal.Text.substr(written)) += ')';
}

void WritePart(std::string& out, TTextString text) {
    std::string bytes;
    for (const char16_t character : text.Text) {
        const std::optional<char> byte = PDFDocByte(character);
        if (!byte)
            return WriteUTF16(out, text.Text);
        bytes += *byte;
    }
    WritePart(out, TLiteral{bytes});
}

void WritePart(std::string& out, TURI uri) {
    std::string escaped;
    for (const char character : uri.Text) {
        if (const auto byte = static_cast<uint8_t>(character); byte > ' ' && byte < 0x7F)
            escaped += character;
        else
            WriteHexByte(escaped, '%', byte);
    }
    WritePart(out, TLiteral{escaped});
}

void WritePart(std::string& out, TName name) {
    constexpr std::string_view delimiters = "#%()/<>[]{}";
    out += '/';
    for (const char character : name.Text) {
        const auto byte = static_cast<uint8_t>(character);
        if (byte > ' ' && byte <= '~' && delimiters.find(character) == std::string_view::npos)
            out += character;
        else if (byte != 0) // No name may hold a zero byte, even as #00.
            WriteHexByte(out, '#', byte);
    }
}

void WritePart(std::string& out, TReference reference) {
    Write(out, reference.Number, " 0 R");
}

void WriteOperator(std::string& out, std::initializer_list<double> operands, std::string_view name) {
    // The line is put together here and appended in one piece, because appending each number, space and name on its
    // own costs more than formatting them. WriteReal does not check its room, so before each number there must be room
    // for the longest real and its space; where there is not, what the line holds goes out first. Beyond that, the size
    // trades stack for pieces. Room for four of the longest reals, 1.2 KB, holds a line of six operands in one piece
    // while its numbers are below 10^180, and lengths on a page, below 10^18, take at most 21 characters each. The room
    // is not cleared, so its size costs no time.
    std::array<char, 4 * MaxRealLength> line;
    char* end = line.data();
    const auto roomLeft = [&] { return static_cast<size_t>(line.data() + line.size() - end); };
    for (const double operand : operands) {
        if (roomLeft() <= MaxRealLength) {
            out.append(line.data(), end);
            end = line.data();
        }
        end = WriteReal(end, operand, SmallestOperand);
        *end++ = ' ';
    }
    if (name.size() < roomLeft()) {
        end = Append(end, name);
        *end++ = '\r';
        out.append(line.data(), end);
    } else {
        out.append(line.data(), end);
        WriteLine(out, name);
    }
}

void WriteStrokeColor(std::string& out, TColor color) {
    WriteColor(out, color, "RG");
}

void WriteFillColor(std::string& out, TColor color) {
    WriteColor(out, color, "rg");
}

} // namespace folvanex
