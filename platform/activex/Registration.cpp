#include "platform/activex/Registration.h"

#include "platform/activex/ComServer.h"

namespace folvanex {
namespace {

struct TRegistryValue {
    std::wstring Key;
    std::wstring Text;
    /// Null for the key's default value.
    const wchar_t* Name = nullptr;
};

void WriteValue(const TRegistryValue& value) {
    const auto size = static_cast<DWORD>(std::span(value.Text.c_str(), value.Text.size() + 1).size_bytes());
    const LSTATUS status =
        RegSetKeyValueW(HKEY_CLASSES_ROOT, value.Key.c_str(), value.Name, REG_SZ, value.Text.c_str(), size);
    OleCheck(HRESULT_FROM_WIN32(status));
}

void DeleteKey(const std::wstring& key) {
    const LSTATUS status = RegDeleteTreeW(HKEY_CLASSES_ROOT, key.c_str());
    if (status != ERROR_FILE_NOT_FOUND)
        OleCheck(HRESULT_FROM_WIN32(status));
}

TLIBATTR AttributesOf(ITypeLib& library) {
    TLIBATTR* lent = nullptr;
    OleCheck(library.GetLibAttr(&lent));
    const TLIBATTR attributes = *lent;
    library.ReleaseTLibAttr(lent);
    return attributes;
}

std::wstring VersionOf(const TLIBATTR& library) {
    return std::to_wstring(library.wMajorVerNum) + L"." + std::to_wstring(library.wMinorVerNum);
}

/// The module's path, in its short form if it holds a space and the volume has short names.
std::wstring ServerPath() {
    std::wstring path = ComServer.GetFileName();
    if (path.find(L' ') == std::wstring::npos)
        return path;
    std::wstring shortPath(LongestPath, L'\0');
    shortPath.resize(GetShortPathNameW(path.c_str(), shortPath.data(), LongestPath));
    return shortPath.empty() ? path : shortPath;
}

std::wstring ClassKey(const TClassInfo& info) {
    return L"CLSID\\" + GUIDToString(info.ClassID);
}

std::vector<TRegistryValue> ClassValues(const TActiveXControlFactory& factory, const TLIBATTR& library) {
    const TClassInfo& info = factory.Class;
    const std::wstring key = ClassKey(info);
    const std::wstring& progID = info.Source.ProgID;
    const std::wstring path = ServerPath();
    return {
        {key, info.Description},
        {key + L"\\InprocServer32", path},
        {key + L"\\InprocServer32", factory.Definition.ThreadingModel, L"ThreadingModel"},
        {key + L"\\ProgID", progID},
        {key + L"\\TypeLib", GUIDToString(library.guid)},
        {key + L"\\Version", VersionOf(library)},
        {key + L"\\MiscStatus", L"0"},
        {key + L"\\MiscStatus\\1", std::to_wstring(factory.MiscStatus())},
        {key + L"\\ToolboxBitmap32", path + L"," + std::to_wstring(factory.Definition.ToolboxBitmap)},
        {key + L"\\Control", L""},
        {key + L"\\Verb", L""},
        {key + L"\\Verb\\0", L"Properties,0,2"},
        {progID, info.Description},
        {progID + L"\\Clsid", GUIDToString(info.ClassID)},
    };
}

/// RegisterTypeLib files a library under its own language only, where a client in another language does not find it,
/// and neither does Wine when it needs a proxy. Both fall back on the neutral language, which this key stands for.
std::wstring NeutralLibraryKey(const TLIBATTR& library) {
    return L"TypeLib\\" + GUIDToString(library.guid) + L"\\" + VersionOf(library) + L"\\0";
}

bool IsRegistered(const TLIBATTR& library) {
    BSTR path = nullptr;
    QueryPathOfRegTypeLib(library.guid, library.wMajorVerNum, library.wMinorVerNum, library.lcid, &path);
    return TOwnedBSTR(path) != nullptr;
}

} // namespace

void RegisterControl(const TActiveXControlFactory& factory) {
    const TComPtr<ITypeLib> library = ComServer.LoadTypeLibrary();
    std::wstring path = ComServer.GetFileName();
    std::wstring folder = path.substr(0, path.rfind(L'\\') + 1);
    OleCheck(RegisterTypeLib(library.Get(), path.data(), folder.data()));
    const TLIBATTR attributes = AttributesOf(*library.Get());
    WriteValue({NeutralLibraryKey(attributes) + (attributes.syskind == SYS_WIN64 ? L"\\win64" : L"\\win32"), path});
    for (const TRegistryValue& value : ClassValues(factory, attributes))
        WriteValue(value);
}

void UnregisterControl(const TActiveXControlFactory& factory) {
    DeleteKey(factory.Class.Source.ProgID);
    DeleteKey(ClassKey(factory.Class));
    const TLIBATTR library = AttributesOf(*ComServer.LoadTypeLibrary().Get());
    DeleteKey(NeutralLibraryKey(library));
    if (IsRegistered(library))
        OleCheck(
            UnRegisterTypeLib(library.guid, library.wMajorVerNum, library.wMinorVerNum, library.lcid, library.syskind));
}

} // namespace folvanex
