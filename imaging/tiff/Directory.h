#pragma once

#include "imaging/TIFImage_7.h"

namespace folvanex {

// The structure of a file (TIFF 6.0, section 2).

constexpr uint16_t TIFFMagic = 42;
/// Values of up to this many bytes stand in their entry, in place of an offset.
constexpr size_t ValueFieldSize = 4;

enum class TTag : uint16_t {
    ImageWidth = 256,
    ImageLength = 257,
    BitsPerSample = 258,
    Compression = 259,
    PhotometricInterpretation = 262,
    FillOrder = 266,
    StripOffsets = 273,
    SamplesPerPixel = 277,
    RowsPerStrip = 278,
    StripByteCounts = 279,
    XResolution = 282,
    YResolution = 283,
    PlanarConfiguration = 284,
    T4Options = 292,
    ResolutionUnit = 296,
    Predictor = 317,
    ColorMap = 320,
    InkSet = 332,
    NumberOfInks = 334,
    ExtraSamples = 338,
    IPTC = 33723,
    Photoshop = 34377,
};

enum TResolutionUnit : uint16_t { NoUnit = 1, Inch = 2, Centimeter = 3 };

struct TEntry {
    bool HoldsIntegers() const { return Type == TExifType::Short || Type == TExifType::Long; }
    uint64_t ByteCount() const { return uint64_t{Count} * SizeOfValue(Type); }
    /// The next of the entry's Values.
    uint32_t ReadInteger(TByteReader& values) const {
        return Type == TExifType::Short ? values.ReadWord() : values.ReadLongWord();
    }

    TTag Tag;
    TExifType Type;
    uint32_t Count;
    /// As many of the values as the file holds.
    TByteReader Values;
};

/// A place in the chain of directories. Values beyond the end of the file are taken not to be there, and a link to the
/// next directory that the file cuts short is taken to end the chain; but a file that ends within the entries has lost
/// what they say, so reading them raises EReadError.
class TDirectory {
public:
    /// The first directory, or nothing if the data do not begin like a TIFF file. Sets the stream's byte order.
    static std::optional<TDirectory> First(TBEMemoryStream& file);

    uint32_t GetOffset() const { return Offset; }
    /// The file, standing at the directory.
    TByteReader Reader() const { return At(Offset); }
    /// Whether the file holds the entry count and all the entries.
    bool IsWhole() const;
    /// Raises EReadError unless IsWhole.
    std::vector<TEntry> ReadEntries() const;
    /// At offset 0 if this is the last. Raises EReadError unless IsWhole.
    TDirectory Next() const;

private:
    TDirectory(const TByteReader& file, uint32_t offset) : File(file), Offset(offset) {}

    TByteReader At(uint64_t position) const { return File.At(std::min<uint64_t>(position, File.GetSize())); }
    /// The file, standing at the entry count of a whole directory.
    TByteReader Entries() const;
    TEntry ReadEntry(TByteReader& in) const;

    TByteReader File;
    uint32_t Offset;
};

} // namespace folvanex
