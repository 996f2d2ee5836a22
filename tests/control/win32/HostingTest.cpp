/*
 * Plays the container of the control: it activates the control in a designer's and a program's
 * site and compares what it draws, reports and leaves behind. Drawn, ViewOf and PixelsOf all end
 * in a 32 by 32 TBitmap, which is compared with Icon or Blank. A test that opens a modal dialog
 * must call OnNextDialog beforehand, because the call that shows the dialog returns only after it
 * has closed. Unloading does without the fixture, so that it can load and release the module
 * itself.
 */
#include "platform/win32/DeviceCanvas.h"
#include "platform/win32/GDI.h"
#include "platform/win32/GlobalMemory.h"
#include "tests/control/win32/Site.h"

#include <array>
#include <vector>

namespace folvanex {
namespace {

constexpr TRect IconBounds{0, 0, 32, 32};

HRESULT DoVerb(const TComPtr<IOleObject>& object, LONG verb) {
    return object->DoVerb(verb, nullptr, nullptr, 0, nullptr, nullptr);
}

/// What `draw` leaves on a black device context of the icon's size.
template <class Action>
TBitmap Drawn(Action draw) {
    const TGDIObject<HBITMAP> bitmap(CreateBitmap(32, 32, 1, 32, TBytes(32 * 32 * 4).data()));
    // Declared after the bitmap and so destroyed before it: GDI does not delete a bitmap that is
    // still selected into a context.
    const TMemoryDC context(CreateCompatibleDC(nullptr));
    SelectObject(context.get(), bitmap.get());
    draw(context.get());
    return TDeviceCanvas(context.get()).Capture(IconBounds);
}

TBitmap ViewOf(const TComPtr<IPDFDoc>& doc) {
    const RECT bounds = ToWindowsRect(IconBounds);
    return Drawn([&](HDC context) { EXPECT_OK(OleDraw(doc.Get(), DVASPECT_CONTENT, context, &bounds)); });
}

TBitmap PixelsOf(HWND window) {
    // Has a pending paint message handled at once; otherwise the capture could come before the
    // window has painted.
    UpdateWindow(window);
    HDC context = GetDC(window);
    TBitmap pixels = TDeviceCanvas(context).Capture(IconBounds);
    ReleaseDC(window, context);
    return pixels;
}

/// In the coordinates of the window's parent.
TRect BoundsOf(HWND window) {
    RECT bounds{};
    GetWindowRect(window, &bounds);
    // A RECT is laid out as two points, so both corners are converted in one call, from the screen
    // (null) to the parent.
    MapWindowPoints(nullptr, GetAncestor(window, GA_PARENT), reinterpret_cast<POINT*>(&bounds), 2);
    return ToRect(bounds);
}

void CloseDialog(HWND dialog) {
    // Posted, not sent, so the dialog's own message loop handles it after the caller has returned.
    PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
}

/// Has `action` run on the next modal dialog that this thread shows. It must close the dialog.
void OnNextDialog(std::function<void(HWND)> action) {
    // The timer takes a plain function that cannot capture, so the action waits in a static
    // variable. There is room for one at a time: a second call replaces an action that has not run
    // yet.
    static std::function<void(HWND)> pending;
    pending = std::move(action);
    // A timer without a window is served by whichever message loop runs on this thread, here that
    // of the modal dialog. It looks for the dialog every 10 milliseconds.
    SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR timer, DWORD) STDMETHODCALLTYPE {
        HWND dialog = GetActiveWindow();
        if (IsWindowVisible(dialog) && GetDlgItem(dialog, IDOK)) {
            // Stopped first, so that the action runs once even if it handles messages for longer
            // than the interval.
            KillTimer(nullptr, timer);
            pending(dialog);
        }
    });
}

