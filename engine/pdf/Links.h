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
    /// Where X would be if the text were left-aligned.
    double UnalignedX = 0;
    double Baseline = 0;
    /// The font size at the placement's scale.
    double Size = 0;
};

/// Collects the links of one page while its content is written.
class TLinkTable {
public:
    /// Opens a link at a run. This run and those that follow with the same link are then given to ExtendTextLink.
    void BeginTextLink(const TTextLine& run, const TRunPosition& position);
    void ExtendTextLink(const TTextLine& run, const TRunPosition& position);
    void AddImageLink(const TPDFObj& placement, double width, double height);

    /// Writes an annotation for each number that the page reserved; those left over are empty.
    void WriteAnnotations(TPDFOutput& out, const TPDFPage& page) const;

private:
    std::vector<TLink> Links;
};

} // namespace folvanex
