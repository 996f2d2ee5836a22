#pragma once

#include "engine/model/Page.h"
#include "engine/model/TextRes.h"
#include "engine/pdf/Output.h"

namespace folvanex {

/// A clickable rectangle, in whole points.
struct TLink {
    /// In UTF-8.
    std::string URL;
    int32_t X = 0;
    int32_t YBottom = 0;
    int32_t YTop = 0;
    int32_t Width = 0;
    bool Border = false;
};

/// A point on a page, in points.
struct TPagePoint {
    double X = 0;
    double Y = 0;
};

/// Where a run stands on its page, in points, and how its text matrix leans.
struct TRunPosition {
    double X = 0;
    double Baseline = 0;
    /// The font size at the placement's scale.
    double Size = 0;
    /// How far the baseline climbs for each point along it.
    double Rise = 0;
    /// How far the glyphs lean to the right for each point of their height.
    double Slant = 0;

    bool IsSkewed() const { return Rise != 0 || Slant != 0; }
    /// The point `along` points of advance from the run's start and `up` times its size above the baseline, both
    /// measured in the run's own matrix.
    TPagePoint At(double along, double up) const {
        return {X + along + up * Size * Slant, Baseline + along * Rise + up * Size};
    }
};

/// Collects the links of one page while its content is written.
class TLinkTable {
public:
    /// A run that has the same link as the run before it, on the same output line, makes the link that run began cover
    /// it as well; any other linked run begins a link. A link covers the bounding boxes of its runs, and one whose runs
    /// have no width is left out.
    void AddTextRun(const TTextLine& run, const TTextLine* previous, const TRunPosition& position, double width);
    void AddImageLink(const TPDFObj& placement, double width, double height);

    int Count() const { return static_cast<int>(Links.size()); }
    /// Writes an annotation for each link. Raises EPDFError unless they are as many as the page reserved.
    void WriteAnnotations(TPDFOutput& out, const TPDFPage& page) const;

private:
    /// In points.
    struct TBox {
        double Left;
        double Bottom;
        double Right;
        double Top;
    };

    static TBox Union(const TBox& one, const TBox& other);
    /// The bounding box of the run's box in its own matrix, which reaches from a quarter of the size below the baseline
    /// to the whole size above it.
    static TBox RunBox(const TRunPosition& position, double width);
    /// Rounds the box that the last link covers to whole points.
    void FitLastLink();

    std::vector<TLink> Links;
    /// Whether the last link is that of the run added last, and may go on.
    bool IsOpen = false;
    /// The union of the boxes of the last link's runs.
    TBox Covered{};
};

} // namespace folvanex
