#include "engine/pdf/Output.h"

#include "engine/PDFError.h"
#include "platform/Text.h"

namespace folvanex {
namespace {

/// Smaller streams are copied into the text, so that the file is not written in many small pieces.
constexpr size_t PieceSize = 64 * 1024;

void CheckNumbering(bool agrees) {
    if (!agrees)
        throw EPDFError("Error indexing PDF contents.");
}

} // namespace

std::string FormatXrefOffset(uint64_t offset) {
    return ZeroPad(static_cast<int64_t>(offset), 10);
}

int TPDFOutput::Reserve(int count) {
    const int first = Reserved + 1;
    Reserved = static_cast<int>(CheckedSize(uint64_t{1} * Reserved + count));
    return first;
}

void TPDFOutput::BeginObject(int number) {
    CheckNumbering(number == NextObject());
    Offsets.push_back(Position());
    Line(number, " 0 obj");
}

void TPDFOutput::Stream(TBytes data) {
    BeginStream(data.size() < PieceSize ? data : OwnedData.emplace_back(std::move(data)));
    Line("endstream");
}

void TPDFOutput::BorrowedStream(TByteSpan data) {
    BeginStream(data);
    Line("\rendstream");
}

void TPDFOutput::BeginStream(TByteSpan data) {
    // The keyword needs a line feed behind it: after a bare carriage return, a reader would take a line feed that
    // begins the data for part of the line end.
    Text("stream\r\n");
    if (data.size() < PieceSize)
        Text(AsText(data));
    else
        EndPiece(data);
}

void TPDFOutput::Finish(int catalog, int information) {
    CheckNumbering(NextObject() == Reserved + 1);
    const uint64_t table = Position();
    Line("xref");
    Line("0 ", NextObject());
    Line("0000000000 65535 f ");
    for (const uint64_t offset : Offsets)
        Line(FormatXrefOffset(offset), " 00000 n ");
    Line("trailer");
    Line("<< ");
    Line("/Size ", NextObject());
    Line("/Info ", TReference{information});
    Line("/Root ", TReference{catalog});
    Line(">> ");
    Line("startxref");
    Line(table);
    Line("%%EOF");
}

void TPDFOutput::CopyTo(TStream& stream) const {
    for (const TPiece& piece : Pieces) {
        stream.Write(AsBytes(piece.Text));
        stream.Write(piece.Data);
    }
}

std::string& TPDFOutput::Current() {
    if (Pieces.back().Text.size() >= PieceSize)
        EndPiece({});
    return Pieces.back().Text;
}

void TPDFOutput::EndPiece(TByteSpan data) {
    FinishedSize = Position() + data.size();
    Pieces.back().Text.shrink_to_fit();
    Pieces.back().Data = data;
    Pieces.emplace_back();
}

} // namespace folvanex
