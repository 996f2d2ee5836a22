/*
 * Assembles small TIFF files for the tests, from raw strip bytes and a map of tags, and supplies
 * sample bitmaps. The setters change the map and return the object, so that calls can be chained;
 * a later call for a tag replaces the earlier value. Nothing is checked for consistency, which
 * lets a test describe a broken file. Bytes lays out the result without changing the object.
 */
#pragma once

#include "imaging/TIFImage_7.h"
#include "tests/support/Documents.h"

#include <map>

namespace folvanex {

/// A small big-endian file of one page, whose tags a test may alter. The strips' bytes begin at offset 8.
struct TTIFFFile {
    struct TField {
        uint16_t Type;
        std::vector<uint32_t> Values;
    };

    /// Bilevel, black is zero, uncompressed, in one strip.
    TTIFFFile(uint32_t width, uint32_t height, std::string_view hexStrips) : Strips(Hex(hexStrips)) {
        // Tags left out here, such as bits per sample, compression and rows per strip, make the
        // reader fall back on its defaults.
        Long(256, {width}).Long(257, {height}).Short(262, {1}).Short(273, {8}).Short(279, {uint32_t(Strips.size())});
    }

    TTIFFFile& Set(uint16_t tag, uint16_t type, std::vector<uint32_t> values) {
        Fields[tag] = {type, std::move(values)};
        return *this;
    }
    TTIFFFile& Short(uint16_t tag, std::vector<uint32_t> values) { return Set(tag, 3, std::move(values)); }
    TTIFFFile& Long(uint16_t tag, std::vector<uint32_t> values) { return Set(tag, 4, std::move(values)); }
    TTIFFFile& Without(uint16_t tag) {
        Fields.erase(tag);
        return *this;
    }
    // Sets three tags that have to agree: Samples(2, {8, 8, 8}) means RGB, 8 bits for each sample,
    // 3 samples.
    TTIFFFile& Samples(uint32_t photometric, const std::vector<uint32_t>& bits) {
        return Short(262, {photometric}).Short(258, bits).Short(277, {uint32_t(bits.size())});
    }
    TTIFFFile& Coded(uint32_t compression) { return Short(259, {compression}); }

    /// The directory comes last, so the file ends with `nextDirectory`.
    TBytes Bytes(uint32_t nextDirectory = 0) const {
        TByteWriter out(TByteOrder::BigEndian);
        TByteWriter entries(TByteOrder::BigEndian);
        out.WriteBytes(Hex("4D4D 002A 00000000"));
        out.WriteBytes(Strips);
        for (const auto& [tag, field] : Fields) {
            // Types other than SHORT are written as four bytes for each value.
            const size_t size = field.Values.size() * (field.Type == 3 ? 2 : 4);
            entries.WriteWord(tag);
            entries.WriteWord(field.Type);
            // A RATIONAL takes two values, so {599, 2} counts as one item of 8 bytes.
            entries.WriteLongWord(field.Values.size() / (field.Type == 5 ? 2 : 1));
            // An entry has room for 4 bytes. Longer values go behind the strips, and the entry
            // holds their offset, which must be taken before they are written.
            if (size > 4)
                entries.WriteLongWord(out.GetSize());
            TByteWriter& place = size > 4 ? out : entries;
            for (const uint32_t value : field.Values)
                field.Type == 3 ? place.WriteWord(value) : place.WriteLongWord(value);
            // One SHORT is followed by 2 zero bytes and an empty list by 4; after an offset
            // nothing is added.
            entries.WriteZeros(4 - std::min<size_t>(size, 4));
        }
        // The directory's place is known once all long values are out.
        out.PatchLongWord(4, out.GetSize());
        out.WriteWord(Fields.size());
        out.WriteBytes(entries.Bytes());
        out.WriteLongWord(nextDirectory);
        return out.TakeBytes();
    }

    TBytes Strips;
    // The map's ascending order gives the sorted entries that TIFF requires.
    std::map<uint16_t, TField> Fields;
};

inline TBytes TIFFOf(TBitmap bitmap, TTIFFCompression compression) {
    TTIFImage tiff;
    tiff.Compression = compression;
    tiff.Assign(&bitmap);
    return Save(tiff);
}

// Widths such as 67, 13 and 5 end a row inside a byte at 1 or 4 bits, while 64 fills its bytes.
// The palettes include reversed and uneven greys, which a writer must not take for a plain ramp.
inline std::vector<TBitmap> PicturesOfEveryKind() {
    const TPalette twoGrays{MakeGray(200), MakeGray(9)};
    const TPalette backwardsRamp{clWhite, MakeGray(0x88), MakeGray(0x11)};
    return {TestPicture(pf1bit, 67, 23, {clBlack, clWhite}),
            TestPicture(pf1bit, 64, 9, {clWhite, clBlack}),
            TestPicture(pf1bit, 5, 3, twoGrays),
            TestPicture(pf4bit, 13, 7, backwardsRamp),
            TestPicture(pf4bit, 13, 7, twoGrays),
            TestPicture(pf4bit, 13, 7),
            TestPicture(pf8bit, 13, 7, twoGrays),
            TestPicture(pf8bit, 13, 7),
            TestPicture(pf24bit, 13, 7),
            TestPicture(pf32bit, 13, 7)};
}

} // namespace folvanex
