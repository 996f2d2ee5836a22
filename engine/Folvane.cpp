#include "engine/Folvane.h"

#include "engine/pdf/Writer.h"
#include "platform/CodePage.h"
#include "platform/File.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace folvanex {
namespace {

/// Whether the name ends in the name of a file. A folder's name, or spaces behind it, would otherwise save a file that
/// has no name but its extension; "." and ".." name the folder itself and the one above it.
bool HasFilePart(std::u16string_view name) {
    const std::u16string_view file = FilePart(name);
    return file.find_first_not_of(u' ') != std::u16string_view::npos && file != u"." && file != u"..";
}

} // namespace

void TFolvane::Clear() {
    Pages.Clear();
    Resources.Clear();
    Fonts.Clear();
    CurrentGraphic = 0;
    CurrentText = 0;
    for (std::u16string* information : {&Title, &Subject, &Author, &Keywords})
        information->clear();
}

void TFolvane::SaveToFile(std::u16string_view fileName) {
    if (Pages.Count() == 0)
        return;
    if (fileName.empty())
        throw EPDFError("File name is empty");
    if (!HasFilePart(fileName))
        throw EPDFError("File name \"" + ShownFileName(fileName) + "\" has no file part");
    std::u16string name(fileName);
    if (!LowerCase(ToUTF8(name)).ends_with(".pdf"))
        name += u".pdf";

    const TPDFOutput pdf = AssemblePDF(*this);
    TFileStream file(name, TFileMode::Replace);
    pdf.CopyTo(file);
    file.Close();
}

void TFolvane::WritePDF(TStream& stream) {
    AssemblePDF(*this).CopyTo(stream);
}

double TFolvane::UnitsToPoints(double value) const {
    switch (Units) {
    case umPoints: return value;
    case umInches: return value * 72;
    case umCentimeters: return value * 72 / 2.54;
    case umMillimeters: return value * 72 / 25.4;
    default: return 0;
    }
}

double TFolvane::PointsToUnits(double value) const {
    switch (Units) {
    case umPoints: return value;
    case umInches: return value / 72;
    case umCentimeters: return value / 72 * 2.54;
    case umMillimeters: return value / 72 * 25.4;
    default: return 0;
    }
}

void TFolvane::AddPage(int page) {
    auto added = std::make_unique<TPDFPage>();
    added->SetResources(Resources);
    added->SetPageSize(DefaultPageSize);
    Pages.Insert(std::move(added), page);
}

double TFolvane::GetPageWidth(int page) const {
    const TPDFPage* found = GetPage(page);
    return found ? PointsToUnits(found->GetWidth()) : 0;
}

double TFolvane::GetPageHeight(int page) const {
    const TPDFPage* found = GetPage(page);
    return found ? PointsToUnits(found->GetHeight()) : 0;
}

TPageSize TFolvane::GetPageSize(int page) const {
    const TPDFPage* found = GetPage(page);
    return found ? found->GetPageSize() : psCustom;
}

uint32_t TFolvane::PageLength(double value) const {
    return std::max(Trunc<uint32_t>(UnitsToPoints(value) + 0.5), 1U);
}

void TFolvane::SetPageWidth(int page, double value) {
    if (TPDFPage* found = GetPage(page); found && value > 0)
        found->SetWidth(PageLength(value));
}

void TFolvane::SetPageHeight(int page, double value) {
    if (TPDFPage* found = GetPage(page); found && value > 0)
        found->SetHeight(PageLength(value));
}

void TFolvane::SetPageSize(int page, TPageSize code) {
    if (TPDFPage* found = GetPage(page))
        found->SetPageSize(code);
}

int TFolvane::AddResource(std::unique_ptr<TPDFResource> resource) {
    Resources.Insert(std::move(resource));
    return Resources.Count();
}

int TFolvane::ApplyResource(int page, int resource) {
    TPDFPage* found = GetPage(page);
    return found && GetResource(resource) ? found->AddObject(resource) : 0;
}

TPDFObj* TFolvane::GetPlacement(int page, int index) const {
    const TPDFPage* found = GetPage(page);
    return found ? found->Objects.Get(index) : nullptr;
}

void TFolvane::Locate(int page, int index, double x, double y) {
    if (TPDFObj* placement = GetPlacement(page, index)) {
        placement->X = UnitsToPoints(x);
        placement->Y = UnitsToPoints(y);
    }
}

void TFolvane::ScaleObject(int page, int index, double scaleFactor) {
    if (TPDFObj* placement = GetPlacement(page, index); placement && scaleFactor > 0)
        placement->Scale = scaleFactor;
}

void TFolvane::Rotate(int page, int index, double angle) {
    if (TPDFObj* placement = GetPlacement(page, index))
        placement->Angle = Radians(angle);
}

void TFolvane::SetImageLink(int page, int index, std::u16string_view link) {
    if (TPDFObj* placement = GetPlacement(page, index); placement && placement->Kind == TObjectKind::Image) {
        placement->Link = ToUTF8(link);
        placement->LinkBorder = LinkBorder;
    }
}

} // namespace folvanex
