/*
 * Saves and loads a control's published properties, either as a binary record in a stream or
 * storage, or one by one in a property bag. The storage methods open a named stream and pass it to
 * the stream methods. SavedRecord is the state last loaded or saved, and the control is dirty when
 * a fresh record differs from it. The bag methods go through the control's own IDispatch, by the
 * names and IDs in the type library.
 */
#include "platform/activex/PersistentControl.h"

#include "platform/activex/Variant.h"

#include <zlib.h>

namespace folvanex {
namespace {

// A record is the signature, the published properties, and the CRC-32 of those two.
constexpr std::string_view Signature = "CTL1";
constexpr size_t ChecksumSize = 4;
constexpr const wchar_t* StorageStreamName = L"Contents";

uint32_t Checksum(TByteSpan bytes) {
    return crc32_z(0, bytes.data(), bytes.size());
}

bool IsIntact(TByteSpan record) {
    // The record must have at least four bytes. In one of 100, the last 4 are compared with the
    // CRC-32 of the first 96.
    const uint32_t stored = TByteReader(record.last(ChecksumSize)).ReadLongWord();
    return AsText(record).starts_with(Signature) && stored == Checksum(record.first(record.size() - ChecksumSize));
}

TVariant GetProperty(IDispatch& object, DISPID id) {
    DISPPARAMS noArguments{};
    TVariant value;
    OleCheck(object.Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &noArguments, &value, nullptr, nullptr));
    // Colours are unsigned, but Visual Basic has no such type and keeps them as signed numbers.
    if (value.vt == VT_UI4)
        value.vt = VT_I4;
    return value;
}

void PutProperty(IDispatch& object, DISPID id, VARIANT& value) {
    // IDispatch wants a setter's value as a named argument with this special ID, hence one
    // argument, of which one is named.
    DISPID name = DISPID_PROPERTYPUT;
    DISPPARAMS arguments{&value, &name, 1, 1};
    OleCheck(object.Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYPUT, &arguments, nullptr, nullptr, nullptr));
}

/// Many bags keep text, which must mean the same whatever the user's locale.
void ConvertStoredValue(VARIANT& value, VARTYPE type) {
    // Text such as "1.5" thus has a decimal point even where the user writes a comma.
    // VARIANT_NOUSEROVERRIDE also ignores the user's changes to the English settings.
    constexpr LCID English = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT);
    const auto convertTo = [&](VARTYPE target) {
        return VariantChangeTypeEx(&value, &value, English, VARIANT_NOUSEROVERRIDE, target);
    };
    // A colour may have been stored without a sign.
    if (type == VT_I4 && SUCCEEDED(convertTo(VT_UI4)))
        value.vt = VT_I4;
    // A value retagged above already has the type. The text "4294967295", for example, became the
    // unsigned 0xFFFFFFFF and now reads as -1.
    OleCheck(convertTo(type));
}

} // namespace

// Record() uses Control, so Control must be declared before SavedRecord. Taking the first record
// here makes a new control start out as not dirty.
TPersistentControl::TPersistentControl(const TClassInfo& classInfo, IUnknown* outer,
                                       std::unique_ptr<TCustomControl> control)
    : TImplements(classInfo, outer), Control(std::move(control)), SavedRecord(Record()) {}

TBytes TPersistentControl::Record() const {
    TByteWriter writer;
    writer.WriteText(Signature);
    Control->WritePublished(writer);
    // The checksum is computed before it is appended, so it covers just the signature and the
    // properties.
    writer.WriteLongWord(Checksum(writer.Bytes()));
    return writer.TakeBytes();
}

HRESULT TPersistentControl::IsDirty() {
    // No flag is kept, so a property that was changed and then changed back leaves the control not
    // dirty.
    return Guard([&] { return Record() != SavedRecord ? S_OK : S_FALSE; });
}

HRESULT TPersistentControl::Load(IStream* stream) {
    return Guard([&] {
        // The last record sets the length to read, which relies on WritePublished producing the
        // same number of bytes for any property values.
        TBytes record(SavedRecord.size());
        ULONG count = 0;
        OleCheck(Required(stream).Read(record.data(), static_cast<ULONG>(record.size()), &count));
        // A stream that ends early may still report success, so the count is checked too. The
        // control is not touched until the whole record has passed.
        if (count != record.size() || !IsIntact(record))
            throw EOleError(STG_E_DOCFILECORRUPT);
        TByteReader properties = TByteReader(record).At(Signature.size());
        Control->ReadPublished(properties);
        SavedRecord = std::move(record);
    });
}

HRESULT TPersistentControl::Save(IStream* stream, BOOL clearDirty) {
    return Guard([&] {
        TBytes record = Record();
        ULONG count = 0;
        OleCheck(Required(stream).Write(record.data(), static_cast<ULONG>(record.size()), &count));
        // Write can also succeed with fewer bytes than asked for.
        if (count != record.size())
            throw EOleError(STG_E_MEDIUMFULL);
        if (clearDirty)
            SavedRecord = std::move(record);
    });
}

HRESULT TPersistentControl::GetSizeMax(ULARGE_INTEGER* result) {
    return Answer(result, {.QuadPart = SavedRecord.size()});
}

HRESULT TPersistentControl::Load(IStorage* storage) {
    return Guard([&] {
        constexpr DWORD Mode = STGM_READ | STGM_SHARE_EXCLUSIVE;
        TComPtr<IStream> stream;
        OleCheck(Required(storage).OpenStream(StorageStreamName, nullptr, Mode, 0, stream.GetAddressOf()));
        return Load(stream.Get());
    });
}

HRESULT TPersistentControl::Save(IStorage* storage, BOOL sameAsLoad) {
    return Guard([&] {
        // STGM_CREATE replaces the stream left by an earlier save.
        constexpr DWORD Mode = STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE;
        TComPtr<IStream> stream;
        OleCheck(Required(storage).CreateStream(StorageStreamName, Mode, 0, 0, stream.GetAddressOf()));
        // A save into another storage is a copy, so the control stays dirty with regard to its
        // own.
        return Save(stream.Get(), sameAsLoad);
    });
}

HRESULT TPersistentControl::Load(IPropertyBag* bag, IErrorLog* log) {
    return Guard([&] {
        // Every value is converted before the first is set. A property that the bag lacks stays as it is.
        std::vector<std::pair<DISPID, TVariant>> values;
        for (const TPropertyInfo& property : Class.ReadWriteProperties()) {
            TVariant value;
            if (FAILED(Required(bag).Read(property.Name.c_str(), &value, log)))
                continue;
            // The type of the property's current value decides what the stored one is converted
            // to.
            ConvertStoredValue(value, GetProperty(Dispatch(), property.ID).vt);
            values.emplace_back(property.ID, std::move(value));
        }
        for (auto& [id, value] : values)
            PutProperty(Dispatch(), id, value);
        // The record is built from the control, so it includes properties that the bag lacked.
        SavedRecord = Record();
    });
}

HRESULT TPersistentControl::Save(IPropertyBag* bag, BOOL clearDirty, BOOL) {
    return Guard([&] {
        for (const TPropertyInfo& property : Class.ReadWriteProperties()) {
            TVariant value = GetProperty(Dispatch(), property.ID);
            OleCheck(Required(bag).Write(property.Name.c_str(), &value));
        }
        if (clearDirty)
            SavedRecord = Record();
    });
}

} // namespace folvanex
