#pragma once

#include "engine/model/Page.h"
#include "engine/model/TextRes.h"
#include "engine/pdf/Output.h"

namespace folvanex {

/// A clickable rectangle, in whole points.
struct TLink {
    std::string URL;
    int32_t X = 0;
    int32_t YBottom = 0;
    int32_t YTop = 0;
    int32_t Width = 0;
    bool Border = false;
};

/// Where a run stands on its page, in points.
struct TRunPosition {
    double X = 0;
    double Baseline = 0;
    /// The font size at the placement's scale.
    double Size = 0;
};

/// Collects the links of one page while its content is written.
class TLinkTable {
public:
    /// Opens a link at a run that is `width` points wide. The runs that follow with the same link are given to
    /// ExtendTextLink.
    void BeginTextLink(const TTextLine& run, const TRunPosition& position, double width);
    /// Makes the last link cover this run as well: its rectangle is the union of its runs' boxes.
    void ExtendTextLink(const TRunPosition& position, double width);
    void AddImageLink(const TPDFObj& placement, double width, double height);

    /// Writes an annotation for each number that the page reserved; those left over are empty.
    void WriteAnnotations(TPDFOutput& out, const TPDFPage& page) const;

private:
    /// In points.
    struct TBox {
        double Left;
        double Bottom;
        double Right;
        double Top;
    };

    /// From a quarter of the size below the baseline to the whole size above it.
    static TBox RunBox(const TRunPosition& position, double width);
    /// Rounds the box that the last link covers to whole points.
    void FitLastLink();

    std::vector<TLink> Links;
    /// The union of the boxes of the last link's runs.
    TBox Covered{};
};

} // namespace folvanex
