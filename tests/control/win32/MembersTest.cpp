/*
 * Checks the control's properties and methods through its COM interface. The drawing, writing and
 * image tests make the same calls in the same order on the control and on an engine object, then
 * compare the two PDFs with their dates removed, so an argument that is lost, swapped or badly
 * converted shows up as a difference. Other tests read properties back through getters or as text
 * from a property bag. The rest cover unusual arguments, error reports, refused file names and the
 * host's floating-point settings.
 */
#include "tests/control/win32/Module.h"
#include "tests/support/Documents.h"
#include "tests/support/TestFont.h"

#include <bit>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <regex>

namespace folvanex {
namespace {

class Members : public TControlTest {
protected:
    /// The module's PDF or an engine's, without the time of day.
    static std::string Undated(const std::string& pdf) { return std::regex_replace(pdf, std::regex(R"(D:\d+)"), ""); }

    // Saves as "out" but reads "out.pdf", so it also depends on the control adding the extension.
    std::string SavedPDF() {
        EXPECT_OK(Doc->SaveToFile(MakeBSTR(Folder.Path("out")).get()));
        return Undated(std::string(AsText(Folder.Read("out.pdf"))));
    }

    std::u16string WritePicture(std::string_view name, TBitmap picture) { return Folder.Write(name, Save(picture)); }

