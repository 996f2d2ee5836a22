#include "control/PDFDocImpl1.h"
#include "imaging/Imaging.h"
#include "platform/activex/ComServer.h"
#include "platform/activex/Registration.h"

namespace __gnu_cxx {
void __freeres() noexcept; // NOLINT(bugprone-reserved-identifier)
}

using namespace folvanex;

namespace {

/// The initialised units, the factory last.
struct TUnits {
    struct TImaging {
        TImaging() { InitializeImaging(); }
        ~TImaging() { FinalizeImaging(); }
    };

    TImaging Imaging;
    TActiveXControlFactory Factory{TPDFDoc::Definition()};
};

/// The first call initialises the units, which must not happen under the loader lock since they ask GDI and COM.
TActiveXControlFactory& Factory() {
    static TUnits units;
    return units.Factory;
}

HRESULT UpdateRegistry(void (*update)(const TActiveXControlFactory&)) {
    return SUCCEEDED(Guard([&] { update(Factory()); })) ? S_OK : E_FAIL;
}

/// The C++ runtime sets memory aside for exceptions at every load, and gives it back only when asked.
[[gnu::destructor]] void FreeRuntimeReserve() {
    __gnu_cxx::__freeres();
}

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH)
        ComServer.Module = module;
    return TRUE;
}

STDAPI DllGetClassObject(REFCLSID classID, REFIID iid, void** result) {
    return Guard([&] {
        Cleared(result);
        return classID == Factory().Class.ClassID ? Factory().QueryInterface(iid, result) : CLASS_E_CLASSNOTAVAILABLE;
    });
}

STDAPI DllCanUnloadNow() {
    return ComServer.CanUnloadNow() ? S_OK : S_FALSE;
}

STDAPI DllRegisterServer() {
    return UpdateRegistry(RegisterControl);
}

STDAPI DllUnregisterServer() {
    return UpdateRegistry(UnregisterControl);
}
