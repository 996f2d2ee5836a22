#pragma once

#include "engine/PDFError.h"
#include "engine/images/ImageSettings.h"
#include "engine/model/Document.h"
#include "engine/model/GraphicRes.h"
#include "engine/model/ImageRes.h"
#include "engine/model/TextRes.h"
#include "platform/Control.h"

namespace folvanex {

/// The engine: one document, the settings, and an operation for each member of the control's interface.
///
/// Pages, resources, placements and fonts are numbered from 1. A number that names nothing is no error: an operation
/// then does nothing, and a getter gives a fixed answer. Positions and the sizes of pages, images and text blocks are
/// in Units; line widths and font sizes are always in points.
class TFolvane : public TCustomControl, public TPDFDocument, public TImageSettings {
public:
    TFolvane();

    /// Empties the document, and keeps the settings.
    void Clear();
    /// Keeps the resources and fonts.
    void DeleteAllPages() { Pages.Clear(); }

    /// Adds ".pdf" to a name that lacks it, and does nothing for a document without pages. An empty name, and one whose
    /// last part (behind its last "\", "/" or ":") is empty, only spaces, "." or "..", are refused with EPDFError
    /// before anything is written. An existing file of that name keeps what it held unless the whole new file takes its
    /// place.
    void SaveToFile(std::u16string_view fileName);
    void WritePDF(TStream& stream);

    // Under a Units value without a name, every length becomes 0.
    double UnitsToPoints(double value) const;
    double PointsToUnits(double value) const;

    // Pages

    TPDFPage* GetPage(int page) const { return Pages.Get(page); }
    /// Inserts a page of DefaultPageSize that becomes number `page`. A number that no page has appends it.
    void AddPage(int page);
    double GetPageWidth(int page) const;
    double GetPageHeight(int page) const;
    TPageSize GetPageSize(int page) const;
    // A length is rounded to whole points, at least 1; one that is not positive is dropped.
    void SetPageWidth(int page, double value);
    void SetPageHeight(int page, double value);
    void SetPageSize(int page, TPageSize code);

    // Placements

    TPDFResource* GetResource(int resource) const { return Resources.Get(resource); }
    /// Returns the placement's index on the page, or 0.
    int ApplyResource(int page, int resource);
    /// Sets the top-left corner, measured from the bottom-left corner of the page.
    void Locate(int page, int index, double x, double y);
    /// In percent; a factor that is not positive is dropped.
    void ScaleObject(int page, int index, double scaleFactor);
    /// In degrees counter-clockwise, in place of any earlier angle.
    void Rotate(int page, int index, double angle);
    void SetImageLink(int page, int index, std::u16string_view link);

    // Images. An import returns the new resource's number, or raises and changes nothing.

    int AddImageFile(std::u16string_view fileName);
    int AddImageBytes(TByteSpan imageData);
    int AddImageFromStream(TStream& stream);
    /// Only on Windows. Takes a GDI bitmap, which is deleted unless ReleaseBMPHandle is set, or a global memory block
    /// with a packed bitmap, which is always freed. Handle 0 gives 0.
    int AddImageBMPHandle(intptr_t handle);
    static int GetImageCount(std::u16string_view fileName);
    double GetImageWidth(int resource) const;
    double GetImageHeight(int resource) const;

    // The graphic that CurrentGraphic names

    /// Makes a new graphic the current one, and returns its resource number.
    int CreateGraphic();
    void DrawLine(double x1, double y1, double x2, double y2);
    void Rectangle(double x1, double y1, double x2, double y2);
    void Ellipse(double x, double y, double rx, double ry, double angle);
    void Circle(double x, double y, double r) { Ellipse(x, y, r, r, 0); }
    int GetLineWidth() const;
    TColor GetLineColor() const;
    TColor GetFillColor() const;
    /// A negative width is dropped.
    void SetLineWidth(int value);
    void SetLineColor(TColor color);
    void SetFillColor(TColor color);

    // Fonts

    /// Loads a TrueType file and returns its font number, or 0 if it is not usable.
    int AddFont(std::u16string_view fontName);
    bool GetEmbedFont(int fontNum) const;
    void SetEmbedFont(int fontNum, bool value);
    int GetLinkFont() const { return LinkFont; }
    /// Takes only a loaded TrueType font.
    void SetLinkFont(int value);

    // The text that CurrentText names. Its attributes apply to the lines written afterwards.

