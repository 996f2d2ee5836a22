#pragma once

#include "platform/Bitmap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace folvanex {

/// The bytes of a text such as "89 50 4E47".
TBytes Hex(std::string_view digits);

/// The message of the `Error` that `action` raises, or "no error".
template <class Error = Exception, class Action>
std::string ErrorOf(Action action) {
    try {
        action();
    } catch (const Error& error) {
        return error.what();
    }
    return "no error";
}

/// The names of what a folder holds, in order.
std::vector<std::string> NamesIn(const std::filesystem::path& folder);

/// A folder of its own for a test's files, removed afterwards.
class TTempFolder {
public:
    TTempFolder();
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;
    ~TTempFolder();

    /// The full name of a file in it.
    std::u16string Path(std::string_view name) const;
    /// Returns the file's full name.
    std::u16string Write(std::string_view name, TByteSpan bytes) const;
    TBytes Read(std::string_view name) const;
    std::vector<std::string> Names() const { return NamesIn(Folder); }

private:
    std::filesystem::path Folder;
};

/// Makes a folder the current one while it lives.
class TCurrentFolder {
public:
    explicit TCurrentFolder(const std::filesystem::path& folder) { std::filesystem::current_path(folder); }
    TCurrentFolder(const TCurrentFolder&) = delete;
    TCurrentFolder& operator=(const TCurrentFolder&) = delete;
    ~TCurrentFolder() { std::filesystem::current_path(Earlier); }

private:
    const std::filesystem::path Earlier = std::filesystem::current_path();
};

/// A repeatable picture with flat areas, gradients and noise. A palette format gets `palette`, or else distinct
/// colours.
TBitmap TestPicture(TPixelFormat format, int width, int height, const TPalette& palette = {});

/// A pf24bit picture drawn in letters, a row for each text: K, W, R, G, B, C, M, Y.
TBitmap PictureOf(std::initializer_list<std::string_view> rows);

/// Compares what two pictures show, whatever their formats. `tolerance` applies to each colour component.
testing::AssertionResult SamePixels(const TBitmap& actual, const TBitmap& expected, int tolerance = 0);

void Load(TGraphic& graphic, TByteSpan data);
TBytes Save(TGraphic& graphic);

/// Loads `data` with the picture class `Reader` and takes the picture, as the engine does.
template <class Reader>
TBitmap Decode(TByteSpan data) {
    Reader reader;
    Load(reader, data);
    TBitmap bitmap;
    bitmap.Assign(&reader);
    return bitmap;
}

/// Makes the image units see a screen of another depth while it lives.
class TScopedScreenDepth {
public:
    explicit TScopedScreenDepth(int depth);
    TScopedScreenDepth(const TScopedScreenDepth&) = delete;
    TScopedScreenDepth& operator=(const TScopedScreenDepth&) = delete;
    ~TScopedScreenDepth();
};

} // namespace folvanex
