#pragma once

#include "imaging/common/BitmapGraphic.h"

namespace folvanex {

/// A wireless bitmap of type 0: black and white, uncompressed. A bitmap assigned to it becomes black and white at once.
class TWBMPImage : public TSizedBitmapGraphic {
public:
    std::string_view ClassName() const override { return "TWBMPImage"; }

    /// Reads the whole stream, wherever it stands. Raises EInvalidGraphic.
    void LoadFromStream(TStream& stream) override;
    /// Leaves the stream at position 0. Raises EInvalidGraphic, and writes nothing, for a picture without pixels.
    void SaveToStream(TStream& stream) override;

    // In this class the three refusals end in a full stop.
    void Draw(TCanvas& canvas, const TRect& rect) override;
    void LoadFromClipboardFormat(const TClipboardItem& item) override;
    void SaveToClipboardFormat(TClipboardItem& item) override;

protected:
    void TakeBitmap(const TBMPImage& bitmap) override;

private:
    void ForceMonochrome();
};

} // namespace folvanex