    // Must stay ahead of FontFile, whose initializer writes into this folder.
    TTempFolder Folder;
    const std::u16string FontFile = Folder.Write("font.ttf", TTestFont().Bytes());
    TFolvane Engine;
    // Takes the numbers that methods return through a pointer. Some tests pass it on to the next
    // call, others ignore it.
    LONG Number = 0;
};

TEST_F(Members, EachPropertyHasItsDefaultAndChangesAlone) {
    // Values are the text a property bag holds: a true VARIANT_BOOL is "-1", and the color
    // 0x80000005 appears as the signed number -2147483643. Other must differ from Default, or the
    // row proves nothing.
    const struct {
        const wchar_t* Name;
        const wchar_t* Default;
        const wchar_t* Other;
    } cases[] = {
        {L"LineWidth", L"1", L"3"},
        {L"TextColor", L"0", L"-2147483643"},
        {L"LineColor", L"0", L"255"},
        {L"FillColor", L"16777215", L"65280"},
        {L"CompressionBW", L"1", L"0"},
        {L"CompressionIndexed", L"2", L"0"},
        {L"CompressionRGB", L"2", L"3"},
        {L"CompressionGray", L"2", L"3"},
        {L"UseSourceCompression", L"-1", L"0"},
        {L"TextFont", L"5", L"15"},
        {L"TextSize", L"10", L"-4"},
        {L"ImageReadNumber", L"1", L"2"},
        {L"ReleaseBMPHandle", L"-1", L"0"},
        {L"DefaultPageSize", L"1", L"200"},
        {L"DoubleBuffered", L"0", L"-1"},
        {L"Enabled", L"-1", L"0"},
        {L"Visible", L"-1", L"0"},
        {L"Title", L"", L"\u0416"},
        {L"Subject", L"", L"s"},
        {L"Author", L"", L"a"},
        {L"Keywords", L"", L"k"},
        {L"TextLineSpacing", L"15", L"2.5"},
        {L"TextAlign", L"0", L"2"},
        {L"TextSkewX", L"0", L"1.5"},
        {L"TextSkewY", L"0", L"-1.5"},
        {L"TextUnderline", L"0", L"-1"},
        {L"LinkStandardFormat", L"-1", L"0"},
        {L"LinkColor", L"16711680", L"7"},
        {L"LinkFont", L"15", L"16"},
        {L"LinkUnderline", L"-1", L"0"},
        {L"LinkSize", L"10", L"8"},
        {L"LinkBorder", L"0", L"-1"},
        {L"MergeAlpha", L"0", L"-1"},
        {L"MergeAlphaColor", L"16777215", L"9"},
        {L"AppendText", L"0", L"-1"},
        {L"Units", L"0", L"1"},
        {L"TextMaxWidth", L"-1", L"2"},
    };
    // One graphic and two texts give the current numbers different values, 1 and 2, so a mix-up
    // between them is noticed.
    Doc->CreateGraphic(&Number);
    Doc->CreateText(&Number);
    // Two fonts are added before the rows below select fonts 15 and 16.
    Doc->AddFont(MakeBSTR(FontFile).get(), &Number);
    Doc->AddFont(MakeBSTR(FontFile).get(), &Number);

    // These two follow from the calls above rather than from a default, so they stay out of the
    // table. The comparison covers the whole bag, so a saved property missing from both places
    // fails the test.
    TProperties expected{{L"CurrentGraphic", L"1"}, {L"CurrentText", L"2"}};
    for (const auto& property : cases)
        expected[property.Name] = property.Default;
    // Stops here on a mismatch, because every later comparison builds on the same map and would
    // fail too.
    ASSERT_EQ(PropertiesOf(Doc), expected);
    for (const auto& property : cases) {
        // The bag holds a single name and answers E_INVALIDARG for others, so loading it must
        // leave the remaining properties as they are.
        TTextBag bag(TProperties{{property.Name, property.Other}});
        EXPECT_OK(As<IPersistPropertyBag>()->Load(&bag, nullptr));
        // Changes add up from row to row, so a property that falls back to its default when a
        // later one is loaded is caught as well.
        expected[property.Name] = property.Other;
        ASSERT_EQ(PropertiesOf(Doc), expected) << property.Name;
    }
}

TEST_F(Members, ConvertAtTheBoundary) {
    // The low byte of 0x100 is zero, so cutting the value down to a byte before testing it would
    // turn true into false.
    Doc->put_MergeAlpha(0x100);
    EXPECT_EQ(ValueOf(Doc, &IPDFDoc::get_MergeAlpha), VARIANT_TRUE);
    // Units keeps the low byte only: 0x107 is 263, and 263 - 256 = 7. The number is not checked
    // against the named units.
    Doc->put_Units(std::bit_cast<::TxUnitsMeas>(0x107));
    EXPECT_EQ(ValueOf(Doc, &IPDFDoc::get_Units), 7);
    // Group 4 encodes two-level pictures and cannot hold RGB. The setter still succeeds, but ZIP
    // is what gets stored.
    EXPECT_OK(Doc->put_CompressionRGB(::cfGroup4));
    EXPECT_EQ(ValueOf(Doc, &IPDFDoc::get_CompressionRGB), ::cfZIP);

    // The explicit length of 3 carries the text past its embedded null. Reading it back whole
    // shows that the BSTR's length is used, not a terminator.
    Doc->put_Title(MakeBSTR({u"a\0b", 3}).get());
    // An output argument may hold garbage on entry. A getter that tried to free or read this
    // pointer would crash instead of overwriting it.
    BSTR stale = reinterpret_cast<BSTR>(1);
    EXPECT_OK(Doc->get_Title(&stale));
    EXPECT_EQ(Take(stale), std::wstring(L"a\0b", 3));
    // A null BSTR counts as an empty string.
    Doc->put_Title(nullptr);
    EXPECT_EQ(Take(ValueOf(Doc, &IPDFDoc::get_Title)), L"");

    // The null pointer must be refused before any text is created, which is why the current text
    // is still 0.
    EXPECT_EQ(Doc->CreateText(nullptr), E_POINTER);
    EXPECT_EQ(ValueOf(Doc, &IPDFDoc::get_CurrentText), 0);
}

TEST_F(Members, OfTheWindowAnswerForAPlainOne) {
    // These members share one signature, so a single loop can call them through the vtable. The
    // test gives the control no container, and the answers must still be plain defaults with S_OK.
    for (const auto member : {&IPDFDoc::get_AlignDisabled, &IPDFDoc::IsRightToLeft, &IPDFDoc::UseRightToLeftReading,
                              &IPDFDoc::UseRightToLeftScrollBar})
        EXPECT_EQ(ValueOf(Doc, member), VARIANT_FALSE);
    EXPECT_EQ(ValueOf(Doc, &IPDFDoc::get_VisibleDockClientCount), 0);
    EXPECT_EQ(ValueOf(Doc, &IPDFDoc::DrawTextBiDiModeFlagsReadingOnly), 0);
    EXPECT_OK(Doc->InitiateAction());
    EXPECT_OK(Doc->SetSubComponent(VARIANT_TRUE));
}

TEST_F(Members, DrawAsTheEngineDoes) {
    // The page is added only to be deleted. If DeleteAllPages did nothing on one side, the page
    // counts of the two files would differ.
    Doc->AddPage(0), Engine.AddPage(0);
    Doc->DeleteAllPages(), Engine.DeleteAllPages();
    // Page size and units are set before the pages that follow are added, and in the same order on
    // both sides.
    Doc->put_DefaultPageSize(::psA5_L), Engine.DefaultPageSize = psA5_L;
    Doc->put_Units(::umMillimeters), Engine.Units = umMillimeters;
    Doc->AddPage(0), Engine.AddPage(0);
    Doc->AddPage(1), Engine.AddPage(1);
    Doc->put_PageSize(2, ::psLegal_P), Engine.SetPageSize(2, psLegal_P);
    Doc->put_PageWidth(1, 100), Engine.SetPageWidth(1, 100);
    Doc->put_PageHeight(1, 200), Engine.SetPageHeight(1, 200);
    Doc->put_Title(MakeBSTR(u"t").get()), Engine.Title = u"t";
    Doc->put_Subject(MakeBSTR(u"s").get()), Engine.Subject = u"s";
    Doc->put_Author(MakeBSTR(u"a").get()), Engine.Author = u"a";
    Doc->put_Keywords(MakeBSTR(u"k").get()), Engine.Keywords = u"k";
    Doc->CreateGraphic(&Number), Engine.CreateGraphic();
    Doc->CreateGraphic(&Number), Engine.CreateGraphic();
    // Goes back from the second graphic to the first, so the drawing below lands in graphic 1 only
    // if the setter works.
    Doc->put_CurrentGraphic(1), Engine.CurrentGraphic = 1;
    Doc->put_LineWidth(4), Engine.SetLineWidth(4);
    Doc->put_LineColor(0x010203), Engine.SetLineColor(0x010203);
    Doc->put_FillColor(0x040506), Engine.SetFillColor(0x040506);
    // Coordinates within a call all differ, so two swapped arguments change the output.
    Doc->DrawLine(1, 2, 3, 4), Engine.DrawLine(1, 2, 3, 4);
    Doc->Rectangle(5, 6, 7, 9), Engine.Rectangle(5, 6, 7, 9);
    Doc->Ellipse(10, 11, 12, 13, 14), Engine.Ellipse(10, 11, 12, 13, 14);
    Doc->Circle(15, 16, 17), Engine.Circle(15, 16, 17);
    // Page 2 receives resource 1. Both numbers would also be valid the other way round, so a swap
    // gives a different file rather than an error.
    Doc->ApplyResource(2, 1, &Number), Engine.ApplyResource(2, 1);
    EXPECT_EQ(SavedPDF(), Undated(PDFOf(Engine)));

    double width = 0;
    double height = 0;
    ::TxPageSize size{};
    // Reads the sizes back only after the files are compared; page 1 was sized by width and
    // height, page 2 by a named format.
    Doc->get_PageWidth(1, &width), Doc->get_PageHeight(1, &height), Doc->get_PageSize(2, &size);
    EXPECT_EQ(std::tuple(width, height, size),
              std::tuple(Engine.GetPageWidth(1), Engine.GetPageHeight(1), ::psLegal_P));
    // After Clear numbering starts again: the new text is number 1 although two graphics were
    // created earlier.
    Doc->Clear();
    EXPECT_EQ(ValueOf(Doc, &IPDFDoc::CreateText), 1);
}

TEST_F(Members, WriteAsTheEngineDoes) {
    Doc->AddPage(0), Engine.AddPage(0);
    Doc->AddFont(MakeBSTR(FontFile).get(), &Number), Engine.AddFont(FontFile);
    Doc->AddFont(MakeBSTR(FontFile).get(), &Number), Engine.AddFont(FontFile);
    // Embedding is switched on for font 16 alone, the one the links use later, while the text
    // itself uses font 15.
    Doc->put_EmbedFont(16, VARIANT_TRUE), Engine.SetEmbedFont(16, true);
    Doc->CreateText(&Number), Engine.CreateText();
    Doc->CreateText(&Number), Engine.CreateText();
    // Two texts exist and the second is current, so the settings below reach text 1 only through
    // this call.
    Doc->put_CurrentText(1), Engine.CurrentText = 1;
    Doc->put_TextFont(15), Engine.SetTextFont(15);
    Doc->put_TextSize(12), Engine.SetTextSize(12);
    Doc->put_TextColor(0x070809), Engine.SetTextColor(0x070809);
    Doc->put_TextLineSpacing(40), Engine.SetTextLineSpacing(40);
    Doc->put_TextAlign(::taRight), Engine.SetTextAlign(taRight);
    Doc->put_TextMaxWidth(70), Engine.SetTextMaxWidth(70);
    Doc->put_TextSkewX(5), Engine.SetTextSkewX(5);
    Doc->put_TextSkewY(6), Engine.SetTextSkewY(6);
    Doc->put_TextUnderline(VARIANT_TRUE), Engine.SetTextUnderline(true);
    Doc->WriteText(MakeBSTR(u"one two three four").get()), Engine.WriteText(u"one two three four");
    // Set after the first WriteText and before the links, which are then written in append mode.
    Doc->put_AppendText(VARIANT_TRUE), Engine.AppendText = true;
    Doc->put_LinkFont(16), Engine.SetLinkFont(16);
    Doc->put_LinkSize(7), Engine.LinkSize = 7;
    Doc->put_LinkColor(0x0A0B0C), Engine.LinkColor = 0x0A0B0C;
    Doc->put_LinkUnderline(VARIANT_FALSE), Engine.LinkUnderline = false;
    Doc->WriteLink(MakeBSTR(u"five").get(), MakeBSTR(u"url1").get()), Engine.WriteLink(u"five", u"url1");
    // The first link was written with the standard format on and no border. The second reverses
    // both, so one file covers both kinds.
    Doc->put_LinkBorder(VARIANT_TRUE), Engine.LinkBorder = true;
    Doc->put_LinkStandardFormat(VARIANT_FALSE), Engine.LinkStandardFormat = false;
    Doc->WriteLink(MakeBSTR(u"six").get(), MakeBSTR(u"url2").get()), Engine.WriteLink(u"six", u"url2");
    Doc->ApplyResource(1, 1, &Number), Engine.ApplyResource(1, 1);
    EXPECT_EQ(SavedPDF(), Undated(PDFOf(Engine)));

    double width = 0;
    // Starts as false, so the true expected below can only come from the getter.
    VARIANT_BOOL embedded = VARIANT_FALSE;
    Doc->get_TextLineWidth(MakeBSTR(u"Wi").get(), &width), Doc->get_EmbedFont(16, &embedded);
    EXPECT_EQ(std::tuple(width, embedded), std::tuple(Engine.GetTextLineWidth(u"Wi"), VARIANT_TRUE));
    EXPECT_EQ(ValueOf(Doc, &IPDFDoc::get_TextBlockWidth), Engine.GetTextBlockWidth());
    EXPECT_EQ(ValueOf(Doc, &IPDFDoc::get_TextBlockHeight), Engine.GetTextBlockHeight());
}

TEST_F(Members, PlaceImagesAsTheEngineDoes) {
    Doc->AddPage(0), Engine.AddPage(0);
    Doc->put_CompressionBW(::cfNone), Engine.SetCompressionBW(cfNone);
    Doc->put_CompressionGray(::cfNone), Engine.SetCompressionGray(cfNone);
    // The four pictures differ in pixel format: 24-bit, 8-bit, 16 grays and 2 grays. Compression
    // is off for black-and-white and gray, and stays at its default for the rest.
    for (const TBitmap& picture : {TestPicture(pf24bit, 9, 4), TestPicture(pf8bit, 9, 4),
                                   TestPicture(pf4bit, 9, 4, GrayRamp(16)), TestPicture(pf1bit, 9, 4, GrayRamp(2))}) {
        // The name is the same in each pass, so both sides must add the picture before the next
        // one replaces it.
        const std::u16string file = WritePicture("picture.bmp", picture);
        Doc->AddImageFile(MakeBSTR(file).get(), &Number), Engine.AddImageFile(file);
        // Number goes in by value before the call writes its result to the same variable. The
        // engine's newest resource is its last, hence the count.
        Doc->ApplyResource(1, Number, &Number), Engine.ApplyResource(1, Engine.Resources.Count());
    }
    // Each call below changes a different object on page 1, from 2 to 4, so one effect cannot hide
    // another.
    Doc->Locate(1, 2, 30, 40), Engine.Locate(1, 2, 30, 40);
    Doc->ScaleObject(1, 3, 50), Engine.ScaleObject(1, 3, 50);
    Doc->Rotate(1, 4, 60), Engine.Rotate(1, 4, 60);
    Doc->SetImageLink(1, 2, MakeBSTR(u"url").get()), Engine.SetImageLink(1, 2, u"url");
    EXPECT_EQ(SavedPDF(), Undated(PDFOf(Engine)));

    HBITMAP bitmap = CreateBitmap(3, 2, 1, 32, nullptr);
    Doc->put_ReleaseBMPHandle(VARIANT_FALSE);
    // The interface takes the handle as a LONG, which loses nothing because Windows handles have
    // only 32 significant bits.
    EXPECT_OK(Doc->AddImageBMPHandle(HandleToLong(bitmap), &Number));
    // A type of 0 means the handle no longer names a GDI object. The call consumes the bitmap even
    // with ReleaseBMPHandle off, so the test must not delete it.
    EXPECT_EQ(GetObjectType(bitmap), 0U);
    double width = 0;
    double height = 0;
    Doc->get_ImageWidth(Number, &width), Doc->get_ImageHeight(Number, &height);
    // Overwrites Number with the count of images in the file, so it has to follow the two size
    // queries that need the image's number.
    Doc->get_ImageCount(MakeBSTR(Folder.Path("picture.bmp")).get(), &Number);
    EXPECT_EQ(std::tuple(width, height, Number), std::tuple(3, 2, 1));
}

TEST_F(Members, ReportErrorsToEarlyAndLateBoundCallers) {
    EXPECT_OK(As<ISupportErrorInfo>()->InterfaceSupportsErrorInfo(__uuidof(IPDFDoc)));
    EXPECT_EQ(As<ISupportErrorInfo>()->InterfaceSupportsErrorInfo(IID_IOleObject), S_FALSE);
    // The Cyrillic file name shows that the message keeps Unicode text intact.
    EXPECT_EQ(ErrorText(Doc->get_ImageCount(MakeBSTR(u"\u0416").get(), &Number)), L"File not found: \u0416");

    TVariant name;
    // The type is set but the string stays null, so the message ends without a file name.
    name.vt = VT_BSTR;
    DISPPARAMS arguments{&name, nullptr, 1, 0};
    EXCEPINFO exception{};
    // A late-bound caller gets DISP_E_EXCEPTION as the status. The real status and the texts
    // arrive in EXCEPINFO, whose strings the caller must free, as Take does.
    EXPECT_EQ(Doc->Invoke(0xCA, IID_NULL, 0, DISPATCH_METHOD, &arguments, nullptr, &exception, nullptr),
              DISP_E_EXCEPTION);
    EXPECT_EQ(exception.scode, E_UNEXPECTED);
    EXPECT_EQ(Take(exception.bstrSource), L"FolvaneX.PDFDoc");
    EXPECT_EQ(Take(exception.bstrDescription), L"File not found");
}

TEST_F(Members, RefuseToSaveUnderANameWithoutAFile) {
    Doc->AddPage(0);
    const std::wstring folder = ToWindowsText(Folder.Path(""));
    // Windows drops spaces and dots at the end of a name, so several of these would mean the
    // folder itself. The messages quote each name exactly as given, trailing spaces included.
    const std::pair<std::wstring, std::wstring> refused[] = {
        {L"", L"File name is empty"},
        {folder, L"File name \"" + folder + L"\" has no file part"},
        {folder + L"  ", L"File name \"" + folder + L"  \" has no file part"},
        {L"   ", L"File name \"   \" has no file part"},
        {folder + L".", L"File name \"" + folder + L".\" has no file part"},
        {folder + L"..", L"File name \"" + folder + L"..\" has no file part"},
    };
    {
        // Makes the temporary folder current for this block, so a relative name that slipped
        // through would leave its file where the check below finds it.
        const TCurrentFolder current(folder);
        for (const auto& [name, error] : refused)
            EXPECT_EQ(ErrorText(Doc->SaveToFile(MakeBSTR(FromWindowsText(name)).get())), error);
    }
    EXPECT_EQ(Folder.Names(), std::vector<std::string>{"font.ttf"});
}

TEST_F(Members, IgnoreAndRestoreTheHostsFloatingPointSettings) {
    // Starts with Clear so that both runs begin from the same empty document.
    const auto draw = [this] {
        Doc->Clear();
        Doc->put_Units(::umMillimeters);
        Doc->AddPage(0);
        Doc->CreateGraphic(&Number);
        Doc->Ellipse(1, 2, 3, 4, 5);
        // The huge and infinite arguments provoke overflow and invalid operations, which would
        // trap once those exceptions are unmasked.
        Doc->Ellipse(DBL_MAX, 2, 3, 4, HUGE_VAL);
        Doc->ApplyResource(1, 1, &Number);
        return SavedPDF();
    };
    const std::string expected = draw();

    std::fenv_t usual{};
    std::fegetenv(&usual);
    std::fesetround(FE_UPWARD);
    // Clearing a mask bit enables that trap. The status flags are cleared too, so the value read
    // next holds settings only.
    _mm_setcsr(_mm_getcsr() & ~(_MM_MASK_INVALID | _MM_MASK_OVERFLOW | _MM_EXCEPT_MASK));
    const unsigned unusual = _mm_getcsr();
    const std::string actual = draw();
    // Drawing may raise status flags, for instance for an inexact result, so they are removed
    // before comparing with the settings.
    const std::pair afterwards(_mm_getcsr() & ~_MM_EXCEPT_MASK, std::fegetround());
    // Comes before the checks, so that neither they nor later tests run with upward rounding and
    // traps enabled.
    std::fesetenv(&usual);
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(afterwards, std::pair(unusual, FE_UPWARD));
}

} // namespace
} // namespace folvanex
