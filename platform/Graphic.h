#pragma once

#include "platform/Clipboard.h"
#include "platform/Color.h"
#include "platform/Persistent.h"
#include "platform/Rect.h"
#include "platform/Stream.h"

#include <functional>

namespace folvanex {

class TCanvas;

enum class TProgressStage : uint8_t { Starting, Running, Ending };

struct TProgress {
    const TPersistent* Sender = nullptr;
    TProgressStage Stage = TProgressStage::Starting;
    int Percent = 0;
    bool RedrawNow = false;
    TRect Rect;
    std::string_view Message;
};

/// The base of the picture classes.
class TGraphic : public TPersistent {
public:
    virtual void LoadFromStream(TStream& stream) = 0;
    virtual void SaveToStream(TStream& stream) = 0;

    // A class that only converts between its format and bitmaps may leave these six out; they raise EAbstractError.
    virtual bool GetEmpty() const;
    virtual int GetWidth() const;
    virtual int GetHeight() const;
    virtual void SetWidth(int width);
    virtual void SetHeight(int height);
    /// Draws the picture stretched onto `rect`.
    virtual void Draw(TCanvas& canvas, const TRect& rect);

    // By default these raise EInvalidGraphic "Clipboard functions not supported".
    virtual void LoadFromClipboardFormat(const TClipboardItem& item);
    /// Fills `item` for the caller to place on the clipboard.
    virtual void SaveToClipboardFormat(TClipboardItem& item);

    // By default a picture has no palette and ignores one.
    virtual TPalette GetPalette();
    virtual void SetPalette(const TPalette& palette);

    // The form in which a picture is stored inside other data: by default, its file format.
    virtual void ReadData(TStream& stream);
    virtual void WriteData(TStream& stream);

    /// By default, true for two pictures of one class that are both empty or whose WriteData gives the same bytes.
    virtual bool Equals(TGraphic& other);

    /// Tells OnChange that the picture changed.
    virtual void Changed(const TPersistent& sender);
    /// Tells OnProgress, which may cancel the operation by raising EAbort.
    void Progress(const TProgress& progress) const;

    std::function<void(const TPersistent& sender)> OnChange;
    std::function<void(const TProgress&)> OnProgress;
    /// Set when the palette has changed, for whoever shows the picture to realise it again and clear the flag.
    bool PaletteModified = false;
};

} // namespace folvanex
