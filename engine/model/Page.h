#pragma once

#include "engine/Enumerations.h"
#include "engine/model/Resource.h"

#include <string>

namespace folvanex {

enum class TObjectKind : uint8_t { Image, Graphic, Text };

/// One placement of a resource on a page. A graphic ignores its position, scale and angle.
struct TPDFObj {
    // The top-left corner, in points from the bottom-left corner of the page.
    double X = 0;
    double Y = 0;
    TObjectKind Kind = TObjectKind::Image;
    /// In percent.
    double Scale = 0;
    int Resource = 0;
    /// In radians, counter-clockwise.
    double Angle = 0;
    /// The URL that an image links to, in UTF-8.
    std::string Link;
    bool LinkBorder = false;

    /// Only upright placements get underlines and links, whose rectangles cannot be turned.
    bool IsUpright() const { return Angle == 0; }
    bool HasImageLink() const { return !Link.empty() && IsUpright(); }
};

/// A page's placements in drawing order, counted by kind.
class TPDFObjList : public TObjList<TPDFObj> {
public:
    void Insert(std::unique_ptr<TPDFObj> object, int pos = 0);

    int ImageObjects = 0;
    int GraphicObjects = 0;
    int TextObjects = 0;
};

class TPDFPage {
public:
    /// The list must outlive the page.
    void SetResources(const TResourceList& resources) { Resources = &resources; }

    // In whole points. A new value turns the page's size into psCustom.
    uint32_t GetWidth() const { return Width; }
    uint32_t GetHeight() const { return Height; }
    void SetWidth(uint32_t points) { SetSide(Width, points); }
    void SetHeight(uint32_t points) { SetSide(Height, points); }

    TPageSize GetPageSize() const { return PageSize; }
    /// A code that names no sheet is stored, but leaves the width and height alone.
    void SetPageSize(TPageSize code);

    /// Places an existing resource at the top-left corner and returns the placement's number.
    int AddObject(int resource);
    bool HasContent() const { return Objects.Count() != 0; }

    TPDFObjList Objects;

    // The writer's scratch: these mean nothing between saves.
    int ObjectNumber = 0;
    int LinkCount = 0;
    int FirstAnnotNumber = 0;

private:
    void SetSide(uint32_t& side, uint32_t points);

    uint32_t Width = 0;
    uint32_t Height = 0;
    TPageSize PageSize = psCustom;
    const TResourceList* Resources = nullptr;
};

} // namespace folvanex
