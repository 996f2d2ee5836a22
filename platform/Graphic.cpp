/*
 * Supplies the default behaviour of pictures: size and drawing raise EAbstractError, the clipboard
 * is refused, and the stored form is the file format. Equals builds on these defaults, so a class
 * that overrides WriteData also changes what counts as equal.
 */
#include "platform/Graphic.h"

#include <typeinfo>

namespace folvanex {
namespace {

[[noreturn]] void RefuseClipboard() {
    throw EInvalidGraphic("Clipboard functions not supported");
}

TBytes StoredForm(TGraphic& graphic) {
    TMemoryStream stream;
    graphic.WriteData(stream);
    return stream.TakeBytes();
}

} // namespace

bool TGraphic::GetEmpty() const {
    throw EAbstractError();
}

int TGraphic::GetWidth() const {
    throw EAbstractError();
}

int TGraphic::GetHeight() const {
    throw EAbstractError();
}

void TGraphic::SetWidth(int) {
    throw EAbstractError();
}

void TGraphic::SetHeight(int) {
    throw EAbstractError();
}

void TGraphic::Draw(TCanvas&, const TRect&) {
    throw EAbstractError();
}

void TGraphic::LoadFromClipboardFormat(const TClipboardItem&) {
    RefuseClipboard();
}

void TGraphic::SaveToClipboardFormat(TClipboardItem&) {
    RefuseClipboard();
}

TPalette TGraphic::GetPalette() {
    return {};
}

void TGraphic::SetPalette(const TPalette&) {}

void TGraphic::ReadData(TStream& stream) {
    LoadFromStream(stream);
}

void TGraphic::WriteData(TStream& stream) {
    SaveToStream(stream);
}

bool TGraphic::Equals(TGraphic& other) {
    if (typeid(*this) != typeid(other))
        return false;
    // Emptiness is settled first, so an empty picture is never asked to write itself. GetEmpty
    // must be overridden for this, or EAbstractError ends the comparison.
    if (GetEmpty() || other.GetEmpty())
        return GetEmpty() == other.GetEmpty();
    return StoredForm(*this) == StoredForm(other);
}

void TGraphic::Changed(const TPersistent& sender) {
    if (OnChange)
        OnChange(sender);
}

// An exception from the handler passes through to the caller, which is how EAbort stops the
// operation.
void TGraphic::Progress(const TProgress& progress) const {
    if (OnProgress)
        OnProgress(progress);
}

} // namespace folvanex
