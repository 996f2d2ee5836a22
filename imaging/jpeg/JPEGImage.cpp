/*
 * Keeps a JPEG picture in two forms, encoded bytes in a block that assigned pictures share and a
 * decoded bitmap of its own, and makes one from the other when needed. Loading stores the bytes
 * and drops the bitmap. Drawing, assigning to a bitmap and copying to the clipboard go through
 * DecodeBitmap, which decodes once and keeps the result. A bitmap that is assigned or pasted is
 * encoded later, by CompressBitmap. InitializeJPEG must run before the first picture is created,
 * since the constructor copies the defaults it sets.
 */
#include "imaging/jpeg/Codec.h"
#include "imaging/jpeg/Header.h"
#include "platform/Picture.h"
#include "platform/Screen.h"

namespace folvanex {
namespace {

TJPEGOptions DefaultJPEGOptions;

void InitJPEGDefaults() {
    DefaultJPEGOptions.EightBitOutput = ScreenHasPalette();
}

[[noreturn]] void RaiseSizeChangeError() {
    throw EInvalidGraphicOperation("Cannot change the size of a JPEG image");
}

} // namespace

void InitializeJPEG() {
    InitJPEGDefaults();
    for (const std::string_view extension : {"jpeg", "jpg"})
        TPicture::RegisterFileFormat(extension, "JPEG Image File", NewGraphic<TJPEGImageExtra>);
}

void FinalizeJPEG() {
    TPicture::UnregisterGraphicClass(NewGraphic<TJPEGImageExtra>);
}

TJPEGImageExtra::TJPEGImageExtra() : Options(DefaultJPEGOptions) {
    ResetImageData();
}

void TJPEGImageExtra::ResetBitmap(TBitmap picture) {
    Bitmap = std::make_unique<TBMPImage>();
    Bitmap->Assign(&picture);
}

// A null source fails both casts and so goes to the base class.
void TJPEGImageExtra::Assign(TPersistent* source) {
    if (const auto* jpeg = dynamic_cast<const TJPEGImageExtra*>(source))
        AssignJPEG(*jpeg);
    else if (const auto* bitmap = dynamic_cast<const TBitmap*>(source))
        AssignBitmap(*bitmap);
    else
        TGraphic::Assign(source);
}

void TJPEGImageExtra::AssignJPEG(const TJPEGImageExtra& source) {
    // The bitmap is copied but the encoded block is shared, so assigning a large picture does not
    // duplicate its bytes.
    Bitmap = source.Bitmap ? std::make_unique<TBMPImage>(*source.Bitmap) : nullptr;
    SharedData = source.SharedData;
    FileInfo.Assign(source.FileInfo);
    Exif.Assign(source.Exif);
    ICCProfile.Assign(source.ICCProfile);
}

void TJPEGImageExtra::AssignBitmap(const TBitmap& source) {
    ResetImageData();
    if (const auto* image = dynamic_cast<const TBMPImage*>(&source)) {
        SetXDensity(static_cast<uint16_t>(PelsPerMeterToDpi(image->GetXPelsPerMeter())));
        SetYDensity(static_cast<uint16_t>(PelsPerMeterToDpi(image->GetYPelsPerMeter())));
    }
    ResetBitmap(source);
}

void TJPEGImageExtra::AssignTo(TPersistent& dest) {
    if (!dynamic_cast<TBitmap*>(&dest))
        return TGraphic::AssignTo(dest);
    dest.Assign(&DecodeBitmap());
    if (auto* image = dynamic_cast<TBMPImage*>(&dest)) {
        image->SetXPelsPerMeter(DpiToPelsPerMeter(GetXDensity()));
        image->SetYPelsPerMeter(DpiToPelsPerMeter(GetYDensity()));
    }
}

void TJPEGImageExtra::LoadJPEGData(TStream& stream, uint64_t size) {
    ResetImageData();
    FreeBitmap();
    TBytes bytes = stream.ReadBytes(size);
    if (!bytes.empty()) {
        // The header must be read before the bytes move into the stream below. Empty input skips
        // this and still stores an empty stream.
        TJPEGHeader header(bytes);
        *SharedData = header.Describe(Options);
        Options.Progressive = header.HasMultipleScans();
        SourceColorSpace = header.GetColorSpace();
    }
    SharedData->JPEGBytes.emplace(std::move(bytes));
    PaletteModified = true;
    Changed(*this);
    // This walks the stored bytes, so they must be in place by now.
    ReadMetadata();
}

void TJPEGImageExtra::ReadData(TStream& stream) {
    const TBytes size = stream.ReadBytes(4);
    LoadJPEGData(stream, TByteReader(size).ReadLongWord());
}

// The length goes first, in four bytes, since ReadData needs it to know where the picture ends:
// 20000 bytes of JPEG take up 20004.
void TJPEGImageExtra::WriteData(TStream& stream) {
    TByteWriter size;
    size.WriteLongWord(Bytes().size());
    stream.Write(size.Bytes());
    stream.Write(Bytes());
}

TBMPImage& TJPEGImageExtra::DecodeBitmap() {
    if (Bitmap)
        return *Bitmap;
    ResetBitmap();
    try {
        DecodeJPEG(Bytes(), Options, KeptPalette, *this, *Bitmap);
    } catch (const EAbort&) {
        // An aborted decoding keeps whatever the bitmap holds so far, and later calls return that
        // without another try.
        return *Bitmap;
    } catch (...) {
        // If it stayed, the next call would take the unfinished bitmap for a decoded one.
        FreeBitmap();
        throw;
    }
    if (Bitmap->GetPixelFormat() == pf24bit)
        KeptPalette.clear();
    if (PaletteModified)
        Changed(*this);
    return *Bitmap;
}

// Builds the new data aside and puts them in place at the end. The densities are carried over
// because the whole block is replaced. Without a bitmap, or with an empty one, the result is an
// empty stream.
void TJPEGImageExtra::CompressBitmap() {
    TJPEGExtraData data;
    data.XDensity = GetXDensity();
    data.YDensity = GetYDensity();
    data.JPEGBytes.emplace();
    if (Bitmap && !Bitmap->GetEmpty()) {
        // This replaces the picture's own bitmap, so it is drawn in gray from now on too.
        if (Options.Grayscale)
            ResetBitmap(MakeGrayscale(*Bitmap));
        try {
            data.JPEGBytes.emplace(EncodeJPEG(*Bitmap, Options, data.XDensity, data.YDensity, *this));
        } catch (const EAbort&) {
            return ResetImageData();
        }
        data.JPEGWidth = Bitmap->GetWidth();
        data.JPEGHeight = Bitmap->GetHeight();
        data.GrayscaleData = Options.Grayscale;
        data.PDFCompatible = true;
    }
    // Pictures that share the old bytes keep them.
    if (HasJPEGBytes())
        ResetImageData();
    *SharedData = std::move(data);
}

void TJPEGImageExtra::EnsureJPEGData() {
    if (!HasJPEGBytes())
        CompressBitmap();
}

// The span points into the shared stream, so it must not be used after the JPEG bytes are
// replaced.
TByteSpan TJPEGImageExtra::Bytes() const {
    const std::optional<TMemoryStream>& stream = SharedData->JPEGBytes;
    return stream ? stream->Bytes() : TByteSpan();
}

// Avoids decoding: without a bitmap, the size comes from the stored fields, or from the header if
// the picture is to be scaled.
TRect TJPEGImageExtra::GetBounds() const {
    if (Bitmap)
        return Bitmap->GetBounds();
    if (Options.ScaleShift == 0 || Bytes().empty())
        return {0, 0, SharedData->JPEGWidth, SharedData->JPEGHeight};
    return TJPEGHeader(Bytes()).ComputeScaledSize(Options.ScaleShift);
}

void TJPEGImageExtra::SetWidth(int) {
    RaiseSizeChangeError();
}

void TJPEGImageExtra::SetHeight(int) {
    RaiseSizeChangeError();
}

TPalette TJPEGImageExtra::GetPalette() {
    if (Bitmap)
        return Bitmap->GetPalette();
    if (KeptPalette.empty() && !Options.EightBitOutput && ScreenHasPalette())
        KeptPalette = HalftonePalette();
    return KeptPalette;
}

void TJPEGImageExtra::SetPalette(const TPalette& palette) {
    if (palette == KeptPalette)
        return;
    KeptPalette = palette;
    // A bitmap that is not encoded yet could not be decoded again.
    if (Bitmap && Bitmap->Colors() != KeptPalette && HasJPEGBytes()) {
        // The next DecodeBitmap then hands the new palette to the decoder.
        FreeBitmap();
        PaletteModified = true;
        Changed(*this);
    }
}

void TJPEGImageExtra::Draw(TCanvas& canvas, const TRect& rect) {
    DecodeBitmap().Draw(canvas, rect);
}

bool TJPEGImageExtra::Equals(TGraphic& other) {
    const auto* jpeg = dynamic_cast<const TJPEGImageExtra*>(&other);
    if (!jpeg)
        return false;
    // Pictures that share one block are equal without a comparison. With separate blocks, both
    // need JPEG bytes, so two unencoded bitmaps with the same pixels count as unequal.
    return SharedData == jpeg->SharedData || (HasJPEGBytes() && jpeg->HasJPEGBytes() && TGraphic::Equals(other));
}

void TJPEGImageExtra::LoadFromClipboardFormat(const TClipboardItem& item) {
    TBitmap bitmap;
    bitmap.LoadFromClipboardFormat(item);
    AssignBitmap(bitmap);
}

void TJPEGImageExtra::SaveToClipboardFormat(TClipboardItem& item) {
    DecodeBitmap().SaveToClipboardFormat(item);
}

} // namespace folvanex
