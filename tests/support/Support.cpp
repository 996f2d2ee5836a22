/*
 * Supplies the tests with bytes from hex text, temporary folders, generated pictures and
 * comparisons. Pictures are compared by the colours they show, so formats and palettes may differ
 * between the two sides. Changing the screen depth restarts the imaging units, and therefore
 * relies on their having been started before the tests run.
 */
#include "tests/support/Support.h"

#include "imaging/Imaging.h"
#include "platform/CodePage.h"
#include "platform/File.h"
#include "platform/Screen.h"

#include <algorithm>
#include <array>
#include <random>

namespace folvanex {
namespace {

// The largest difference in one component counts, not the sum: 102030 and 112033 differ by 3.
int Difference(TColor a, TColor b) {
    return std::max(
        {std::abs(RedOf(a) - RedOf(b)), std::abs(GreenOf(a) - GreenOf(b)), std::abs(BlueOf(a) - BlueOf(b))});
}

void RestartImaging(std::optional<int> screenDepth) {
    // The depth is changed while the units are stopped, so that they start up with the new value.
    // No value removes the override.
    FinalizeImaging();
    OverrideScreenDepth(screenDepth);
    InitializeImaging();
}

} // namespace

TBytes Hex(std::string_view digits) {
    std::string packed(digits);
    std::erase(packed, ' ');
    TBytes bytes;
    // Two digits make a byte. A single digit left at the end becomes a byte of its own, and text
    // that is not hexadecimal makes std::stoi throw.
    for (size_t i = 0; i < packed.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(packed.substr(i, 2), nullptr, 16)));
    return bytes;
}

TTempFolder::TTempFolder() {
    std::random_device random;
    do {
        // Creating a folder that already exists returns false and leads to another number, so a
        // test never takes over a folder with files in it.
        Folder = std::filesystem::temp_directory_path() / ("folvanex-" + std::to_string(random()));
    } while (!std::filesystem::create_directory(Folder));
}

TTempFolder::~TTempFolder() {
    std::error_code ignored;
    // The form with an error code reports failure without throwing, which a destructor must not
    // do.
    std::filesystem::remove_all(Folder, ignored);
}

std::u16string TTempFolder::Path(std::string_view name) const {
    return Folder.u16string() + char16_t{std::filesystem::path::preferred_separator} + FromUTF8(name);
}

std::u16string TTempFolder::Write(std::string_view name, TByteSpan bytes) const {
    TFileStream file(Path(name), TFileMode::Create);
    file.Write(bytes);
    file.Close();
    return Path(name);
}

TBytes TTempFolder::Read(std::string_view name) const {
    return ReadWholeFile(Path(name));
}

std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder))
        names.push_back(ToUTF8(entry.path().filename().u16string()));
    // A directory is listed in no particular order, so tests need the sorted names.
    std::ranges::sort(names);
    return names;
}

TBitmap TestPicture(TPixelFormat format, int width, int height, const TPalette& palette) {
    TPalette colors = palette;
    // Tests the parameter, not the growing copy, or the loop would stop after one colour. The
    // factor 37 is odd, so red alone differs among 256 entries; entry 2 has red 274 - 256 = 18.
    for (int i = 0; palette.empty() && i < PaletteSizeOf(format); ++i)
        colors.push_back(MakeColor(uint8_t(i * 37 + 200), uint8_t(i * 101 + 30), uint8_t(i * 59 + 90)));

    TBitmap bitmap(format, width, height, colors);
    // The standard fixes this generator's sequence, so the same size gives the same noise on every
    // platform.
    std::minstd_rand noise(width * 1000 + height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Noise, then a flat colour shared by two rows, then a gradient. Noise is drawn for
            // every pixel, even where another area is shown.
            const std::array<uint32_t, 3> areas{uint32_t(noise() >> 4), uint32_t(y / 2 + 1) * 0x3B1D07,
                                                uint32_t(x * 0x010305 + y * 0x070001)};
            // Tiles of 11 x 5 pixels take turns: at (12, 6) the index is 1 + 1 = 2, the gradient.
            // The mask keeps 24 bits.
            const TColor value = areas[(x / 11 + y / 5) % 3] & clWhite;
            if (format <= pf8bit)
                SetPackedPixel(bitmap.WritableScanLine(y), x, format, uint8_t(value % colors.size()));
            else
                bitmap.SetRowColors(y, x, {&value, 1});
        }
    }
    return bitmap;
}

TBitmap PictureOf(std::initializer_list<std::string_view> rows) {
    // The first text sets the width, so there has to be at least one, and the others need the same
    // length.
    TBitmap bitmap(pf24bit, rows.begin()->size(), rows.size());
    int y = 0;
    for (const std::string_view row : rows) {
        std::vector<TColor> colors;
        for (const char letter : row) {
            // A letter's position is its colour in bits, with red 1, green 2 and blue 4: Y is at
            // 3, red and green. An unknown letter has all bits set and comes out white.
            const size_t bits = std::string_view("KRGYBMCW").find(letter);
            colors.push_back(MakeColor(bits & 1 ? 255 : 0, bits & 2 ? 255 : 0, bits & 4 ? 255 : 0));
        }
        bitmap.SetRowColors(y++, 0, colors);
    }
    return bitmap;
}

testing::AssertionResult SamePixels(const TBitmap& actual, const TBitmap& expected, int tolerance) {
    // Sizes are compared first, because the loops below use the actual picture's size to index
    // both.
    if (actual.GetBounds() != expected.GetBounds()) {
        return testing::AssertionFailure() << "the size is " << actual.GetWidth() << " x " << actual.GetHeight()
                                           << ", not " << expected.GetWidth() << " x " << expected.GetHeight();
    }
    for (int y = 0; y < actual.GetHeight(); ++y) {
        const std::vector<TColor> is = actual.GetRowColors(y);
        const std::vector<TColor> should = expected.GetRowColors(y);
        for (size_t x = 0; x < is.size(); ++x) {
            if (Difference(is[x], should[x]) > tolerance) {
                // The position is printed in decimal and the colours in hexadecimal with red last,
                // so a plain ff is pure red.
                return testing::AssertionFailure(testing::Message() << "pixel (" << x << ", " << y << ") is BGR "
                                                                    << std::hex << is[x] << ", not " << should[x]);
            }
        }
    }
    return testing::AssertionSuccess();
}

void Load(TGraphic& graphic, TByteSpan data) {
    TSpanStream stream(data);
    graphic.LoadFromStream(stream);
}

TBytes Save(TGraphic& graphic) {
    TMemoryStream stream;
    graphic.SaveToStream(stream);
    return stream.TakeBytes();
}

TScopedScreenDepth::TScopedScreenDepth(int depth) {
    RestartImaging(depth);
}

TScopedScreenDepth::~TScopedScreenDepth() {
    // Goes back to the real screen depth and not to an earlier override, so these objects must not
    // be nested.
    RestartImaging(std::nullopt);
}

} // namespace folvanex
