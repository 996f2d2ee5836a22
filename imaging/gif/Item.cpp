/*
 * Gives the blocks of a GIF file their common ways to load, save and report problems. Files are
 * handled as streams, and each block's own Read and SaveToStream do the actual work.
 */
#include "imaging/gif/Item.h"

#include "imaging/GIFImage_7.h"
#include "imaging/gif/Blocks.h"
#include "platform/File.h"

namespace folvanex {

void RaiseGIFError(const char* message) {
    throw GIFException(message);
}

void TGIFComponent::Warning(std::string_view message) const {
    // Blocks do not grade their warnings, so the handler gets the same severity for each one sent
    // this way.
    constexpr int severity = 1;
    Image.Warning(*this, severity, message);
}

void TGIFItem::LoadFromStream(TStream& stream) {
    ReadBlocks(stream, [this](TByteReader& in) { Read(in); });
}

void TGIFItem::LoadFromFile(std::u16string_view name) {
    TFileStream file(name, TFileMode::Read);
    LoadFromStream(file);
}

void TGIFItem::SaveToFile(std::u16string_view name) {
    TFileStream file(name, TFileMode::Create);
    SaveToStream(file);
    file.Close();
}

} // namespace folvanex
