#include "engine/Folvane.h"

#include "engine/images/ImageImport.h"
#include "platform/win32/GDI.h"
#include "platform/win32/GlobalMemory.h"

namespace folvanex {
namespace {

std::unique_ptr<TPDFImageRes> ImportGDIBitmap(HBITMAP handle, const TImageSettings& settings) {
    const TGDIObject<HBITMAP> owned(settings.ReleaseBMPHandle ? nullptr : handle);
    return ImportBitmap(TBMPImage(BitmapFromHandle(handle)), settings);
}

/// A memory handle is an address, which GlobalFlags tests by touching it; a stray number must not get that far.
bool IsGlobalHandle(HGLOBAL handle) {
    MEMORY_BASIC_INFORMATION region{};
    return VirtualQuery(handle, &region, sizeof region) != 0 && region.State == MEM_COMMIT &&
           (region.Protect == PAGE_READWRITE || region.Protect == PAGE_EXECUTE_READWRITE) &&
           GlobalFlags(handle) != GMEM_INVALID_HANDLE;
}

/// Takes over a handle of global memory, even one that cannot be locked because it is empty or discarded.
std::unique_ptr<TPDFImageRes> ImportGlobalBlock(HGLOBAL handle, const TImageSettings& settings) {
    if (!IsGlobalHandle(handle))
        RaiseUnsupportedFormat();
    const TOwnedGlobal owned(handle);
    const TGlobalLock lock(handle);
    if (lock.Bytes().empty())
        RaiseUnsupportedFormat();
    return ImportPackedDIB(lock.Bytes(), settings);
}

} // namespace

int TFolvane::AddImageBMPHandle(intptr_t handle) {
    if (handle == 0)
        return 0;
    auto* object = reinterpret_cast<HANDLE>(handle);
    if (GetObjectType(object) == OBJ_BITMAP)
        return AddResource(ImportGDIBitmap(static_cast<HBITMAP>(object), *this));
    return AddResource(ImportGlobalBlock(object, *this));
}

} // namespace folvanex
