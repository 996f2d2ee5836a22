/*
 * Runs external programs in temporary folders and moves pictures in and out of them as PPM.
 * Convert wraps RunTool with one input and one output file, and ReferencePixels chains Convert and
 * FromPPM to get a picture that our own decoders had no part in.
 */
#include "tests/support/posix/Tools.h"

#include "platform/ByteReader.h"
#include "platform/CodePage.h"

#include <cstdlib>
#include <sstream>

namespace folvanex {

std::string RunTool(const TTempFolder& folder, const std::string& command) {
    // Kept in a file, the command can hold quotes and several lines without escaping for the outer
    // shell.
    folder.Write(".command", AsBytes(command));
    // With -e and pipefail, a failure in an earlier command or inside a pipe also makes the exit
    // status nonzero.
    const std::string line = "cd '" + ToUTF8(folder.Path("")) + "' && bash -eo pipefail .command >.output 2>.errors";
    if (std::system(line.c_str()) != 0)
        throw std::runtime_error("Failed: " + command + "\n" + std::string(AsText(folder.Read(".errors"))));
    return std::string(AsText(folder.Read(".output")));
}

TBytes Convert(TByteSpan input, const std::string& command) {
    const TTempFolder folder;
    folder.Write("in", input);
    RunTool(folder, command);
    return folder.Read("out");
}

TBytes ToPPM(const TBitmap& bitmap) {
    TBytes file = ToBytes(
        AsBytes("P6\n" + std::to_string(bitmap.GetWidth()) + " " + std::to_string(bitmap.GetHeight()) + "\n255\n"));
    for (int y = 0; y < bitmap.GetHeight(); ++y) {
        for (const TColor color : bitmap.GetRowColors(y))
            file.insert(file.end(), {RedOf(color), GreenOf(color), BlueOf(color)});
    }
    return file;
}

TBitmap FromPPM(TByteSpan file) {
    std::istringstream header{std::string(AsText(file).substr(0, 40))};
    std::string magic;
    int width = 0;
    int height = 0;
    int largest = 0;
    if (!(header >> magic >> width >> height >> largest) || magic != "P6" || largest != 255)
        throw std::runtime_error("Not an 8-bit binary PPM file");

    // One whitespace byte separates the header from the pixels. For "P6\n3 2\n255\n" the stream
    // stops at 10, and the pixels start at 11.
    TByteReader in = TByteReader(file).At(static_cast<uint64_t>(header.tellg()) + 1);
    TBitmap bitmap(pf24bit, width, height);
    for (int y = 0; y < height; ++y)
        SwapRedBlue(in.ReadBytes(3 * width), bitmap.WritableScanLine(y));
    return bitmap;
}

TBitmap ReferencePixels(TByteSpan file, const std::string& format) {
    // The input has no extension, so the prefix names its format. A depth of 8 gives the largest
    // value 255 that FromPPM demands.
    return FromPPM(Convert(file, "convert '" + format + ":in[0]' -alpha off -depth 8 ppm:out"));
}

} // namespace folvanex
