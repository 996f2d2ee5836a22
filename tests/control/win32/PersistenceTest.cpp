/*
 * Saves one control and loads the result into a second, Copy, through a stream, a storage or a
 * property bag, then compares the two as text. Streams and storages carry only some properties,
 * while a bag carries all that the control saves. Damaged input must be refused and leave Copy as
 * it was.
 */
#include "tests/control/win32/Module.h"

namespace folvanex {
namespace {

class Persistence : public TControlTest {
protected:
    Persistence() {
        Doc->put_DefaultPageSize(::psLegal_L);
        Doc->put_Units(::umInches);
        // Has no entry in Published: a stream or storage is expected to drop the title.
        Doc->put_Title(MakeBSTR(u"Title").get());
        Published[L"DefaultPageSize"] = L"12";
        Published[L"Units"] = L"1";
    }

    static TComPtr<IStream> StreamOf(TByteSpan bytes) {
        TComPtr<IStream> stream;
        OleCheck(CreateStreamOnHGlobal(nullptr, TRUE, stream.GetAddressOf()));
        if (!bytes.empty())
            stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
        // Rewinds, since writing leaves the position at the end and a reader would find nothing.
        stream->Seek({}, STREAM_SEEK_SET, nullptr);
        return stream;
    }

    TBytes SavedBytes() const {
        const TComPtr<IStream> stream = StreamOf({});
        // TRUE also marks the control as unchanged, which the stream test checks.
        EXPECT_OK(As<IPersistStreamInit>()->Save(stream.Get(), TRUE));
        stream->Seek({}, STREAM_SEEK_SET, nullptr);
        TBytes bytes(100);
        ULONG count = 0;
        stream->Read(bytes.data(), 100, &count);
        bytes.resize(count);
        return bytes;
    }

    HRESULT LoadCopy(TByteSpan bytes) const {
        return Query<IPersistStreamInit>(Copy.Get())->Load(StreamOf(bytes).Get());
    }

    void TearDown() override {
        // Copy holds the module as well, so it must go before the base checks that nothing does.
        Copy.Reset();
        TControlTest::TearDown();
    }

    TComPtr<IPDFDoc> Copy = Module.Create();
    // Read while Copy is still new. Published starts from this map, so the order of the members
    // matters.
    const TProperties Defaults = PropertiesOf(Copy);
    TProperties Published = Defaults;
};

TEST_F(Persistence, AStreamKeepsThePublishedProperties) {
    // S_OK means changed here, and S_FALSE unchanged.
    EXPECT_OK(As<IPersistStreamInit>()->IsDirty());
    TBytes bytes = SavedBytes();
    EXPECT_EQ(As<IPersistStreamInit>()->IsDirty(), S_FALSE);

    // What follows in the stream is the container's.
    bytes.push_back(42);
    const TComPtr<IStream> stream = StreamOf(bytes);
    EXPECT_OK(Query<IPersistStreamInit>(Copy.Get())->Load(stream.Get()));
    EXPECT_EQ(PropertiesOf(Copy), Published);
    uint8_t next = 0;
    // Finds 42 only if Load stopped exactly at the end of its own data.
    stream->Read(&next, 1, nullptr);
    EXPECT_EQ(next, 42);
}

TEST_F(Persistence, AStorageKeepsThePublishedProperties) {
    TComPtr<IStorage> storage;
    constexpr DWORD Mode = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_DELETEONRELEASE;
    ASSERT_OK(StgCreateDocfile(nullptr, Mode, 0, storage.GetAddressOf()));
    // The storage is still empty, so loading must fail, yet Copy must accept a later load.
    EXPECT_TRUE(FAILED(Query<IPersistStorage>(Copy.Get())->Load(storage.Get())));
    EXPECT_OK(OleSave(As<IPersistStorage>().Get(), storage.Get(), TRUE));
    EXPECT_OK(Query<IPersistStorage>(Copy.Get())->Load(storage.Get()));
    EXPECT_EQ(PropertiesOf(Copy), Published);
}

TEST_F(Persistence, ABagKeepsEveryProperty) {
    Doc->put_LinkColor(0x80000005);
    TTextBag bag(PropertiesOf(Doc));
    // The same color as 0x80000005 written without a sign. It exceeds a signed 32-bit number but
    // must load to the same value.
    bag.Values[L"LinkColor"] = L"2147483653";
    bag.Values[L"Visible"] = L"True";
    EXPECT_OK(Query<IPersistPropertyBag>(Copy.Get())->Load(&bag, nullptr));
    EXPECT_EQ(PropertiesOf(Copy), PropertiesOf(Doc));
}

TEST_F(Persistence, DamagedDataChangeNothing) {
    const TBytes intact = SavedBytes();
    for (size_t position = 0; position < intact.size(); ++position) {
        TBytes damaged = intact;
        // Flips one bit per position, and the next check cuts the data off there. Position 0 also
        // covers an empty stream.
        damaged[position] ^= 1;
        EXPECT_TRUE(FAILED(LoadCopy(damaged))) << position;
        EXPECT_TRUE(FAILED(LoadCopy(TByteSpan(intact).first(position)))) << position;
    }
    // Units is valid and LinkSize is not a number. The load must fail as a whole, without applying
    // Units.
    TTextBag bag({{L"Units", L"1"}, {L"LinkSize", L"large"}});
    EXPECT_EQ(Query<IPersistPropertyBag>(Copy.Get())->Load(&bag, nullptr), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(PropertiesOf(Copy), Defaults);
}

} // namespace
} // namespace folvanex