    /// Makes a new text the current one, and returns its resource number.
    int CreateText();
    void WriteText(std::u16string_view text);
    void WriteLink(std::u16string_view text, std::u16string_view link);

    int GetTextFont() const { return GetTextAttribute(&TTextAttributes::Font, 0); }
    int GetTextSize() const { return GetTextAttribute(&TTextAttributes::Size, 0); }
    TColor GetTextColor() const { return GetTextAttribute(&TTextAttributes::Color, clBlack); }
    double GetTextLineSpacing() const { return GetTextAttribute(&TTextAttributes::LineSpacing, 15.0); }
    double GetTextSkewX() const { return GetTextAttribute(&TTextAttributes::SkewX, 0.0); }
    double GetTextSkewY() const { return GetTextAttribute(&TTextAttributes::SkewY, 0.0); }
    bool GetTextUnderline() const { return GetTextAttribute(&TTextAttributes::Underline, false); }
    TxTextAlign GetTextAlign() const;
    /// -1 if lines do not wrap.
    double GetTextMaxWidth() const;

    /// Takes only a standard or a loaded font.
    void SetTextFont(int value);
    void SetTextSize(int value) { SetTextAttribute(&TTextAttributes::Size, value); }
    void SetTextColor(TColor value) { SetTextAttribute(&TTextAttributes::Color, value); }
    void SetTextLineSpacing(double value) { SetTextAttribute(&TTextAttributes::LineSpacing, value); }
    void SetTextSkewX(double value) { SetTextAttribute(&TTextAttributes::SkewX, value); }
    void SetTextSkewY(double value) { SetTextAttribute(&TTextAttributes::SkewY, value); }
    void SetTextUnderline(bool value) { SetTextAttribute(&TTextAttributes::Underline, value); }
    void SetTextAlign(TxTextAlign value);
    /// A width that is not positive turns wrapping off.
    void SetTextMaxWidth(double value);

    double GetTextBlockHeight();
    /// -1 if the text is empty or cannot be measured.
    double GetTextBlockWidth();
    /// The width of `text` in the current font and size; 0 in a standard font. Raises EInvalidCast if CurrentText names
    /// a resource that is not a text.
    double GetTextLineWidth(std::u16string_view text) const;

    // The window: a placeholder of 32 by 32 pixels, which shows an icon while its container is being designed

    void CreateWnd() override;
    void Paint(TCanvas& canvas) override;
    bool IsDesigning();
    /// Not owned. It is asked about design mode once, when the window is next created, and then forgotten.
    TControlHost* HostControl = nullptr;

    // DefaultPageSize and Units
    void WritePublished(TByteWriter& writer) const override;
    void ReadPublished(TByteReader& reader) override;

    // Settings that take any value

    TPageSize DefaultPageSize = psA4_P;
    TUnitsMeas Units = umPoints;
    int CurrentGraphic = 0;
    int CurrentText = 0;
    /// Lines continue the line before them.
    bool AppendText = false;
    bool LinkBorder = false;
    /// Links are written in LinkFont and the three settings below, instead of the text's own attributes.
    bool LinkStandardFormat = true;
    bool LinkUnderline = true;
    int LinkSize = 10;
    TColor LinkColor = MakeColor(0, 0, 255);

private:
    int AddResource(std::unique_ptr<TPDFResource> resource);
    TPDFObj* GetPlacement(int page, int index) const;
    uint32_t PageLength(double value) const;
    void UpdateDesignFlag();
    void KeepIconSize();

    /// Null unless the resource is a `T`.
    template <class T>
    T* GetResourceAs(int resource) const {
        return dynamic_cast<T*>(GetResource(resource));
    }

    TPDFGraphicRes* Graphic() const { return GetResourceAs<TPDFGraphicRes>(CurrentGraphic); }
    TPDFTextRes* Text() const { return GetResourceAs<TPDFTextRes>(CurrentText); }

    template <class T>
    T GetTextAttribute(T TTextAttributes::*attribute, T withoutText) const {
        const TTextAttributes* text = Text();
        return text ? text->*attribute : withoutText;
    }

    template <class T>
    void SetTextAttribute(T TTextAttributes::*attribute, T value) {
        if (TTextAttributes* text = Text())
            text->*attribute = value;
    }

    int LinkFont = StandardFontCount + 1;
    bool DesignMode = false;
};

} // namespace folvanex
