/*
 * Checks the module as a COM server: its class factory, its lifetime count, aggregation, use from
 * several threads and its registry entries. Most tests load the module directly and need no
 * registration. The Registered fixture registers it before each of its tests and removes the
 * entries afterwards, and one of them calls the control from another apartment. The base fixture's
 * final check that the module can be unloaded applies here too, so a test must give back what it
 * takes.
 */
#include "tests/control/win32/Module.h"

#include <array>
#include <thread>

namespace folvanex {
namespace {

using Server = TControlTest;

TEST_F(Server, ServesOnlyItsOwnClass) {
    // Starts non-null, so the null expected below proves that a failed call clears the output.
    void* object = this;
    EXPECT_EQ(Module.GetClassObject(IID_IUnknown, IID_IClassFactory, &object), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(Module.GetClassObject(__uuidof(PDFDoc), IID_IDispatch, &object), E_NOINTERFACE);
    EXPECT_EQ(Module.GetClassObject(__uuidof(PDFDoc), IID_IClassFactory, nullptr), E_POINTER);
    EXPECT_EQ(Module.Factory()->CreateInstance(nullptr, IID_IStream, &object), E_NOINTERFACE);
}

TEST_F(Server, IsHeldByObjectsAndLocks) {
    EXPECT_EQ(Module.CallExport("DllCanUnloadNow"), S_FALSE);
    Doc.Reset();
    // The factory is released at the end of the statement, so it is the lock alone that holds the
    // module in the next check.
    Module.Factory()->LockServer(TRUE);
    EXPECT_EQ(Module.CallExport("DllCanUnloadNow"), S_FALSE);
    // Without this the lock would remain and the check in TearDown would fail.
    Module.Factory()->LockServer(FALSE);
}

TEST_F(Server, AnAggregatedControlAnswersAsItsOwner) {
    // Declared before the inner object so that it outlives the control it owns.
    TTextBag owner;
    TComPtr<IUnknown> inner;
    void* refused = nullptr;
    // An aggregated object may only be requested as IUnknown, because the owner needs the inner
    // one that does not delegate.
    EXPECT_EQ(Module.Factory()->CreateInstance(owner.Controller(), IID_IDispatch, &refused), CLASS_E_NOAGGREGATION);
    ASSERT_OK(Module.Factory()->CreateInstance(owner.Controller(), IID_PPV_ARGS(inner.GetAddressOf())));
    for (const IID& iid :
         {IID_IDispatch, IID_IOleObject, IID_IOleControl, IID_IOleWindow, IID_IOleInPlaceObject, IID_IViewObject,
          IID_IViewObject2, IID_IOleInPlaceActiveObject, IID_IDataObject, IID_IPersist, IID_IPersistStream,
          IID_IProvideClassInfo, IID_ISpecifyPropertyPages, IID_IConnectionPointContainer}) {
        TComPtr<IUnknown> part;
        ASSERT_OK(inner->QueryInterface(iid, reinterpret_cast<void**>(part.GetAddressOf()))) << GUIDToString(iid);
        // COM identity: asking any part for IUnknown must lead to the owner, not to the control
        // inside.
        EXPECT_EQ(Query<IUnknown>(part.Get()).Get(), owner.Controller());
    }
    // The owner began with one reference, so 2 means that the control keeps none on it. A counted
    // reference would form a cycle that is never released.
    EXPECT_EQ(owner.AddRef(), 2U);

    // The owner has no IDispatch for the control to find its properties through.
    EXPECT_OK(Query<IPersistPropertyBag>(inner.Get())->Save(&owner, TRUE, TRUE));
    EXPECT_EQ(owner.Values[L"LinkSize"], L"10");
}

TEST_F(Server, ApartmentsWorkAtOnce) {
    const TTempFolder folder;
    // Declared after the folder, so the threads are joined before the folder goes away.
    std::vector<std::jthread> threads;
    for (const char* name : {"a.pdf", "b.pdf", "c.pdf", "d.pdf"}) {
        // The name is captured by value because the loop variable changes while the threads run.
        threads.emplace_back([&, name] {
            const TApartment apartment;
            for (LONG round = 0, number = 0; round < 20; ++round) {
                const TComPtr<IPDFDoc> doc = Module.Create();
                doc->AddPage(0);
                EXPECT_EQ(PropertiesOf(doc)[L"Units"], L"0");
                // The error object belongs to the thread, so each one must find its own message.
                EXPECT_EQ(ErrorText(doc->AddImageFile(nullptr, &number)), L"File not found");
                EXPECT_OK(doc->SaveToFile(MakeBSTR(folder.Path(name)).get()));
            }
        });
    }
}

class Registered : public TControlTest {
protected:
    void SetUp() override { ASSERT_OK(Module.CallExport("DllRegisterServer")); }
    // Runs after TearDown but before the base's members are destroyed, so the module is still
    // loaded. It must also succeed when a test has already unregistered the module.
    ~Registered() override { EXPECT_OK(Module.CallExport("DllUnregisterServer")); }

    // A null name reads the key's default value. Any failure gives "missing", which keeps an
    // absent key apart from one whose text is empty.
    static std::wstring Read(const std::wstring& key, const wchar_t* name = nullptr) {
        std::array<wchar_t, MAX_PATH> text{};
        // The size is in bytes, not characters: 260 characters make 520.
        DWORD size = sizeof text;
        const LSTATUS status =
            RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), name, RRF_RT_REG_SZ, nullptr, text.data(), &size);
        return status == ERROR_SUCCESS ? text.data() : L"missing";
    }
};

TEST_F(Registered, KeysComeAndGo) {
    const std::wstring classID = L"{00E7C7F8-71E2-498A-AB28-A3D72FC74485}";
    const std::wstring libraryID = L"{D02E0ADC-2CE1-45DA-B6DB-9C3B5D3DC5D0}";
    const std::wstring key = L"CLSID\\" + classID;
    const std::wstring path = Read(key + L"\\InprocServer32");
    // The registered path must lead to the very module this test loaded.
    EXPECT_EQ(GetModuleHandleW(path.c_str()), Module.Handle.get());
    EXPECT_EQ(Read(key + L"\\InprocServer32", L"ThreadingModel"), L"Apartment");
    const TProperties expected{
        {key, L"PDFDoc Control"},
        {key + L"\\ProgID", L"FolvaneX.PDFDoc"},
        {key + L"\\TypeLib", libraryID},
        {key + L"\\Version", L"2.3"},
        {key + L"\\MiscStatus", L"0"},
        {key + L"\\MiscStatus\\1", L"131473"},
        {key + L"\\ToolboxBitmap32", path + L",1"},
        {key + L"\\Control", L""},
        {key + L"\\Verb", L""},
        {key + L"\\Verb\\0", L"Properties,0,2"},
        {L"FolvaneX.PDFDoc", L"PDFDoc Control"},
        {L"FolvaneX.PDFDoc\\Clsid", classID},
        {L"TypeLib\\" + libraryID + L"\\2.3", L"FolvaneX Library"},
        {L"Interface\\{30032C05-F50F-4D6A-BF4F-0880F9461F3C}", L"IPDFDoc"},
    };
    for (const auto& [name, text] : expected)
        EXPECT_EQ(Read(name), text) << name;

    EXPECT_OK(Module.CallExport("DllUnregisterServer"));
    for (const auto& [name, text] : expected)
        EXPECT_EQ(Read(name), L"missing") << name;
}

TEST_F(Registered, AnotherApartmentCallsThroughAProxy) {
    IStream* marshalled = nullptr;
    ASSERT_OK(CoMarshalInterThreadInterfaceInStream(__uuidof(IPDFDoc), Doc.Get(), &marshalled));
    // Declared before the thread, which is joined first, so the event is still open when it is
    // signalled.
    const TOwnedHandle<HANDLE, CloseHandle> finished(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    const std::jthread client([&] {
        const TApartment apartment;
        TComPtr<IPDFDoc> proxy;
        EXPECT_OK(CoGetInterfaceAndReleaseStream(marshalled, IID_PPV_ARGS(proxy.GetAddressOf())));
        EXPECT_TRUE(proxy && proxy->put_LinkColor(7) == S_OK);
        // Releasing the proxy may call back into the main thread, so it happens before the event
        // ends the wait there.
        proxy.Reset();
        SetEvent(finished.get());
    });
    HANDLE awaited = finished.get();
    DWORD index = 0;
    // Serves incoming COM calls while waiting. The setter runs on this thread, so a plain wait
    // would deadlock.
    EXPECT_OK(CoWaitForMultipleHandles(0, INFINITE, 1, &awaited, &index));
    EXPECT_EQ(ValueOf(Doc, &IPDFDoc::get_LinkColor), 7U);
}

} // namespace
} // namespace folvanex
