/*
 * Passes the document unusual arguments through its COM interface. The fixture Arguments reduces
 * an image argument to one string, either the width or the error text, which the tests compare.
 * HostileArguments finds the members through the type information instead of naming them. For a
 * pair of extreme numbers it builds a new document, calls the members with them and saves what is
 * left.
 */
#include "platform/CodePage.h"
#include "tests/control/win32/Module.h"
#include "tests/support/TestFont.h"

#include <cfloat>
#include <cmath>

namespace folvanex {
namespace {

// The pointer stays the caller's, as a plain VARIANT frees nothing. The field byref shares its
// storage with the string, array and interface pointers, so one assignment serves these types, and
// a test can also combine a type with a pointer that does not fit it.
VARIANT Raw(int type, void* pointer) {
    VARIANT value{};
    value.vt = static_cast<VARTYPE>(type);
    value.byref = pointer;
    return value;
}

class Arguments : public TControlTest {
protected:
    /// The width of the image, or the error.
    std::wstring Add(const VARIANT& data) {
        LONG resource = 0;
        double width = 0;
        if (const HRESULT status = Doc->AddImageBytes(data, &resource); FAILED(status))
            return ErrorText(status);
        Doc->get_ImageWidth(resource, &width);
        return std::to_wstring(std::lround(width));
    }

    /// Fills an array of `type` with the file, a byte to each element.
    TVariant Widened(VARTYPE type) const {
        TVariant array = NewArray(type, {{static_cast<ULONG>(File.size()), 0}});
        for (LONG index = 0; const uint8_t byte : File) {
            VARIANT element{};
            element.vt = VT_I4;
            element.lVal = byte;
            // For an array of VARIANTs the function wants a whole VARIANT, otherwise the bare
            // value. VT_I2 takes the first two bytes of lVal, which hold the low half on a
            // little-endian machine.
            SafeArrayPutElement(array.parray, &index,
                                type == VT_VARIANT ? static_cast<void*>(&element) : &element.lVal);
            ++index;
        }
        return array;
    }

    TBitmap Picture = PictureOf({"RGB"});
    const TBytes File = Save(Picture);
};

TEST_F(Arguments, ImageBytesComeAsArraysAndStringsByValueAndByReference) {
    TVariant array = ByteArray(File);
    TOwnedBSTR owned = MakeBSTR(FromAnsi(AsText(File)));
    BSTR text = owned.get();
    for (const VARIANT& data : {VARIANT(array), Raw(VT_BYREF | VT_VARIANT, &array), Raw(VT_BSTR, text),
                                Raw(VT_BYREF | VT_ARRAY | VT_UI1, &array.parray), Raw(VT_BYREF | VT_BSTR, &text)})
        EXPECT_EQ(Add(data), L"3") << data.vt;
    // Reading must undo its locks, since a locked array cannot be destroyed.
    EXPECT_EQ(array.parray->cLocks, 0U);

    for (const VARTYPE type : {VT_I2, VT_I4, VT_VARIANT})
        EXPECT_EQ(Add(Widened(type)), L"3") << type;
}

TEST_F(Arguments, ImageBytesAreOnlyThoseOfTheFirstDimension) {
    const auto size = static_cast<ULONG>(File.size());
    // The first dimension varies fastest in memory, so the file copied to the start fills the
    // first column. With `size` rows that column is the whole file; with 1 row it is a single
    // byte, too little for an image.
    for (const auto& [rows, columns, expected] : {std::tuple(size, 2UL, L"3"), {1, size, L"Stream read error"}}) {
        const TVariant table = NewArray(VT_UI1, {{rows, 0}, {columns, 0}});
        std::ranges::copy(File, static_cast<uint8_t*>(table.parray->pvData));
        EXPECT_EQ(Add(table), expected);
        EXPECT_EQ(table.parray->cLocks, 0U);
    }
    // The first dimension alone suggests 1 << 30 bytes, but a second one of 0 means that there are
    // no elements to read.
    EXPECT_EQ(Add(NewArray(VT_UI1, {{1 << 30, 0}, {0, 0}})), L"Stream read error");
    EXPECT_EQ(Add(ByteArray({})), L"Stream read error");
    EXPECT_EQ(Add(Raw(VT_ARRAY | VT_UI1, nullptr)), L"Stream read error");
    EXPECT_EQ(Add(Raw(VT_BSTR, nullptr)), L"Stream read error");
}

TEST_F(Arguments, ImageBytesOfOtherKindsAreRefused) {
    const TVariant bytes = ByteArray(File);
    const TVariant strings = NewArray(VT_BSTR, {{9, 0}});
    const TVariant tooLarge = Widened(VT_I2);
    // The smallest value that no longer fits into a byte.
    static_cast<SHORT*>(tooLarge.parray->pvData)[5] = 256;
    // Refers to itself, so code that follows references without a limit would not come to an end.
    VARIANT loop = Raw(VT_BYREF | VT_VARIANT, &loop);
    // Besides types that hold no bytes, the list has null references and an array of bytes that is
    // labelled as an array of VARIANTs.
    for (const VARIANT& data :
         {Raw(VT_EMPTY, nullptr), Raw(VT_NULL, nullptr), Raw(VT_I4, &loop), Raw(VT_DISPATCH, Doc.Get()),
          Raw(0xFFFF, &loop), Raw(VT_BYREF | VT_VARIANT, nullptr), Raw(VT_BYREF | VT_BSTR, nullptr), loop,
          Raw(VT_ARRAY | VT_VARIANT, bytes.parray), VARIANT(strings), VARIANT(tooLarge)})
        EXPECT_EQ(Add(data), L"Invalid variant type conversion") << data.vt;
}

/// Calls every member with extreme values. The test "control_scripts" has qpdf judge the files that this saves.
class HostileArguments : public Arguments {
protected:
    // These numbers follow from the order in BuildDocument: the image becomes resource 1, the
    // graphic 2 and the text 3. Changing that order means changing them too.
    static constexpr LONG Graphic = 2;
    static constexpr LONG Text = 3;

