/*
 * Reads and writes the start of a GIF file, which is the signature, the screen descriptor and the
 * global colour table, and the single byte that ends it. The descriptor's packed field is derived
 * from the colour tables, so Prepare has to run after they change and before the field is written.
 */
#include "imaging/gif/Header.h"

#include "imaging/GIFImage_7.h"
#include "imaging/gif/Blocks.h"
#include "platform/Text.h"

namespace folvanex {
namespace {

constexpr int SortFlag = 0x08;
constexpr int ColorResolutionBits = 0x70;

/// The three bytes of the version may hold anything.
bool ReadSignature(TByteReader& in) {
    return LowerCase(AsText(ReadCheck(in, 6).first(3))) == "gif";
}

} // namespace

void TGIFHeader::Assign(TPersistent* source) {
    if (auto* header = dynamic_cast<TGIFHeader*>(source)) {
        GlobalColors.Assign(&header->GlobalColors);
        ScreenDescriptor = header->ScreenDescriptor;
    } else if (dynamic_cast<TGIFColorMap*>(source)) {
        // A colour table says nothing about a screen, so the old descriptor is reset and not left
        // beside foreign colours.
        ScreenDescriptor = {};
        GlobalColors.Assign(source);
    } else {
        TGIFItem::Assign(source);
    }
}

TGIFRevision TGIFHeader::Version() const {
    return GlobalColors.IsSorted() || ScreenDescriptor.AspectRatio != 0 ? gr89a : gr87a;
}

void TGIFHeader::Read(TByteReader& in) {
    const size_t start = in.GetPosition();
    if (!ReadSignature(in)) {
        // A picture that was stored inside other data has its length in front.
        in.Seek(start + 4);
        if (!ReadSignature(in))
            RaiseGIFError("Invalid GIF signature");
    }
    TByteReader fields(ReadCheck(in, 7));
    // Two words and three bytes make up the seven bytes. Braces guarantee evaluation from left to
    // right, which parentheses would not.
    ScreenDescriptor = {fields.ReadWord(), fields.ReadWord(), fields.ReadByte(), fields.ReadByte(), fields.ReadByte()};
    GlobalColors.Read(in, ColorTableSize(ScreenDescriptor.Packed));
}

void TGIFHeader::SaveToStream(TStream& stream) {
    // The version is settled before the first byte goes out, so an image without one leaves the
    // stream untouched.
    const TGIFRevision revision = Image.Version();
    if (revision == grNone)
        RaiseGIFError("Unsupported GIF version");
    Prepare();
    TByteWriter out;
    out.WriteText(revision == gr87a ? "GIF87a" : "GIF89a");
    out.WriteWord(ScreenDescriptor.Width);
    out.WriteWord(ScreenDescriptor.Height);
    out.WriteByte(ScreenDescriptor.Packed);
    out.WriteByte(ScreenDescriptor.BackgroundIndex);
    out.WriteByte(ScreenDescriptor.AspectRatio);
    stream.Write(out.Bytes());
    GlobalColors.SaveToStream(stream);
}

void TGIFHeader::Clear() {
    GlobalColors.Clear();
    ScreenDescriptor = {};
}

void TGIFHeader::Prepare() {
    const int resolution = Image.ColorResolution();
    // The shift binds tighter than the mask: a resolution of 7 gives 0x70. This part describes the
    // whole image, whereas the size bits below describe the global table if there is one.
    int packed = resolution << 4 & ColorResolutionBits;
    if (GlobalColors.Count() > 0)
        packed |= HasColorTableFlag | (GlobalColors.IsSorted() ? SortFlag : 0) | ColorResolution();
    else
        packed |= resolution & ColorTableSizeBits;
    ScreenDescriptor.Packed = static_cast<uint8_t>(packed);
}

void TGIFTrailer::Read(TByteReader& in) {
    // A file that ends without a trailer is accepted in silence; a wrong byte only causes a
    // warning.
    if (!in.AtEnd() && in.ReadByte() != TrailerByte)
        Warning("Invalid Image trailer");
}

void TGIFTrailer::SaveToStream(TStream& stream) {
    WriteByte(stream, TrailerByte);
}

} // namespace folvanex
