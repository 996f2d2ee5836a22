/*
 * Writes an image as a single XObject, or as three consecutive objects if it is indexed: the
 * XObject, its colour space and the palette. Each refers to the next by adding to ObjectNumber, so
 * that must be set before, with ImageObjectCount numbers set aside.
 */
#include "engine/pdf/ImageObjects.h"

namespace folvanex {
namespace {

// Serves the pixels and the palette alike, as both are packed with the image's one Filter.
void WriteFilter(TPDFOutput& out, const TPDFImageRes& image) {
    switch (image.Filter) {
    case cfNone: break;
    case cfZIP: out.Line("/Filter /FlateDecode"); break;
    case cfJPEG: out.Line("/Filter /DCTDecode"); break;
    case cfGroup4:
        out.Line("/Filter /CCITTFaxDecode");
        out.Line("/DecodeParms ");
        out.Line("<<");
        // K -1 selects Group 4 coding. Columns is needed because readers otherwise assume rows of
        // 1728 pixels.
        out.Line("/K -1 /Columns ", image.Width, ">>");
        break;
    }
}

/// The length counts the carriage return behind the data.
void EndWithStream(TPDFOutput& out, TByteSpan data) {
    out.Line("/Length ", data.size() + 1, " >>");
    out.BorrowedStream(data);
    out.EndObject();
}

void WriteXObject(TPDFOutput& out, const TPDFImageRes& image) {
    out.BeginObject(image.ObjectNumber);
    out.Line("<<");
    out.Line("/Type /XObject");
    out.Line("/Subtype /Image");
    WriteFilter(out, image);
    out.Line("/Width ", image.Width);
    out.Line("/Height ", image.Height);
    out.Line("/BitsPerComponent ", image.Filter == cfJPEG ? 8 : image.BitsPerComponent);
    if (image.Indexed)
        out.Line("/ColorSpace ", TReference{image.ObjectNumber + 1}, " ");
    else
        out.Line(image.Filter == cfGroup4 || image.Gray ? "/ColorSpace /DeviceGray" : "/ColorSpace /DeviceRGB");
    // Also closes the dictionary opened above, so every other entry has to be written before this.
    EndWithStream(out, image.Data);
}

void WriteColorSpace(TPDFOutput& out, const TPDFImageRes& image) {
    out.BeginObject(image.ObjectNumber + 1);
    // PDF wants the highest index here, not the count: 256 entries give 255.
    out.Line("[/Indexed /DeviceRGB ", image.PaletteCount - 1);
    out.Line(TReference{image.ObjectNumber + 2}, " ]");
    out.EndObject();
}

void WritePalette(TPDFOutput& out, const TPDFImageRes& image) {
    out.BeginObject(image.ObjectNumber + 2);
    out.Line("<<");
    WriteFilter(out, image);
    EndWithStream(out, image.Palette);
}

} // namespace

std::string ImageResourceName(int resourceNumber) {
    return "/Im" + std::to_string(resourceNumber);
}

int ImageObjectCount(const TPDFImageRes& image) {
    return image.Indexed ? 3 : 1;
}

void WriteImageObjects(TPDFOutput& out, const TPDFImageRes& image) {
    WriteXObject(out, image);
    if (image.Indexed) {
        WriteColorSpace(out, image);
        WritePalette(out, image);
    }
}

} // namespace folvanex