    /// Three pages that each show an image, a graphic and a text.
    void BuildDocument() {
        LONG number = 0;
        Doc->Clear();
        Doc->AddFont(MakeBSTR(FontFile).get(), &number);
        Doc->AddImageBytes(ByteArray(File), &number);
        Doc->CreateGraphic(&number);
        Doc->CreateText(&number);
        for (LONG page = 1; page <= 3; ++page) {
            Doc->AddPage(0);
            for (const LONG resource : {1L, Graphic, Text})
                Doc->ApplyResource(page, resource, &number);
        }
    }

    /// So that one member's value does not make the next do nothing.
    void Refocus() {
        Doc->put_Units(::umInches);
        Doc->put_CurrentGraphic(Graphic);
        Doc->put_CurrentText(Text);
        Doc->put_TextFont(15);
    }

    void Call(const FUNCDESC& function, LONG integer, double real) {
        std::vector<TVariant> values(function.cParams);
        for (size_t index = 0; index < values.size(); ++index) {
            // IDispatch takes arguments last to first: of three parameters, number 0 goes into
            // values[2].
            TVariant& value = values[values.size() - 1 - index];
            const VARTYPE type = function.lprgelemdescParam[index].tdesc.vt;
            // Parameters that are neither a double nor a string are sent as VT_I4, which leaves
            // the conversion to Invoke.
            value.vt = type == VT_R8 || type == VT_BSTR ? type : VARTYPE{VT_I4};
            if (value.vt == VT_R8)
                value.dblVal = real;
            else if (value.vt == VT_I4)
                value.lVal = integer;
        }
        // Setting a property requires its value to be a named argument with this identifier. The
        // comparison below makes the count of named arguments 1 for a put and 0 otherwise.
        DISPID put = DISPID_PROPERTYPUT;
        DISPPARAMS arguments{values.data(), &put, UINT(values.size()), function.invkind == INVOKE_PROPERTYPUT};
        TVariant result;
        const HRESULT status =
            Doc->Invoke(function.memid, IID_NULL, 0, WORD(function.invkind), &arguments, &result, nullptr, nullptr);
        // A member may reject the values by raising an exception; another status would mean that
        // the call did not fit the member's description.
        EXPECT_TRUE(status == S_OK || status == DISP_E_EXCEPTION) << function.memid << " gave " << status;
    }

    /// The last member first, since the methods that move the pages and resources about come early.
    void CallEveryMember(LONG integer, double real) {
        // AboutBox would wait in its modal dialog, and the last two would take away the content
        // that the members after them work on.
        constexpr std::array Spared{DISPID_ABOUTBOX, 0xCB /* SaveToFile */, 0xD4 /* Clear */,
                                    0xD5 /* DeleteAllPages */};
        // The three methods of IUnknown and the four of IDispatch come first in the type
        // information, so the loop covers indexes 128 down to 7.
        constexpr int Inherited = 7;
        TComPtr<ITypeInfo> type;
        ASSERT_OK(Doc->GetTypeInfo(0, 0, type.GetAddressOf()));
        for (int index = Inherited + 121; index >= Inherited; --index) {
            FUNCDESC* function = nullptr;
            ASSERT_OK(type->GetFuncDesc(index, &function));
            Refocus();
            if (std::ranges::count(Spared, function->memid) == 0)
                Call(*function, integer, real);
            type->ReleaseFuncDesc(function);
        }
    }

    TTempFolder Folder;
    const std::u16string FontFile = Folder.Write("font.ttf", TTestFont().Bytes());
};

TEST_F(HostileArguments, LeaveADocumentThatCanBeSaved) {
    const std::filesystem::path results = ProgramFolder() / "hostile";
    std::filesystem::create_directory(results);
    int count = 0;
    // Seven integers, some of them valid page and resource numbers, with seven reals make 49
    // documents, saved as 1 to 49.
    for (const LONG integer : {LONG_MIN, -1L, 0L, 1L, Graphic, Text, LONG_MAX}) {
        for (const double real : {std::nan(""), HUGE_VAL, -HUGE_VAL, DBL_MAX, -1e30, 1e30, DBL_TRUE_MIN}) {
            BuildDocument();
            CallEveryMember(integer, real);
            Refocus();
            // The length is given because the text contains a null character. The lone surrogate,
            // the open parenthesis and the backslash need care in a PDF string, as do the
            // characters in the link below, which could end a string or a dictionary.
            Doc->WriteText(MakeBSTR({u"one (two\0\xD800\\", 11}).get());
            Doc->WriteLink(MakeBSTR(u"three four").get(), MakeBSTR(u")\r>>").get());
            EXPECT_OK(Doc->SaveToFile(MakeBSTR((results / std::to_string(++count)).u16string()).get()));
        }
    }
}

} // namespace
} // namespace folvanex
