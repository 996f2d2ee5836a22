/*
 * Reads frames from GIF data and writes them back. The list peeks at the next block and makes a
 * frame, which takes its extensions, descriptor, local colours and compressed pixels in that
 * order; writing follows the same order. All frames of a list share one pixel budget while
 * reading. Before a frame is written, the flags in its descriptor are brought in line with its
 * local colour table.
 */
#include "imaging/GIFImage_7.h"
#include "imaging/gif/Blocks.h"
#include "imaging/gif/Encoder.h"
#include "imaging/gif/LZWDecoder.h"
#include "imaging/gif/Progress.h"

namespace folvanex {
namespace {

constexpr int SortFlag = 0x20;
constexpr int ReservedBits = 0x18;

TGIFImageDescriptor ReadDescriptor(TByteReader& in) {
    // 10 bytes are the separator, four 16-bit words and the packed flags. The braces below
    // guarantee that the fields are read from left to right.
    TByteReader fields(ReadCheck(in, 10));
    fields.Skip(1); // the separator, which damaged files get wrong
    return {fields.ReadWord(), fields.ReadWord(), fields.ReadWord(), fields.ReadWord(), fields.ReadByte()};
}

void WriteDescriptor(TStream& stream, const TGIFImageDescriptor& descriptor) {
    TByteWriter out;
    out.WriteByte(ImageSeparator);
    for (const uint16_t field : {descriptor.Left, descriptor.Top, descriptor.Width, descriptor.Height})
        out.WriteWord(field);
    out.WriteByte(descriptor.Packed);
    stream.Write(out.Bytes());
}

/// The first byte of the next block; the end of the data counts as the trailer.
uint8_t SkipToBlock(TByteReader& in) {
    return PeekPastZeros(in).value_or(TrailerByte);
}

} // namespace

void TGIFSubImage::ReadWithin(TByteReader& in, uint64_t pixelLimit) {
    Clear();
    ExtensionList.Read(in, *this);
    if (SkipToBlock(in) == TrailerByte)
        return;

    Descriptor = ReadDescriptor(in);
    // One missing dimension replaces both: 0 x 20 on a 100 x 50 screen becomes 100 x 50.
    if (Descriptor.Width == 0 || Descriptor.Height == 0) {
        Descriptor.Width = Image.Header.ScreenDescriptor.Width;
        Descriptor.Height = Image.Header.ScreenDescriptor.Height;
        Warning(ScreenExceededMessage);
    }
    LocalColors.Read(in, ColorTableSize(Descriptor.Packed));
    // The product is taken in 64 bits, since 65535 x 65535 does not fit a 32-bit int. The check
    // comes before the decoder so that an oversized frame is refused without decoding it.
    if (uint64_t{Descriptor.Width} * Descriptor.Height > pixelLimit)
        throw EOutOfMemory();
    DecodeGIFLZW(*this, in);
    if (RenderOnLoad)
        GetBitmap();
}

void TGIFSubImage::SaveToStream(TStream& stream) {
    Write(stream, Image.BitsPerPixel());
}

void TGIFSubImage::Write(TStream& stream, int sharedBits) {
    // Extensions are written even for a frame without pixels, so those behind the last picture are
    // not lost.
    ExtensionList.SaveToStream(stream);
    if (GetEmpty())
        return;
    // This must precede both the descriptor and the pixel data, as both depend on the packed
    // flags, the latter through Interlaced.
    Prepare();
    WriteDescriptor(stream, Descriptor);
    LocalColors.SaveToStream(stream);
    WriteImageData(stream, sharedBits);
}

// Without a local table, the bits that describe one are cleared, so the file does not announce
// colours that do not follow.
void TGIFSubImage::Prepare() {
    // Only a frame on the global table stays interlaced.
    Descriptor.Packed = static_cast<uint8_t>(
        LocalColors.Count() > 0 ? HasColorTableFlag | (LocalColors.IsSorted() ? SortFlag : 0) | ColorResolution()
                                : Descriptor.Packed & (TGIFImageDescriptor::InterlaceFlag | ReservedBits));
}

void TGIFSubImage::WriteImageData(TStream& stream, int sharedBits) const {
    const bool hasTable = LocalColors.Count() > 0;
    const int pixelBits = hasTable ? BitsPerPixel() : sharedBits;
    // A local table of 5 colours gives a limit of 5. On the global table, 3 shared bits give 1 <<
    // 3 = 8.
    const int colorLimit = hasTable ? LocalColors.Count() : 1 << sharedBits;
    const TGIFRaster raster{Pixels, GetWidth(), GetHeight(), Interlaced(), colorLimit};
    if (Image.Encoding == geRunLength)
        TRLEEncoder(stream, pixelBits).Encode(raster);
    else
        TLZWEncoder(stream, pixelBits).Encode(raster);
}

void TGIFImageList::Read(TByteReader& in) {
    const TGIFProgress progress(Image, *this, LoadingMessage);
    uint64_t pixelsLeft = MaxBitmapBytes;
    for (uint8_t next = SkipToBlock(in); next != TrailerByte; next = SkipToBlock(in)) {
        if (next != ExtensionIntroducer && next != ImageSeparator)
            return Warning("Unknown GIF block type");
        // The frame joins the list only once it is read. If reading raises, it is destroyed and
        // the earlier frames stay.
        auto frame = std::make_unique<TGIFSubImage>(Image);
        frame->ReadWithin(in, pixelsLeft);
        // This cannot wrap below 0, because ReadWithin refuses a frame larger than what is left.
        pixelsLeft -= frame->GetPixels().size();
        Add(std::move(frame));
        progress.ReportPercent(static_cast<int>(uint64_t{in.GetPosition()} * 100 / in.GetSize()), RenderOnLoad);
    }
}

void TGIFImageList::SaveToStream(TStream& stream) {
    const TGIFProgress progress(Image, *this, SavingMessage);
    const int sharedBits = Image.BitsPerPixel();
    for (int i = 0; i < Count(); ++i) {
        (*this)[i].Write(stream, sharedBits);
        // Counting from 1 makes the last frame report 100: three frames give 33, 66 and 100.
        progress.ReportPercent(static_cast<int>(int64_t{i + 1} * 100 / Count()));
    }
}

} // namespace folvanex
