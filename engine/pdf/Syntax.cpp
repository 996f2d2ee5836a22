#include "engine/pdf/Syntax.h"

#include <array>
#include <charconv>
#include <cmath>

namespace folvanex {
namespace {

constexpr struct {
    int SignificantDigits = 15;
    char DecimalSeparator = '.';
} PDFFormatSettings;

constexpr double SmallestOperand = 1e-4;

/// Readers refuse an integer that overflows 64 bits, but take the same digits as a real.
constexpr size_t MaxIntegerDigits = 18;

/// Writes digits[0].digits[1...] times 10^exponent without an exponent.
void WritePlain(std::string& out, std::string_view digits, int exponent) {
    if (exponent < 0) {
        out.append({'0', PDFFormatSettings.DecimalSeparator}).append(-exponent - 1, '0').append(digits);
        return;
    }
    const size_t whole = exponent + 1;
    if (digits.size() > whole) {
        out.append(digits.substr(0, whole)).append(1, PDFFormatSettings.DecimalSeparator).append(digits.substr(whole));
        return;
    }
    out.append(digits).append(whole - digits.size(), '0');
    if (whole > MaxIntegerDigits)
        out.append({PDFFormatSettings.DecimalSeparator, '0'});
}

void WriteReal(std::string& out, double value, double smallest) {
    const double magnitude = std::abs(value);
    if (!std::isfinite(value) || magnitude < smallest) {
        out += '0';
        return;
    }
    if (magnitude < 1e9 && value == static_cast<int32_t>(value))
        return WritePart(out, static_cast<int32_t>(value));

    // "d.dddddddddddddde+xx"
    std::array<char, 32> text{};
    constexpr int count = PDFFormatSettings.SignificantDigits;
    const char* end = std::to_chars(text.begin(), text.end(), magnitude, std::chars_format::scientific, count - 1).ptr;
    int exponent = 0;
    std::from_chars(&text[count + 3], end, exponent);
    text[1] = text[0];
    const std::string_view digits(&text[1], count);

    if (value < 0)
        out += '-';
    WritePlain(out, digits.substr(0, digits.find_last_not_of('0') + 1), text[count + 2] == '-' ? -exponent : exponent);
}

void WriteColor(std::string& out, TColor color, std::string_view name) {
    WriteOperator(out, {RedOf(color) / 255.0, GreenOf(color) / 255.0, BlueOf(color) / 255.0}, name);
}

} // namespace

std::string FormatPDFNumber(double value, uint8_t digits) {
    std::string text;
    WriteReal(text, value, 1 / std::pow(10, digits));
    return text;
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
    size_t written = 0;
    for (size_t i = 0; i < literal.Text.size(); ++i) {
        if (const char byte = literal.Text[i]; byte == '(' || byte == ')' || byte == '\\') {
            out.append(literal.Text.substr(written, i - written)) += '\\';
            written = i;
        }
    }
    out.append(literal.Text.substr(written)) += ')';
}

void WritePart(std::string& out, TName name) {
    constexpr std::string_view delimiters = "#%()/<>[]{}";
    constexpr std::string_view hexDigits = "0123456789ABCDEF";
    out += '/';
    for (const char character : name.Text) {
        const auto byte = static_cast<uint8_t>(character);
        if (byte > ' ' && byte <= '~' && delimiters.find(character) == std::string_view::npos)
            out += character;
        else if (byte != 0) // No name may hold a zero byte, even as #00.
            out.append({'#', hexDigits[byte >> 4], hexDigits[byte & 15]});
    }
}

void WritePart(std::string& out, TReference reference) {
    Write(out, reference.Number, " 0 R");
}

void WriteOperator(std::string& out, std::initializer_list<double> operands, std::string_view name) {
    for (const double operand : operands) {
        WriteReal(out, operand, SmallestOperand);
        out += ' ';
    }
    WriteLine(out, name);
}

void WriteStrokeColor(std::string& out, TColor color) {
    WriteColor(out, color, "RG");
}

void WriteFillColor(std::string& out, TColor color) {
    WriteColor(out, color, "rg");
}

} // namespace folvanex
