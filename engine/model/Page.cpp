/*
 * Keeps a page's size and its list of placements. SetPageSize looks up both sides from a named
 * sheet, and SetSide falls back to psCustom. AddObject takes the placement's kind from the shared
 * resource list, so SetResources has to come first.
 */
#include "engine/model/Page.h"

#include "engine/model/GraphicRes.h"
#include "engine/model/ImageRes.h"

#include <array>

namespace folvanex {
namespace {

struct TSheet {
    uint32_t ShortSide;
    uint32_t LongSide;
};

/// In points, in the order of TPageSize.
constexpr std::array<TSheet, 8> Sheets{{
    {595, 842},  // A4
    {612, 792},  // Letter
    {842, 1191}, // A3
    {421, 595},  // A5
    {792, 1224}, // Tabloid
    {612, 1008}, // Legal
    {396, 612},  // Statement
    {522, 756},  // Executive
}};

TObjectKind KindOf(const TPDFResource* resource) {
    if (dynamic_cast<const TPDFImageRes*>(resource))
        return TObjectKind::Image;
    return dynamic_cast<const TPDFGraphicRes*>(resource) ? TObjectKind::Graphic : TObjectKind::Text;
}

} // namespace

void TPDFObjList::Insert(std::unique_ptr<TPDFObj> object, int pos) {
    // Read before the move, which leaves `object` null.
    const TObjectKind kind = object->Kind;
    TObjList::Insert(std::move(object), pos);
    switch (kind) {
    case TObjectKind::Image: ++ImageObjects; break;
    case TObjectKind::Graphic: ++GraphicObjects; break;
    case TObjectKind::Text: ++TextObjects; break;
    }
}

void TPDFPage::SetSide(uint32_t& side, uint32_t points) {
    if (side != points)
        PageSize = psCustom;
    side = points;
}

void TPDFPage::SetPageSize(TPageSize code) {
    PageSize = code;
    if (code < psA4_P || code > psExecutive_L)
        return;
    // Each sheet has two neighbouring codes, an odd one for portrait and an even one for
    // landscape. Codes 2 and 3 above psA4_P both give index 1, Letter.
    const TSheet& sheet = Sheets[(code - psA4_P) / 2];
    const bool isPortrait = code % 2 == 1;
    Width = isPortrait ? sheet.ShortSide : sheet.LongSide;
    Height = isPortrait ? sheet.LongSide : sheet.ShortSide;
}

int TPDFPage::AddObject(int resource) {
    auto object = std::make_unique<TPDFObj>();
    object->Resource = resource;
    object->Kind = KindOf(Resources->Get(resource));
    // Y runs upwards from the bottom edge, so the page height is the top.
    object->Y = Height;
    object->Scale = 100;
    Objects.Insert(std::move(object));
    return Objects.Count();
}

} // namespace folvanex
