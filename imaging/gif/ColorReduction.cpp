/*
 * Makes an indexed copy of a bitmap from three parts: a palette, a lookup that matches colours to
 * its entries, and a dither engine that asks the lookup about each pixel. The engine keeps a
 * reference to the lookup and owns the scan position, so the loop fills the columns in the order
 * the engine gives, turning at the end of each row.
 */
#include "imaging/gif/ColorReduction.h"

#include "imaging/gif/Blocks.h"
#include "imaging/gif/Dither.h"
#include "imaging/gif/Item.h"
#include "imaging/gif/Octree.h"
#include "platform/Screen.h"

namespace folvanex {
namespace {

TPalette CreateFourGrayPalette() {
    return {MakeGray(0), MakeGray(128), MakeGray(192), MakeGray(255)};
}

TPalette PaletteFor(const TBitmap& bitmap, TGIFReduction reduction, int depth, const TPalette& customPalette) {
    switch (reduction) {
    case rdStock20: return StockPalette();
    case rdHalftone256: return HalftonePalette();
    case rdFourGrays: return CreateFourGrayPalette();
    case rdBlackWhite: return GrayRamp(2);
    case rdGrayRamp: return GrayRamp(256);
    case rdCube216: return Create216ColorPalette();
    // A depth of 5 asks for 32 colours; 0 is raised to 1, which asks for 2.
    case rdOctree: return BuildOctreePalette(bitmap, 1 << std::clamp(depth, 1, 8), 8, false);
    case rdOctreeStock: return BuildOctreePalette(bitmap, 256, 8, true);
    case rdCustomPalette: return customPalette;
    default: return {};
    }
}

// Three of the lookups are made without the palette, so the indexes they return must agree with
// the entry order that PaletteFor gives for the same reduction.
std::unique_ptr<TColorLookup> LookupFor(TGIFReduction reduction, const TPalette& palette) {
    switch (reduction) {
    case rdBlackWhite: return std::make_unique<TMonochromeLookup>();
    case rdGrayRamp: return std::make_unique<TGrayScaleLookup>();
    case rdCube216: return std::make_unique<TNetscapeColorLookup>();
    default: return std::make_unique<TFastColorLookup>(palette);
    }
}

} // namespace

TBitmap ReduceBitmapColors(const TBitmap& bitmap, TGIFReduction reduction, TGIFDitherKind dither, int reductionDepth,
                           const TPalette& customPalette) {
    if (reduction == rdNone) {
        TBitmap copy = bitmap;
        // Cleared before the format changes, so that a copied handler is not told of it.
        copy.OnChange = nullptr;
        copy.SetPixelFormat(pf24bit);
        return copy;
    }
    const TPalette palette = PaletteFor(bitmap, reduction, reductionDepth, customPalette);
    const std::unique_ptr<TColorLookup> lookup = LookupFor(reduction, palette);
    const std::unique_ptr<TDitherEngine> engine = CreateDitherEngine(dither, bitmap.GetWidth(), *lookup);
    if (lookup->ColorCount() == 0 || !engine)
        return {};
    if (bitmap.GetEmpty())
        RaiseGIFError(InvalidDimensionsMessage);

    TBitmap reduced(pf8bit, bitmap.GetWidth(), bitmap.GetHeight(), palette);
    for (int y = 0; y < bitmap.GetHeight(); ++y, engine->EndRow()) {
        const std::vector<TColor> colors = bitmap.GetRowColors(y);
        const TWritableSpan row = reduced.WritableScanLine(y);
        while (engine->IsInRow()) {
            // Read before PickColor, which moves the engine on to the next column.
            const int x = engine->GetScanColumn();
            row[x] = engine->PickColor(colors[x]).Index;
        }
    }
    return reduced;
}

} // namespace folvanex
