#pragma once

#include "control/Conversions.h"
#include "engine/Folvane.h"
#include "platform/activex/ControlFactory.h"

#include <functional>

namespace folvanex {

/// The control object. It holds no document and checks no argument: each member forwards to the engine.
class TPDFDoc final : public TDualObject<TActiveXControl, IPDFDoc> {
public:
    using TDualObject::TDualObject;

    /// What the module's factory needs to know about the class.
    static TControlDefinition Definition();

    void InitializeControl() override;

    // IPDFDoc, in its order
    STDMETHODIMP AddPage(LONG page) override { return Call(&TFolvane::AddPage, page); }
    STDMETHODIMP AddImageFile(BSTR fileName, LONG* result) override {
        return Get(result, &TFolvane::AddImageFile, fileName);
    }
    STDMETHODIMP SaveToFile(BSTR fileName) override { return Call(&TFolvane::SaveToFile, fileName); }
    STDMETHODIMP ApplyResource(LONG page, LONG resource, LONG* result) override {
        return Get(result, &TFolvane::ApplyResource, page, resource);
    }
    STDMETHODIMP ScaleObject(LONG page, LONG index, double scaleFactor) override {
        return Call(&TFolvane::ScaleObject, page, index, scaleFactor);
    }
    STDMETHODIMP Locate(LONG page, LONG index, double x, double y) override {
        return Call(&TFolvane::Locate, page, index, x, y);
    }
    STDMETHODIMP CreateGraphic(LONG* result) override { return Get(result, &TFolvane::CreateGraphic); }
    STDMETHODIMP DrawLine(double x1, double y1, double x2, double y2) override {
        return Call(&TFolvane::DrawLine, x1, y1, x2, y2);
    }
    STDMETHODIMP Rectangle(double x1, double y1, double x2, double y2) override {
        return Call(&TFolvane::Rectangle, x1, y1, x2, y2);
    }
    STDMETHODIMP CreateText(LONG* result) override { return Get(result, &TFolvane::CreateText); }
    STDMETHODIMP WriteText(BSTR text) override { return Call(&TFolvane::WriteText, text); }
    STDMETHODIMP Clear() override { return Call(&TFolvane::Clear); }
    STDMETHODIMP DeleteAllPages() override { return Call(&TFolvane::DeleteAllPages); }
    STDMETHODIMP AddImageBMPHandle(LONG handle, LONG* result) override {
        return Get(result, &TFolvane::AddImageBMPHandle, handle);
    }
    STDMETHODIMP get_CurrentGraphic(LONG* value) override { return Get(value, &TFolvane::CurrentGraphic); }
    STDMETHODIMP put_CurrentGraphic(LONG value) override { return Put(&TFolvane::CurrentGraphic, value); }
    STDMETHODIMP get_CurrentText(LONG* value) override { return Get(value, &TFolvane::CurrentText); }
    STDMETHODIMP put_CurrentText(LONG value) override { return Put(&TFolvane::CurrentText, value); }
    STDMETHODIMP get_LineWidth(LONG* value) override { return Get(value, &TFolvane::GetLineWidth); }
    STDMETHODIMP put_LineWidth(LONG value) override { return Call(&TFolvane::SetLineWidth, value); }
    STDMETHODIMP get_TextColor(OLE_COLOR* value) override { return Get(value, &TFolvane::GetTextColor); }
    STDMETHODIMP put_TextColor(OLE_COLOR value) override { return Call(&TFolvane::SetTextColor, value); }
    STDMETHODIMP get_LineColor(OLE_COLOR* value) override { return Get(value, &TFolvane::GetLineColor); }
    STDMETHODIMP put_LineColor(OLE_COLOR value) override { return Call(&TFolvane::SetLineColor, value); }
    STDMETHODIMP get_FillColor(OLE_COLOR* value) override { return Get(value, &TFolvane::GetFillColor); }
    STDMETHODIMP put_FillColor(OLE_COLOR value) override { return Call(&TFolvane::SetFillColor, value); }
    STDMETHODIMP get_CompressionBW(::TxCompressFormat* value) override {
        return Get(value, &TFolvane::GetCompressionBW);
    }
    STDMETHODIMP put_CompressionBW(::TxCompressFormat value) override {
        return Call(&TFolvane::SetCompressionBW, value);
    }
    STDMETHODIMP get_CompressionIndexed(::TxCompressFormat* value) override {
        return Get(value, &TFolvane::GetCompressionIndexed);
    }
    STDMETHODIMP put_CompressionIndexed(::TxCompressFormat value) override {
        return Call(&TFolvane::SetCompressionIndexed, value);
    }
    STDMETHODIMP get_CompressionRGB(::TxCompressFormat* value) override {
        return Get(value, &TFolvane::GetCompressionRGB);
    }
    STDMETHODIMP put_CompressionRGB(::TxCompressFormat value) override {
        return Call(&TFolvane::SetCompressionRGB, value);
    }
    STDMETHODIMP get_CompressionGray(::TxCompressFormat* value) override {
        return Get(value, &TFolvane::GetCompressionGray);
    }
    STDMETHODIMP put_CompressionGray(::TxCompressFormat value) override {
        return Call(&TFolvane::SetCompressionGray, value);
    }
    STDMETHODIMP get_UseSourceCompression(VARIANT_BOOL* value) override {
        return Get(value, &TFolvane::UseSourceCompression);
    }
    STDMETHODIMP put_UseSourceCompression(VARIANT_BOOL value) override {
        return Put(&TFolvane::UseSourceCompression, value);
    }
    STDMETHODIMP get_TextFont(LONG* value) override { return Get(value, &TFolvane::GetTextFont); }
    STDMETHODIMP put_TextFont(LONG value) override { return Call(&TFolvane::SetTextFont, value); }
    STDMETHODIMP get_TextSize(LONG* value) override { return Get(value, &TFolvane::GetTextSize); }
    STDMETHODIMP put_TextSize(LONG value) override { return Call(&TFolvane::SetTextSize, value); }
    STDMETHODIMP get_ImageReadNumber(LONG* value) override { return Get(value, &TFolvane::GetImageReadNumber); }
    STDMETHODIMP put_ImageReadNumber(LONG value) override { return Call(&TFolvane::SetImageReadNumber, value); }
    STDMETHODIMP get_ReleaseBMPHandle(VARIANT_BOOL* value) override { return Get(value, &TFolvane::ReleaseBMPHandle); }
    STDMETHODIMP put_ReleaseBMPHandle(VARIANT_BOOL value) override { return Put(&TFolvane::ReleaseBMPHandle, value); }
    STDMETHODIMP get_DefaultPageSize(::TxPageSize* value) override { return Get(value, &TFolvane::DefaultPageSize); }
    STDMETHODIMP put_DefaultPageSize(::TxPageSize value) override { return Put(&TFolvane::DefaultPageSize, value); }
    STDMETHODIMP get_Units(::TxUnitsMeas* value) override { return Get(value, &TFolvane::Units); }
    STDMETHODIMP put_Units(::TxUnitsMeas value) override { return Put(&TFolvane::Units, value); }
    STDMETHODIMP get_DoubleBuffered(VARIANT_BOOL* value) override { return Get(value, &TFolvane::DoubleBuffered); }
    STDMETHODIMP put_DoubleBuffered(VARIANT_BOOL value) override { return Put(&TFolvane::DoubleBuffered, value); }
    STDMETHODIMP get_AlignDisabled(VARIANT_BOOL* value) override { return Get(value, &TFolvane::AlignDisabled); }
    STDMETHODIMP get_VisibleDockClientCount(LONG* value) override {
        return Get(value, &TFolvane::VisibleDockClientCount);
    }
    STDMETHODIMP DrawTextBiDiModeFlagsReadingOnly(LONG* result) override {
        return Get(result, &TFolvane::DrawTextBiDiModeFlagsReadingOnly);
    }
    STDMETHODIMP get_Enabled(VARIANT_BOOL* value) override { return Get(value, &TFolvane::GetEnabled); }
    STDMETHODIMP put_Enabled(VARIANT_BOOL value) override { return Call(&TFolvane::SetEnabled, value); }
    STDMETHODIMP InitiateAction() override { return Call(&TFolvane::InitiateAction); }
    STDMETHODIMP IsRightToLeft(VARIANT_BOOL* result) override { return Get(result, &TFolvane::IsRightToLeft); }
    STDMETHODIMP UseRightToLeftReading(VARIANT_BOOL* result) override {
        return Get(result, &TFolvane::UseRightToLeftReading);
    }
    STDMETHODIMP UseRightToLeftScrollBar(VARIANT_BOOL* result) override {
        return Get(result, &TFolvane::UseRightToLeftScrollBar);
    }
    STDMETHODIMP get_Visible(VARIANT_BOOL* value) override { return Get(value, &TFolvane::GetVisible); }
    STDMETHODIMP put_Visible(VARIANT_BOOL value) override { return Call(&TFolvane::SetVisible, value); }
    STDMETHODIMP SetSubComponent(VARIANT_BOOL isSubComponent) override {
        return Call(&TFolvane::SetSubComponent, isSubComponent);
    }
    STDMETHODIMP AboutBox() override;
    STDMETHODIMP get_PageSize(LONG page, ::TxPageSize* value) override {
        return Get(value, &TFolvane::GetPageSize, page);
    }
    STDMETHODIMP put_PageSize(LONG page, ::TxPageSize value) override {
        return Call(&TFolvane::SetPageSize, page, value);
    }
    STDMETHODIMP get_PageWidth(LONG page, double* value) override { return Get(value, &TFolvane::GetPageWidth, page); }
    STDMETHODIMP put_PageWidth(LONG page, double value) override { return Call(&TFolvane::SetPageWidth, page, value); }
    STDMETHODIMP get_PageHeight(LONG page, double* value) override {
        return Get(value, &TFolvane::GetPageHeight, page);
    }
    STDMETHODIMP put_PageHeight(LONG page, double value) override {
        return Call(&TFolvane::SetPageHeight, page, value);
    }
    STDMETHODIMP get_ImageWidth(LONG index, double* value) override {
        return Get(value, &TFolvane::GetImageWidth, index);
    }
    STDMETHODIMP get_ImageHeight(LONG index, double* value) override {
        return Get(value, &TFolvane::GetImageHeight, index);
    }
    STDMETHODIMP AddImageBytes(VARIANT imageData, LONG* result) override;
    STDMETHODIMP AddFont(BSTR fontName, LONG* result) override { return Get(result, &TFolvane::AddFont, fontName); }
    STDMETHODIMP get_EmbedFont(LONG fontNum, VARIANT_BOOL* value) override {
        return Get(value, &TFolvane::GetEmbedFont, fontNum);
    }
    STDMETHODIMP put_EmbedFont(LONG fontNum, VARIANT_BOOL value) override {
        return Call(&TFolvane::SetEmbedFont, fontNum, value);
    }
    STDMETHODIMP Rotate(LONG page, LONG index, double angle) override {
        return Call(&TFolvane::Rotate, page, index, angle);
    }
    STDMETHODIMP get_Title(BSTR* value) override { return Get(value, &TFolvane::Title); }
    STDMETHODIMP put_Title(BSTR value) override { return Put(&TFolvane::Title, value); }
    STDMETHODIMP get_Subject(BSTR* value) override { return Get(value, &TFolvane::Subject); }
    STDMETHODIMP put_Subject(BSTR value) override { return Put(&TFolvane::Subject, value); }
    STDMETHODIMP get_Author(BSTR* value) override { return Get(value, &TFolvane::Author); }
    STDMETHODIMP put_Author(BSTR value) override { return Put(&TFolvane::Author, value); }
    STDMETHODIMP get_Keywords(BSTR* value) override { return Get(value, &TFolvane::Keywords); }
    STDMETHODIMP put_Keywords(BSTR value) override { return Put(&TFolvane::Keywords, value); }
    STDMETHODIMP get_ImageCount(BSTR fileName, LONG* value) override;
    STDMETHODIMP get_TextLineSpacing(double* value) override { return Get(value, &TFolvane::GetTextLineSpacing); }
    STDMETHODIMP put_TextLineSpacing(double value) override { return Call(&TFolvane::SetTextLineSpacing, value); }
    STDMETHODIMP get_TextAlign(::TxTextAlign* value) override { return Get(value, &TFolvane::GetTextAlign); }
    STDMETHODIMP put_TextAlign(::TxTextAlign value) override { return Call(&TFolvane::SetTextAlign, value); }
    STDMETHODIMP get_TextMaxWidth(double* value) override { return Get(value, &TFolvane::GetTextMaxWidth); }
    STDMETHODIMP put_TextMaxWidth(double value) override { return Call(&TFolvane::SetTextMaxWidth, value); }
    STDMETHODIMP get_TextSkewX(double* value) override { return Get(value, &TFolvane::GetTextSkewX); }
    STDMETHODIMP put_TextSkewX(double value) override { return Call(&TFolvane::SetTextSkewX, value); }
    STDMETHODIMP get_TextSkewY(double* value) override { return Get(value, &TFolvane::GetTextSkewY); }
    STDMETHODIMP put_TextSkewY(double value) override { return Call(&TFolvane::SetTextSkewY, value); }
    STDMETHODIMP Ellipse(double x, double y, double rx, double ry, double angle) override {
        return Call(&TFolvane::Ellipse, x, y, rx, ry, angle);
    }
    STDMETHODIMP Circle(double x, double y, double r) override { return Call(&TFolvane::Circle, x, y, r); }
    STDMETHODIMP get_TextBlockHeight(double* value) override { return Get(value, &TFolvane::GetTextBlockHeight); }
    STDMETHODIMP WriteLink(BSTR text, BSTR link) override { return Call(&TFolvane::WriteLink, text, link); }
    STDMETHODIMP get_TextUnderline(VARIANT_BOOL* value) override { return Get(value, &TFolvane::GetTextUnderline); }
    STDMETHODIMP put_TextUnderline(VARIANT_BOOL value) override { return Call(&TFolvane::SetTextUnderline, value); }
    STDMETHODIMP get_LinkStandardFormat(VARIANT_BOOL* value) override {
        return Get(value, &TFolvane::LinkStandardFormat);
    }
    STDMETHODIMP put_LinkStandardFormat(VARIANT_BOOL value) override {
        return Put(&TFolvane::LinkStandardFormat, value);
    }
    STDMETHODIMP get_LinkColor(OLE_COLOR* value) override { return Get(value, &TFolvane::LinkColor); }
    STDMETHODIMP put_LinkColor(OLE_COLOR value) override { return Put(&TFolvane::LinkColor, value); }
    STDMETHODIMP get_LinkFont(LONG* value) override { return Get(value, &TFolvane::GetLinkFont); }
    STDMETHODIMP put_LinkFont(LONG value) override { return Call(&TFolvane::SetLinkFont, value); }
    STDMETHODIMP get_LinkUnderline(VARIANT_BOOL* value) override { return Get(value, &TFolvane::LinkUnderline); }
    STDMETHODIMP put_LinkUnderline(VARIANT_BOOL value) override { return Put(&TFolvane::LinkUnderline, value); }
    STDMETHODIMP get_LinkSize(LONG* value) override { return Get(value, &TFolvane::LinkSize); }
    STDMETHODIMP put_LinkSize(LONG value) override { return Put(&TFolvane::LinkSize, value); }
    STDMETHODIMP get_LinkBorder(VARIANT_BOOL* value) override { return Get(value, &TFolvane::LinkBorder); }
    STDMETHODIMP put_LinkBorder(VARIANT_BOOL value) override { return Put(&TFolvane::LinkBorder, value); }
    STDMETHODIMP get_TextLineWidth(BSTR text, double* value) override {
        return Get(value, &TFolvane::GetTextLineWidth, text);
    }
    STDMETHODIMP SetImageLink(LONG page, LONG index, BSTR link) override {
        return Call(&TFolvane::SetImageLink, page, index, link);
    }
    STDMETHODIMP get_TextBlockWidth(double* value) override { return Get(value, &TFolvane::GetTextBlockWidth); }
    STDMETHODIMP get_MergeAlpha(VARIANT_BOOL* value) override { return Get(value, &TFolvane::MergeAlpha); }
    STDMETHODIMP put_MergeAlpha(VARIANT_BOOL value) override { return Put(&TFolvane::MergeAlpha, value); }
    STDMETHODIMP get_MergeAlphaColor(OLE_COLOR* value) override { return Get(value, &TFolvane::MergeAlphaColor); }
    STDMETHODIMP put_MergeAlphaColor(OLE_COLOR value) override { return Put(&TFolvane::MergeAlphaColor, value); }
    STDMETHODIMP get_AppendText(VARIANT_BOOL* value) override { return Get(value, &TFolvane::AppendText); }
    STDMETHODIMP put_AppendText(VARIANT_BOOL value) override { return Put(&TFolvane::AppendText, value); }

private:
    void EventSinkChanged(IUnknown* sink) override;
    std::vector<CLSID> DefinePropertyPages() const override { return {}; }

    /// Calls an operation of the engine.
    template <class Operation, class... Arguments>
    HRESULT Call(Operation operation, Arguments... arguments) {
        return RunMember([&] { std::invoke(operation, *Engine, ToEngine(arguments)...); });
    }

    /// Answers with the result of an operation, or with a field.
    template <class Result, class Source, class... Arguments>
    HRESULT Get(Result* result, Source source, Arguments... arguments) {
        return RunMember([&] {
            Result& answer = Cleared(result);
            answer = ToHost<Result>(std::invoke(source, *Engine, ToEngine(arguments)...));
        });
    }

    /// Sets a field.
    template <class Field, class Value>
    HRESULT Put(Field field, Value value) {
        return RunMember([&] { Engine->*field = ToEngine(value); });
    }

    TFolvane* Engine = nullptr;
    /// Never called: there are no events.
    TComPtr<IPDFDocEvents> EventSink;
};

} // namespace folvanex