class Hosting : public TControlTest {
protected:
    TBitmap Icon() const {
        HANDLE loaded = LoadImageW(Module.Handle.get(), L"ICON32", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
        return BitmapFromHandle(TGDIObject<HBITMAP>(static_cast<HBITMAP>(loaded)).get());
    }

    static TBitmap Blank() { return TBitmap(pf1bit, 32, 32, {GetSysColor(COLOR_BTNFACE)}); }

    HWND Window() const {
        // Stays null if the control has no window, which several tests rely on.
        HWND window = nullptr;
        As<IOleInPlaceObject>()->GetWindow(&window);
        return window;
    }

    TSite Designer{false};
    TSite Program{true};
};

TEST_F(Hosting, ADesignerSeesTheIconHoweverItAsks) {
    As<IOleObject>()->SetClientSite(&Designer);
    // A hidden control must still show its icon in a designer.
    Doc->put_Visible(VARIANT_FALSE);
    EXPECT_TRUE(SamePixels(ViewOf(Doc), Icon()));
    // Drawing into a foreign context must not have created a window.
    EXPECT_EQ(Window(), nullptr);

    FORMATETC format{CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT};
    STGMEDIUM medium{};
    ASSERT_OK(As<IDataObject>()->GetData(&format, &medium));
    // The handle is copied out while the global memory is locked. The metafile itself belongs to
    // the medium, so it has to be played before ReleaseStgMedium.
    HMETAFILE metafile = reinterpret_cast<METAFILEPICT*>(TGlobalLock(medium.hMetaFilePict).Bytes().data())->hMF;
    EXPECT_TRUE(SamePixels(Drawn([&](HDC context) { PlayMetaFile(context, metafile); }), Icon()));
    ReleaseStgMedium(&medium);

    ASSERT_OK(DoVerb(As<IOleObject>(), OLEIVERB_INPLACEACTIVATE));
    EXPECT_TRUE(SamePixels(PixelsOf(Window()), Icon()));
}

TEST_F(Hosting, AProgramGetsABlankWindowThatFollowsTheProperties) {
    // Without a client site there is no place to activate in, so the verb has to fail.
    EXPECT_TRUE(FAILED(DoVerb(As<IOleObject>(), OLEIVERB_SHOW)));
    As<IOleObject>()->SetClientSite(&Program);
    ASSERT_OK(DoVerb(As<IOleObject>(), OLEIVERB_SHOW));
    HWND window = Window();
    EXPECT_EQ(BoundsOf(window), RectAt(10, 20, 32, 32));
    EXPECT_TRUE(SamePixels(PixelsOf(window), Blank()));
    EXPECT_TRUE(SamePixels(ViewOf(Doc), Blank()));

    Doc->put_Enabled(VARIANT_FALSE);
    EXPECT_TRUE(IsWindowVisible(window) && !IsWindowEnabled(window));
    Doc->put_Visible(VARIANT_FALSE);
    EXPECT_FALSE(IsWindowVisible(window));

    // Closing after a changed property makes the control ask its site to save. In the log that
    // request comes last, after the user interface and the place were given up in the reverse of
    // their order.
    Doc->put_Units(::umInches);
    EXPECT_OK(As<IOleObject>()->Close(OLECLOSE_SAVEIFDIRTY));
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(Program.Log, "+place +ui -ui -place save ");
}

TEST_F(Hosting, TheExtentStaysThatOfTheIcon) {
    SIZEL extent{5000, 100};
    EXPECT_OK(As<IOleObject>()->SetExtent(DVASPECT_CONTENT, &extent));
    EXPECT_OK(As<IOleObject>()->GetExtent(DVASPECT_CONTENT, &extent));
    // The new extent is accepted but has no effect. The unit is a hundredth of a millimetre: 32
    // pixels at 96 per inch are 32 / 96 * 2540 = 846.7, rounded to 847.
    EXPECT_EQ(std::pair(extent.cx, extent.cy), std::pair(847L, 847L));
}

TEST_F(Hosting, TheContainersWindowMayGoFirst) {
    As<IOleObject>()->SetClientSite(&Program);
    ASSERT_OK(DoVerb(As<IOleObject>(), OLEIVERB_UIACTIVATE));
    // Destroys the parent window, and the control's with it, while the control is still active.
    Program.Form.reset();
    EXPECT_EQ(Window(), nullptr);
    Doc.Reset();
    // AddRef returns the new count, so 2 means that a single reference was left and the control
    // has released its own.
    EXPECT_EQ(Program.AddRef(), 2U);
}

TEST_F(Hosting, InTheSystemsOwnContainer) {
    const TOwnedHandle<HMODULE, FreeLibrary> atl(LoadLibraryW(L"atl.dll"));
    ASSERT_TRUE(Export<BOOL WINAPI()>(atl.get(), "AtlAxWinInit")());
    ASSERT_OK(Module.CallExport("DllRegisterServer"));
    HWND host = CreateWindowExW(0, L"AtlAxWin", L"FolvaneX.PDFDoc", WS_CHILD | WS_VISIBLE, 0, 0, 90, 60,
                                Program.Form.get(), nullptr, nullptr, nullptr);
    // The registration is needed only while the host window looks up the name. Removing it right
    // away, before the next assertion can end the test, keeps it from outliving a failure.
    EXPECT_OK(Module.CallExport("DllUnregisterServer"));

    TComPtr<IUnknown> control;
    ASSERT_OK(Export<HRESULT WINAPI(HWND, IUnknown**)>(atl.get(), "AtlAxGetControl")(host, control.GetAddressOf()));
    // Replaces the fixture's document with the one that the host created, so Window() now refers
    // to that.
    Doc = Query<IPDFDoc>(control.Get());
    EXPECT_EQ(GetParent(Window()), host);
    EXPECT_EQ(BoundsOf(Window()), IconBounds);
    EXPECT_TRUE(SamePixels(PixelsOf(Window()), Blank()));
    DestroyWindow(host);
    EXPECT_EQ(Window(), nullptr);

    control.Reset();
    Doc.Reset();
    // A delay of 0 asks COM to unload the module now, not after its usual wait; the references to
    // the control had to go first.
    CoFreeUnusedLibrariesEx(0, 0);
}

TEST_F(Hosting, ThePropertiesVerbHasNoPagesToShow) {
    // Starts with a count of 1, so that a 0 afterwards must come from GetPages.
    CAUUID pages{1, nullptr};
    EXPECT_OK(As<ISpecifyPropertyPages>()->GetPages(&pages));
    EXPECT_EQ(pages.cElems, 0U);
    // Closes the dialog that the verb may bring up, which would otherwise keep DoVerb waiting.
    OnNextDialog(CloseDialog);
    EXPECT_OK(DoVerb(As<IOleObject>(), OLEIVERB_PROPERTIES));
}

TEST_F(Hosting, OneSinkMayConnect) {
    TComPtr<IEnumConnectionPoints> points;
    TComPtr<IConnectionPoint> point;
    ASSERT_OK(As<IConnectionPointContainer>()->EnumConnectionPoints(points.GetAddressOf()));
    ASSERT_OK(points->Next(1, point.GetAddressOf(), nullptr));
    // Nothing is left to skip after the first point, so it is the only one.
    EXPECT_EQ(points->Skip(1), S_FALSE);
    TComPtr<IConnectionPoint> found;
    EXPECT_OK(As<IConnectionPointContainer>()->FindConnectionPoint(__uuidof(IPDFDocEvents), found.GetAddressOf()));
    EXPECT_EQ(found.Get(), point.Get());

    DWORD cookie = 0;
    DWORD refused = 0;
    // This object does not offer the events interface, which gives another error than a second
    // sink does while the first is connected.
    EXPECT_EQ(point->Advise(TTextBag().Controller(), &refused), CONNECT_E_CANNOTCONNECT);
    EXPECT_OK(point->Advise(Program.Controller(), &cookie));
    EXPECT_EQ(point->Advise(Designer.Controller(), &refused), CONNECT_E_ADVISELIMIT);
    EXPECT_OK(point->Unadvise(cookie));
    // A cookie is good for one Unadvise; after that it names no connection.
    EXPECT_EQ(point->Unadvise(cookie), CONNECT_E_NOCONNECTION);
    EXPECT_EQ(Program.AddRef(), 2U);
}

TEST_F(Hosting, TheAboutBoxOpensAndCloses) {
    OnNextDialog([](HWND dialog) {
        std::array<wchar_t, 40> caption{};
        RECT client{};
        GetWindowTextW(dialog, caption.data(), caption.size());
        GetClientRect(dialog, &client);
        EXPECT_STREQ(caption.data(), L"About Tarnwell FolvaneX");
        EXPECT_EQ(ToRect(client), RectAt(0, 0, 358, 128));
        EXPECT_EQ(BoundsOf(GetDlgItem(dialog, IDOK)), RectAt(144, 96, 75, 25));
        // Goes to the window with the focus, as typing would, so it is the dialog's keyboard
        // handling that closes it: Enter here, Escape the second time.
        PostMessageW(GetFocus(), WM_KEYDOWN, VK_RETURN, 0);
    });
    EXPECT_OK(Doc->AboutBox());
    OnNextDialog([](HWND) { PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0); });
    EXPECT_OK(Doc->AboutBox());
}

