/*
 * Checks the control's type library as COM reports it, starting from the live control. The fixture
 * asks the control for its class info and keeps the library that contains it. The tests then find
 * types by GUID or by number and compare their attributes, documentation and vtable layout with
 * fixed expectations.
 */
#include "tests/control/win32/Module.h"

#include <set>

namespace folvanex {
namespace {

// Works for a library and for a type, as both offer GetDocumentation with the same parameters.
// MEMBERID_NIL asks for the library or type itself, and a member without a help string yields its
// name, a colon and a space.
template <class Source>
std::wstring Describe(Source& source, MEMBERID member = MEMBERID_NIL) {
    BSTR name = nullptr;
    BSTR help = nullptr;
    EXPECT_OK(source->GetDocumentation(member, &name, &help, nullptr, nullptr));
    return Take(name) + L": " + Take(help);
}

// The structure is copied because the lent one is invalid after ReleaseTypeAttr. Pointers inside
// the copy must therefore not be followed; its numbers and flags stay usable.
TYPEATTR AttributesOf(const TComPtr<ITypeInfo>& type) {
    TYPEATTR* lent = nullptr;
    OleCheck(type->GetTypeAttr(&lent));
    const TYPEATTR attributes = *lent;
    type->ReleaseTypeAttr(lent);
    return attributes;
}

class TypeLibrary : public TControlTest {
protected:
    TypeLibrary() {
        TComPtr<ITypeInfo> type;
        UINT index = 0;
        OleCheck(As<IProvideClassInfo>()->GetClassInfo(type.GetAddressOf()));
        OleCheck(type->GetContainingTypeLib(Library.GetAddressOf(), &index));
    }

    TComPtr<ITypeInfo> Type(const wchar_t* id) const {
        IID guid{};
        TComPtr<ITypeInfo> type;
        OleCheck(IIDFromString(id, &guid));
        OleCheck(Library->GetTypeInfoOfGuid(guid, type.GetAddressOf()));
        return type;
    }

