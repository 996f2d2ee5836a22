#pragma once

#include "engine/pdf/Syntax.h"
#include "platform/Stream.h"

namespace folvanex {

/// Ten digits, as a cross-reference entry needs them.
std::string FormatXrefOffset(uint64_t offset);

/// A PDF file being assembled in memory. It hands out the object numbers and records where each object begins.
///
/// The file is kept in pieces, and large streams stay where they are, so a save needs no second copy of the images and
/// no single block of the file's size: address space is short in a 32-bit host.
class TPDFOutput {
public:
    /// Returns the first of `count` new object numbers.
    int Reserve(int count);

    /// Objects must come in the order of their numbers. Raises EPDFError for one that does not.
    void BeginObject(int number);
    void EndObject() { Line("endobj"); }
    /// The number of the object that must come next.
    int NextObject() const { return static_cast<int>(Offsets.size()) + 1; }

    template <class... Parts>
    void Text(const Parts&... parts) {
        Write(Current(), parts...);
    }

    template <class... Parts>
    void Line(const Parts&... parts) {
        WriteLine(Current(), parts...);
    }

    /// Writes "stream" with a carriage return and a line feed, the data and "endstream".
    void Stream(TBytes data);
    /// The same with a carriage return behind the data, which must outlive this object.
    void BorrowedStream(TByteSpan data);

    /// Writes the cross-reference table and the trailer. Raises EPDFError if a reserved object is missing.
    void Finish(int catalog, int information);

    /// Allocates nothing.
    void CopyTo(TStream& stream) const;

private:
    struct TPiece {
        std::string Text;
        /// Follows the text.
        TByteSpan Data;
    };

    std::string& Current();
    void EndPiece(TByteSpan data);
    void BeginStream(TByteSpan data);
    uint64_t Position() const { return FinishedSize + Pieces.back().Text.size(); }

    std::vector<TPiece> Pieces{1};
    /// The size of all pieces but the last.
    uint64_t FinishedSize = 0;
    std::vector<TBytes> OwnedData;
    int Reserved = 0;
    /// Of object 1 onwards.
    std::vector<uint64_t> Offsets;
};

} // namespace folvanex