TEST_F(Hosting, TheAboutBoxDisablesTheThreadsOtherWindowsWhileItIsUp) {
    const auto window = [](bool enabled) {
        const DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE | (enabled ? 0 : WS_DISABLED);
        return CreateWindowExW(0, L"STATIC", L"", style, 0, 0, 80, 60, nullptr, nullptr, nullptr, nullptr);
    };
    // Only one of the first two can own the dialog.
    const std::array<HWND, 3> windows{window(true), window(true), window(false)};
    // Fixes which window is active before the dialog, as the same one must be active again
    // afterwards.
    SetActiveWindow(windows[0]);
    std::vector<BOOL> enabledWhileUp;
    OnNextDialog([&](HWND dialog) {
        for (HWND other : windows)
            enabledWhileUp.push_back(IsWindowEnabled(other));
        CloseDialog(dialog);
    });
    EXPECT_OK(Doc->AboutBox());
    EXPECT_EQ(enabledWhileUp, (std::vector<BOOL>{FALSE, FALSE, FALSE}));
    // The third window was disabled before the dialog opened, so it must stay so; enabling the
    // thread's windows without remembering their state would fail here.
    for (HWND other : windows)
        EXPECT_EQ(IsWindowEnabled(other), other != windows[2]);
    EXPECT_EQ(GetActiveWindow(), windows[0]);
    for (HWND other : windows)
        DestroyWindow(other);
}

