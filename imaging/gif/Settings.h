#pragma once

#include "platform/Thread.h"

namespace folvanex {

/// The palette onto which a picture of more than 256 colours is mapped.
enum TGIFReduction : uint8_t {
    rdNone,
    rdStock20,
    rdHalftone256,
    rdFourGrays,
    rdBlackWhite,
    rdGrayRamp,
    rdCube216,
    rdOctree,
    rdOctreeStock, ///< 236 colours of the picture between the system's own.
    rdCustomPalette,
};

enum TGIFDitherKind : uint8_t {
    dkNearest,
    dkFloydSteinberg,
    dkStucki,
    dkSierra,
    dkJarvisJudiceNinke,
    dkStevensonArce,
    dkBurkes,
};

enum TGIFEncoding : uint8_t { geLZW, geRunLength };

/// A set of the flags below.
using TGIFPaintOptions = unsigned;
enum : TGIFPaintOptions {
    paAsync = 1 << 0,       ///< Keep the time in a thread, and return at once.
    paTransparent = 1 << 1, ///< Honour transparency.
    paAnimate = 1 << 2,     ///< Show the frames in turn.
    paLoop = 1 << 3,        ///< Repeat as the loop extension says.
    paLoopForever = 1 << 4,
    paCheckCanvas = 1 << 5, ///< Stop when the surface behind the canvas has gone.
    paDirect = 1 << 6,      ///< Animate on the canvas itself instead of in the image's bitmap.
    paClearOnLoop = 1 << 7, ///< Restore the background before painting the first frame.
    paTile = 1 << 8,        ///< Repeat the logical screen instead of stretching it.
    paDither = 1 << 9,      ///< Dither onto the 216-colour cube.
    paAutoDither = 1 << 10, ///< Dither only on a screen with a palette.
};

/// A set of the flags below.
using TGIFOptimizeSteps = unsigned;
enum : TGIFOptimizeSteps {
    osCrop = 1 << 0,        ///< Cut off transparent borders.
    osMergePixels = 1 << 1, ///< Make the pixels transparent that are on the screen already.
    osCleanup = 1 << 2,     ///< Drop extensions, transparency and disposals that have no effect on the pictures.
    osColorMaps = 1 << 3,   ///< Sort the colour tables by use, and drop unused colours.
    osReduceColors = 1 << 4,
};

struct TGIFSettings {
    TGIFPaintOptions PaintOptions = paAsync | paTransparent | paAnimate | paLoop | paDither | paAutoDither;
    TGIFReduction Reduction = rdCube216;
    /// rdOctree makes 2 to the power of this many colours.
    int ReductionDepth = 8;
    TGIFDitherKind DitherKind = dkNearest;
    TGIFEncoding Encoding = geLZW;
    TThreadPriority PainterPriority = tpNormal;
    /// At 0 an asynchronous painter stands still, and below 0 it does not wait at all.
    int SpeedPercent = 100;
};

} // namespace folvanex
