#pragma once

#include "engine/model/GraphicRes.h"
#include "engine/model/ImageRes.h"
#include "engine/pdf/Links.h"
#include "platform/Zlib.h"

namespace folvanex {

/// The operators of one page, compressed as they are produced.
class TContentStream {
public:
    TContentStream(TDeflater& deflater, TLinkTable& links) : Deflater(deflater), Links(links) {}

    /// The graphic's colours and line width stay in force for what follows.
    void PlaceGraphic(const TPDFGraphicRes& graphic);
    void PlaceImage(const TPDFObj& placement, const TPDFImageRes& image);
    /// Lays the text out for the placement's scale.
    void PlaceText(const TPDFObj& placement, TPDFTextRes& text, const TFontList& fonts);

    /// Draws the underlines of all texts, and returns the compressed stream.
    TBytes Finish();

private:
    struct TAnchor {
        double X;
        double Y;
    };

    struct TUnderline {
        double X;
        double Y;
        double Width;
        double Height;
        TColor Color;
    };

    TAnchor BeginPlacement(const TPDFObj& placement);
    void EndPlacement();
    void ShowRun(const TTextLine& run, const TTextLine* previous, const TRunPosition& position);
    void MarkRun(const TTextLine& run, const TTextLine* previous, const TRunPosition& position, double width);
    void DrawUnderlines();
    void Flush();

    TDeflater& Deflater;
    TLinkTable& Links;
    /// Not compressed yet.
    std::string Pending;
    std::vector<TUnderline> Underlines;
};

} // namespace folvanex
