/*
 * Manages the loaded fonts and writes text and links into the current text resource. CreateText
 * makes that resource current, and later calls reach it through Text(). Lengths are kept in points
 * and converted to the document's units on the way in and out.
 */
#include "engine/Folvane.h"

#include "engine/text/TextLayout.h"
#include "platform/CodePage.h"

namespace folvanex {

int TFolvane::AddFont(std::u16string_view fontName) {
    // Loaded fonts are numbered after the 14 standard ones: with two loaded, the next is 14 + 2 +
    // 1 = 17, which FindFont maps back to entry 3. A failed load inserts nothing, so its number is
    // used again.
    const int number = StandardFontCount + Fonts.Count() + 1;
    auto font = std::make_unique<TPDFFontRes>(number);
    if (!font->LoadFont(fontName))
        return 0;
    Fonts.Insert(std::move(font));
    return number;
}

bool TFolvane::GetEmbedFont(int fontNum) const {
    const TPDFFontRes* font = Fonts.FindFont(fontNum);
    return font && font->GetEmbed();
}

void TFolvane::SetEmbedFont(int fontNum, bool value) {
    if (TPDFFontRes* font = Fonts.FindFont(fontNum))
        font->SetEmbed(value);
}

void TFolvane::SetLinkFont(int value) {
    // FindFont knows only loaded fonts, so a standard font's number, 1 to 14, leaves LinkFont
    // unchanged.
    if (Fonts.FindFont(value))
        LinkFont = value;
}

int TFolvane::CreateText() {
    CurrentText = AddResource(std::make_unique<TPDFTextRes>());
    return CurrentText;
}

void TFolvane::WriteText(std::u16string_view text) {
    if (TPDFTextRes* current = Text())
        current->AddText(*current, ToAnsi(text), "", false, AppendText);
}

void TFolvane::WriteLink(std::u16string_view text, std::u16string_view link) {
    TPDFTextRes* current = Text();
    if (!current)
        return;
    // This is a copy, so the link's style does not carry over to text written later.
    TTextAttributes attributes = static_cast<TTextAttributes&>(*current);
    if (LinkStandardFormat) {
        // If LinkFont is not the number of a loaded font, the link keeps the font of the
        // surrounding text.
        attributes.Font = Fonts.FindFont(LinkFont) ? LinkFont : attributes.Font;
        attributes.Size = LinkSize;
        attributes.Color = LinkColor;
        attributes.Underline = LinkUnderline;
    }
    // Only the text goes through the code page, for the fonts; the address keeps every character.
    current->AddText(attributes, ToAnsi(text), ToUTF8(link), LinkBorder, AppendText);
}

TxTextAlign TFolvane::GetTextAlign() const {
    const TPDFTextRes* text = Text();
    return text ? text->GetAlign() : taLeft;
}

double TFolvane::GetTextMaxWidth() const {
    // NoMaxWidth is a marker and not a length, so it must skip the conversion to units.
    const double points = GetTextAttribute(&TTextAttributes::MaxWidth, NoMaxWidth);
    return points > 0 ? PointsToUnits(points) : NoMaxWidth;
}

void TFolvane::SetTextFont(int value) {
    if (value >= 1 && value <= StandardFontCount + Fonts.Count())
        SetTextAttribute(&TTextAttributes::Font, value);
}

void TFolvane::SetTextAlign(TxTextAlign value) {
    if (TPDFTextRes* text = Text())
        text->SetAlign(value);
}

void TFolvane::SetTextMaxWidth(double value) {
    SetTextAttribute(&TTextAttributes::MaxWidth, value > 0 ? UnitsToPoints(value) : NoMaxWidth);
}

double TFolvane::GetTextBlockHeight() {
    TPDFTextRes* text = Text();
    return text ? PointsToUnits(text->BlockHeight(Fonts)) : 0;
}

double TFolvane::GetTextBlockWidth() {
    TPDFTextRes* text = Text();
    const double points = text ? text->BlockWidth(Fonts) : 0;
    // Without a text, or with one that has no width, the result is -1, whereas the height gives 0
    // without a text.
    return points > 0 ? PointsToUnits(points) : -1;
}

double TFolvane::GetTextLineWidth(std::u16string_view text) const {
    // A current resource that exists but is not a text raises an error; having no current resource
    // does not.
    if (!Text() && GetResource(CurrentText))
        throw EInvalidCast();
    // A standard font is not in Fonts, so its text measures 0.
    const TPDFFontRes* font = Fonts.FindFont(GetTextFont());
    if (!font)
        return 0;
    // Glyph widths count thousandths of the font size: a sum of 2550 at size 12 gives 30.6 points.
    // The cast keeps the fraction.
    return PointsToUnits(static_cast<double>(TextWidth(ToAnsi(text), font->Font)) * GetTextSize() / 1000);
}

} // namespace folvanex