/// Wine does not count them, but a handle's low word is its index.
int GDIObjectCount() {
    int count = 0;
    for (uintptr_t index = 0; index < 4096; ++index)
        count += GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0;
    return count;
}

TEST(Unloading, LeavesNothingBehind) {
    const TApartment apartment;
    // Outlives both rounds below, since the control refers to it as its site.
    TSite designer(false);
    const auto loadAndUse = [&] {
        const TModule module;
        TComPtr<IPDFDoc> doc = module.Create();
        LONG number = 0;
        Query<IOleObject>(doc.Get())->SetClientSite(&designer);
        ViewOf(doc);
        EXPECT_OK(DoVerb(Query<IOleObject>(doc.Get()), OLEIVERB_SHOW));
        EXPECT_EQ(ErrorText(doc->AddImageFile(nullptr, &number)), L"File not found");
        OnNextDialog(CloseDialog);
        EXPECT_OK(doc->AboutBox());
        // DllCanUnloadNow returns S_OK only when no object of the module is left, so the document
        // has to go before the question.
        doc.Reset();
        EXPECT_OK(module.CallExport("DllCanUnloadNow"));
        WNDCLASSW windowClass{};
        // Windows does not remove a DLL's window classes when it unloads, so the module must have
        // done so with its last object.
        EXPECT_FALSE(GetClassInfoW(module.Handle.get(), L"FolvaneXControl", &windowClass));
    };
    const auto resources = [] {
        // A thread-local slot that the module kept would move the first free one, so the number of
        // a slot allocated for a moment shows the leak.
        const DWORD firstFreeSlot = TlsAlloc();
        TlsFree(firstFreeSlot);
        return std::pair(GDIObjectCount(), firstFreeSlot);
    };

    // The system's own caches fill the first time.
    loadAndUse();
    const auto before = resources();
    loadAndUse();
    EXPECT_EQ(resources(), before);
    // With no handle to be found, the module has really left the process, so nothing held an extra
    // reference to it.
    EXPECT_EQ(GetModuleHandleW(L"FolvaneX.ocx"), nullptr);
}

} // namespace
} // namespace folvanex
