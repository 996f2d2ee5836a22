#pragma once

#include "platform/Color.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace folvanex {

// How values are spelt in the PDF. Nothing here depends on a locale, and every line ends with a bare carriage return.
// Only the keyword "stream" takes a line feed as well (TPDFOutput).

/// At most 15 significant digits, without trailing zeros or an exponent. NaN, the infinities and magnitudes below
/// 10^-digits are written as 0.
std::string FormatPDFNumber(double value, uint8_t digits = 4);

/// Written in parentheses, with its own parentheses and backslashes escaped, and each CR as "\r".
struct TLiteral {
    std::string_view Text;
};

/// Written as a literal in PDFDocEncoding, the encoding in which readers take a string that has no byte order mark, or,
/// when that encoding lacks one of its characters, as UTF-16BE behind a byte order mark, in hexadecimal.
struct TTextString {
    std::u16string_view Text;
};

/// An address in UTF-8, written as a literal with every byte outside printable ASCII as a %xx escape. Readers take an
/// address as ASCII, and would pass other bytes on as they guess.
struct TURI {
    std::string_view Text;
};

/// Written behind a slash, with the bytes that a name cannot hold as #xx.
struct TName {
    std::string_view Text;
};

/// Written as "n 0 R".
struct TReference {
    int Number;
};

void WritePart(std::string& out, std::string_view text);
void WritePart(std::string& out, int64_t integer);
void WritePart(std::string& out, TLiteral literal);
void WritePart(std::string& out, TTextString text);
void WritePart(std::string& out, TURI uri);
void WritePart(std::string& out, TName name);
void WritePart(std::string& out, TReference reference);

/// Appends the parts with nothing between them.
template <class... Parts>
void Write(std::string& out, const Parts&... parts) {
    (WritePart(out, parts), ...);
}

template <class... Parts>
void WriteLine(std::string& out, const Parts&... parts) {
    Write(out, parts...);
    out += '\r';
}

/// Appends a line of a content stream: the operands, then the operator.
void WriteOperator(std::string& out, std::initializer_list<double> operands, std::string_view name);

// The colour's top byte is ignored.
void WriteStrokeColor(std::string& out, TColor color);
void WriteFillColor(std::string& out, TColor color);

} // namespace folvanex