    TComPtr<ITypeLib> Library;
};

TEST_F(TypeLibrary, DescribesItselfAndItsTypes) {
    TLIBATTR* library = nullptr;
    ASSERT_OK(Library->GetLibAttr(&library));
    EXPECT_EQ(std::tuple(library->wMajorVerNum, library->wMinorVerNum, library->lcid), std::tuple(2, 3, 0x409U));
    EXPECT_TRUE(library->wLibFlags & LIBFLAG_FCONTROL);
    Library->ReleaseTLibAttr(library);
    EXPECT_EQ(Describe(Library), L"FolvaneX: FolvaneX Library");
    EXPECT_EQ(Library->GetTypeInfoCount(), 7U);

    const struct {
        const wchar_t* ID;
        const wchar_t* Description;
        int Version, Flags, Variables;
    } cases[] = {
        {L"{30032C05-F50F-4D6A-BF4F-0880F9461F3C}", L"IPDFDoc: Dispatch interface for PDFDoc Control", 23,
         TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE, 0},
        {L"{9EBCBC82-F8DB-4B5B-8394-5A06681860BF}", L"IPDFDocEvents: Events interface for PDFDoc Control", 23,
         TYPEFLAG_FDISPATCHABLE, 0},
        {L"{00E7C7F8-71E2-498A-AB28-A3D72FC74485}", L"PDFDoc: PDFDoc Control", 23,
         TYPEFLAG_FCANCREATE | TYPEFLAG_FCONTROL, 0},
        {L"{FDC609F7-8166-487F-A4A5-C25C93B76A77}", L"TxCompressFormat: Image compression format.", 10, 0, 4},
        {L"{938BA222-1EA1-40D9-BCD4-12DB6031ACF1}", L"TxPageSize: Page Size.", 10, 0, 17},
        {L"{7A16DB1D-A96D-40B0-911D-CCD9D3FBB4F4}", L"TxUnitsMeas: Units of measure.", 10, 0, 4},
        {L"{1BEDC60A-F757-47D7-A450-BBB938F60A86}", L"TxTextAlign: Alignment of text.", 10, 0, 3},
    };
    for (const auto& expected : cases) {
        const TComPtr<ITypeInfo> type = Type(expected.ID);
        const TYPEATTR actual = AttributesOf(type);
        EXPECT_EQ(Describe(type), expected.Description);
        // Versions are compared as one number: 2.3 becomes 10 * 2 + 3 = 23, and 1.0 becomes 10.
        EXPECT_EQ(std::tuple(10 * actual.wMajorVerNum + actual.wMinorVerNum, actual.wTypeFlags, actual.cVars),
                  std::tuple(expected.Version, expected.Flags, expected.Variables));
    }
}

TEST_F(TypeLibrary, EnumeratorsHaveTheirValuesAndHelpStrings) {
    std::set<std::wstring> enumerators;
    for (UINT number = 0; number < Library->GetTypeInfoCount(); ++number) {
        TComPtr<ITypeInfo> type;
        ASSERT_OK(Library->GetTypeInfo(number, type.GetAddressOf()));
        // The interfaces and the class have no variables, so the loop passes over them and sees
        // enumerators only.
        for (LONG index = 0; index < AttributesOf(type).cVars; ++index) {
            VARDESC* variable = nullptr;
            ASSERT_OK(type->GetVarDesc(index, &variable));
            // An enumeration has to count from 0 in the order of declaration, so the value equals
            // the index.
            EXPECT_EQ(variable->lpvarValue->lVal, index);
            EXPECT_TRUE(enumerators.insert(Describe(type, variable->memid)).first->ends_with(L'.'));
            type->ReleaseVarDesc(variable);
        }
    }
    for (const wchar_t* sample : {L"cfNone: Uncompressed.", L"psExecutive_L: Executive (Landscape).",
                                  L"umInches: Inches.", L"taRight: Right-justified text."})
        EXPECT_TRUE(enumerators.contains(sample)) << sample;
}

TEST_F(TypeLibrary, MembersFillTheVtableInOrder) {
    const TComPtr<ITypeInfo> dispatchView = Type(L"{30032C05-F50F-4D6A-BF4F-0880F9461F3C}");
    HREFTYPE reference = 0;
    TComPtr<ITypeInfo> type;
    // The GUID leads to the dispatch view of the dual interface. Index -1 asks that view for the
    // handle of its vtable view, whose function list starts after the inherited members.
    ASSERT_OK(dispatchView->GetRefTypeOfImplType(-1, &reference));
    ASSERT_OK(dispatchView->GetRefTypeInfo(reference, type.GetAddressOf()));
    ASSERT_EQ(AttributesOf(type).cFuncs, 122);
    EXPECT_TRUE(AttributesOf(type).wTypeFlags & TYPEFLAG_FOLEAUTOMATION);

    // The ids count up from 0xC9 without a gap, around the two standard ones.
    MEMBERID last = 0xC8;
    for (int index = 0; index < 122; ++index) {
        FUNCDESC* function = nullptr;
        ASSERT_OK(type->GetFuncDesc(index, &function));
        // The seven slots before the first member belong to IUnknown (3) and IDispatch (4). The
        // offsets assume pointers of 4 bytes: the first is 28 and the last 4 * (7 + 121) = 512.
        EXPECT_EQ(function->oVft, 4 * (7 + index));
        if (function->memid > 0) {
            // A property's put repeats the id of the get before it, while another kind of function
            // takes the next id. The two standard ids are negative and so do not reach this check.
            EXPECT_EQ(function->memid, function->invkind == INVOKE_PROPERTYPUT ? last : ++last);
        }
        type->ReleaseFuncDesc(function);
    }
    EXPECT_EQ(Describe(type, last), L"AppendText: Append next line of text to previous line.");
    EXPECT_EQ(Describe(type, DISPID_ENABLED), L"Enabled: ");
    EXPECT_EQ(Describe(type, DISPID_ABOUTBOX), L"AboutBox: ");
}

} // namespace
} // namespace folvanex
