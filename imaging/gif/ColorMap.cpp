/*
 * Keeps the colour tables of a GIF image and its frames, and sorts them by use without altering
 * the picture. Users names the frames that draw with a table and References the stored indices
 * that point into it; SortByUse counts through both, and Translate renumbers both to follow the
 * entries to their new places. Changed, which the global and local tables define differently,
 * discards what was derived from the old colours.
 */
#include "imaging/gif/ColorMap.h"

#include "imaging/GIFImage_7.h"
#include "imaging/common/RGBTriples.h"
#include "imaging/gif/Blocks.h"

#include <bit>
#include <numeric>

namespace folvanex {

int Colors2bpp(int count) {
    // The bits needed for the highest index: 2 colours need 1, 5 need 3 and 256 need 8. A single
    // colour still counts as 1 bit, and an empty table as 0.
    return count <= 1 ? count : static_cast<int>(std::bit_width(static_cast<unsigned>(count - 1)));
}

void TGIFColorMap::Assign(TPersistent* source) {
    const auto* table = dynamic_cast<const TGIFColorMap*>(source);
    if (!table)
        return TGIFComponent::Assign(source);
    Entries = table->Entries;
    Sorted = table->Sorted;
    Changed();
}

TColor TGIFColorMap::Colors(int index) const {
    if (index >= 0 && index < Count())
        return Entries[index];
    // A bad index draws a warning and falls back on the first colour. An empty table has nothing
    // to fall back on and raises.
    Warning(InvalidColorIndexMessage);
    if (Entries.empty())
        RaiseGIFError("Color table is empty");
    return Entries.front();
}

int TGIFColorMap::IndexOf(TColor color) const {
    for (int i = 0; i < Count(); ++i) {
        // With duplicates, a sorted table yields the first match and an unsorted one the last. The
        // mask limits the colour searched for to its red, green and blue bytes, as Add does for
        // the one it stores.
        const int index = Sorted ? i : Count() - 1 - i;
        if (Entries[index] == (color & clWhite))
            return index;
    }
    return -1;
}

uint8_t TGIFColorMap::Add(TColor color) {
    if (Count() == MaxGIFColors)
        RaiseGIFError("Color table overflow");
    Entries.push_back(color & clWhite);
    Sorted = false;
    Changed();
    // The overflow check keeps the last index at 255 or below, so it fits a byte.
    return static_cast<uint8_t>(Count() - 1);
}

uint8_t TGIFColorMap::AddUnique(TColor color) {
    const int index = IndexOf(color);
    return index >= 0 ? static_cast<uint8_t>(index) : Add(color);
}

void TGIFColorMap::Delete(int index) {
    if (index < 0 || index >= Count())
        RaiseGIFError(InvalidColorIndexMessage);
    // Later entries move down by one, while pixels and other stored indices keep their numbers.
    Entries.erase(Entries.begin() + index);
    Sorted = false;
    Changed();
}

void TGIFColorMap::Clear() {
    Entries.clear();
    Sorted = false;
}

void TGIFColorMap::ImportPalette(const TPalette& palette) {
    Entries = palette;
    Entries.resize(std::min<size_t>(Entries.size(), MaxGIFColors));
    Sorted = false;
    Changed();
}

void TGIFColorMap::ImportColorTable(TByteSpan table) {
    TPalette palette;
    // Entries are four bytes with blue first, and the fourth is ignored. An incomplete entry at
    // the end is dropped.
    for (TByteReader in(table); in.Remaining() >= 4;) {
        const TByteSpan entry = in.ReadBytes(4);
        palette.push_back(MakeColor(entry[2], entry[1], entry[0]));
    }
    ImportPalette(palette);
}

void TGIFColorMap::Read(TByteReader& in, int count) {
    Clear();
    // If the data is too short, ReadCheck raises after Clear has run, so the table is left empty.
    Entries = FromRGBTriples(ReadCheck(in, 3 * count));
}

void TGIFColorMap::SaveToStream(TStream& stream) const {
    if (Entries.empty())
        return;
    TBytes table = ToRGBTriples(Entries);
    // The file announces a table size as a power of two, so the end is filled with zero bytes,
    // that is, black. Five colours take 15 bytes, and at 3 bits per pixel the table grows to 24.
    table.resize(3 << BitsPerPixel());
    stream.Write(table);
}

std::vector<uint8_t*> TGIFColorMap::References() const {
    std::vector<uint8_t*> references;
    for (const TGIFSubImage* frame : Users()) {
        // Without transparency the index in the control block has no meaning, so it neither holds
        // an entry in the table nor gets renumbered.
        if (!frame->HasTransparency)
            continue;
        for (TGIFGraphicControlExtension* control : frame->ExtensionList.OfClass<TGIFGraphicControlExtension>())
            references.push_back(&control->ControlBlock.TransparentIndex);
    }
    return references;
}

bool TGIFColorMap::SortByUse() {
    if (Count() < 2)
        return false;
    Sorted = true;
    const TUseCounts uses = CountUse();
    const auto tableEnd = uses.begin() + Count();
    // Only strictly falling counts pass as sorted. Equal neighbours, such as two unused entries,
    // go on to the full sort, which can drop the unused ones.
    if (std::adjacent_find(uses.begin(), tableEnd, std::less_equal()) == tableEnd)
        return true;

    std::vector<int> order(Count());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so entries used equally often keep their order.
    std::ranges::stable_sort(order, std::greater(), [&uses](int index) { return uses[index]; });

    // Values beyond the table keep their numbers, and the table its size, so that they stay black and can be written.
    const bool keepsUnused = std::any_of(tableEnd, uses.end(), std::identity());
    TTranslation map;
    // Starts as the identity, so a pixel value beyond the table maps to itself.
    std::iota(map.begin(), map.end(), 0);
    TPalette sorted;
    for (const int index : order) {
        // With uses 2, 0, 7 for colours A, B, C the order is 2, 0, 1 and the new table C, A. Pixel
        // 2 becomes 0 and pixel 0 becomes 1; B is dropped, and the number it gets here does not
        // matter because nothing refers to it.
        map[index] = static_cast<uint8_t>(sorted.size());
        if (uses[index] > 0 || keepsUnused)
            sorted.push_back(Entries[index]);
    }
    // Pixels and fields are renumbered while the old table is still in place, and Changed follows
    // once indices and colours agree again.
    Translate(map);
    Entries = std::move(sorted);
    Changed();
    return true;
}

void TGIFColorMap::CoverPixels() {
    const TUseCounts uses = CountUse();
    const auto highest = std::find_if(uses.rbegin(), uses.rend(), std::identity());
    // The distance from the last used value to the front is its index plus one. Highest pixel 9 in
    // a table of 4 needs 10 entries, so six black ones are added; if nothing is used the result is
    // 0.
    const int needed = static_cast<int>(uses.rend() - highest);
    if (needed <= Count())
        return;
    Entries.resize(needed, clBlack);
    Sorted = false;
    Changed();
}

TGIFColorMap::TUseCounts TGIFColorMap::CountUse() const {
    TUseCounts uses{};
    for (const TGIFSubImage* frame : Users()) {
        for (const uint8_t pixel : frame->GetPixels())
            ++uses[pixel];
    }
    // An entry that only a field refers to is the least important, but must stay.
    for (const uint8_t* index : References()) {
        // A field that points beyond the table has no entry to protect, so it is not counted.
        // Pixels beyond the table are counted, which is how CoverPixels and SortByUse notice them.
        if (*index < Count())
            uses[*index] = std::max<uint64_t>(uses[*index], 1);
    }
    return uses;
}

void TGIFColorMap::Translate(const TTranslation& map) {
    const std::vector<TGIFSubImage*> users = Users();
    for (uint8_t* index : References())
        *index = map[*index];
    for (TGIFSubImage* frame : users) {
        for (uint8_t& pixel : frame->GetPixels())
            pixel = map[pixel];
    }
}

bool TGIFGlobalColorMap::Reorder() {
    if (Image.GetEmpty())
        return false;
    // An index outside the table stands for the first colour, which is about to move.
    uint8_t& background = Image.Header.ScreenDescriptor.BackgroundIndex;
    // This has to come before CoverPixels, which may enlarge the table. With 4 colours, background
    // 6 and a pixel 9, the index 6 would otherwise become valid and mean an added black entry
    // instead of the first colour.
    if (background >= Count())
        background = 0;
    // The file's pixels are as wide as its largest table needs. A pixel beyond this table would thus become unsavable
    // once sorting makes another table smaller.
    CoverPixels();
    return TGIFColorMap::Reorder();
}

std::vector<TGIFSubImage*> TGIFGlobalColorMap::Users() const {
    std::vector<TGIFSubImage*> users;
    for (const auto& frame : Image.Frames) {
        // Compares addresses, so a frame that draws with a table of its own is left out even if
        // the colours are equal.
        if (&frame->ActiveColors() == this)
            users.push_back(frame.get());
    }
    return users;
}

std::vector<uint8_t*> TGIFGlobalColorMap::References() const {
    std::vector<uint8_t*> references = TGIFColorMap::References();
    references.push_back(&Image.Header.ScreenDescriptor.BackgroundIndex);
    // Unlike Users, this visits every frame, including those with a local table, because text
    // extensions take their colours from the global one.
    for (const auto& frame : Image.Frames) {
        for (TGIFTextExtension* text : frame->ExtensionList.OfClass<TGIFTextExtension>())
            references.insert(references.end(), {&text->TextBlock.ForegroundIndex, &text->TextBlock.BackgroundIndex});
    }
    return references;
}

void TGIFGlobalColorMap::Changed() {
    for (const auto& frame : Image.Frames) {
        // Frames with local colours do not depend on this table and keep their bitmaps.
        if (frame->LocalColors.Count() == 0)
            frame->FreeFrameBitmap();
    }
    Image.KeptPalette.clear();
    Image.PaletteChanged();
}

void TGIFLocalColorMap::Changed() {
    Frame.KeptPalette.clear();
    Frame.PaletteChanged();
}

} // namespace folvanex
