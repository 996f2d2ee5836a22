#pragma once

#include "engine/model/GraphicRes.h"
#include "engine/model/ImageRes.h"
#include "engine/pdf/Links.h"
#include "platform/Zlib.h"

namespace folvanex {

/// The operators of one page, compressed as they are produced. Each placement keeps its colours and line width to
/// itself.
class TContentStream {
public:
    TContentStream(TDeflater& deflater, TLinkTable& links) : Deflater(deflater), Links(links) {}

    void PlaceGraphic(const TPDFGraphicRes& graphic);
    void PlaceImage(const TPDFObj& placement, const TPDFImageRes& image);
    /// Lays the text out for the placement's scale, and draws its underlines right after it, so that later
    /// placements cover them as they cover the text.
    void PlaceText(const TPDFObj& placement, TPDFTextRes& text, const TFontList& fonts);

    /// Returns the compressed stream.
    TBytes Finish();

private:
    struct TUnderline {
        TRunPosition Position;
        double Width;
        TColor Color;
    };

    TPagePoint BeginPlacement(const TPDFObj& placement);
    void EndPlacement();
    void ShowRun(const TTextLine& run, const TTextLine* previous, const TRunPosition& position);
    void DrawUnderlines(const std::vector<TUnderline>& underlines);
    void Flush();

    TDeflater& Deflater;
    TLinkTable& Links;
    /// Not compressed yet.
    std::string Pending;
};

/// The number of link annotations that PlaceText gives the placement.
int TextLinkCount(const TPDFObj& placement, TPDFTextRes& text, const TFontList& fonts);

} // namespace folvanex
