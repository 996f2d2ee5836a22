#pragma once

#include "platform/Graphic.h"

#include <memory>
#include <string>

namespace folvanex {

/// Identifies a picture class by the function that makes an empty picture of it.
using TGraphicClass = std::unique_ptr<TGraphic> (*)();

template <class T>
std::unique_ptr<TGraphic> NewGraphic() {
    return std::make_unique<T>();
}

/// Holds a picture of any class, and keeps the process-wide registry of those classes.
class TPicture : public TPersistent {
public:
    struct TFileFormat {
        std::string Extension;
        std::string Description;
        TGraphicClass Class = nullptr;
    };

    std::string_view ClassName() const override { return "TPicture"; }

    static void RegisterFileFormat(std::string_view extension, std::string_view description, TGraphicClass graphic);
    static void RegisterFormatOnClipboard(TClipboardFormat format, TGraphicClass graphic);
    static void UnregisterGraphicClass(TGraphicClass graphic);

    // The latest registration wins, and an extension's case does not matter. The class is null if there is none.
    static TFileFormat FindFileFormat(std::string_view extension);
    static TGraphicClass FindClipboardClass(TClipboardFormat format);

    std::unique_ptr<TGraphic> Graphic;
};

} // namespace folvanex
