#include "imaging/jpeg/MarkerCheck.h"

#include "platform/ByteReader.h"

#include <array>
#include <cstring>
#include <numeric>

namespace folvanex {
namespace {

using namespace std::string_view_literals;

// The limits of libjpeg, which ITU-T T.81 mostly sets too.
constexpr size_t MaxComponents = 10;
constexpr size_t MaxComponentsInScan = 4;
constexpr int MaxBlocksInUnit = 10;
constexpr int MaxSamplingFactor = 4;
constexpr uint16_t MaxDimension = 65500;
constexpr uint8_t SamplePrecision = 8;
constexpr int MaxPointTransform = 13;

constexpr size_t TableSlots = 4;
constexpr size_t ArithmeticTableSlots = 16;
constexpr int Coefficients = 64;
constexpr int BlockSize = 8;
constexpr size_t HuffmanCodeLengths = 16;
constexpr int MaxHuffmanValues = 256;
constexpr int MaxDCValue = 15;
constexpr uint8_t ACTableFlag = 0x10;
constexpr uint16_t LengthSize = 2;

constexpr uint8_t RST0Marker = 0xD0;
constexpr uint8_t RST7Marker = 0xD7;
constexpr uint8_t EOIMarker = 0xD9;
constexpr int RestartNumbers = 8;

/// Thrown where libjpeg would raise an error or warn. Running past the end of the data raises EReadError instead.
struct EUnclean {};

void Require(bool condition) {
    if (!condition)
        throw EUnclean();
}

uint64_t CeilDiv(uint64_t dividend, uint64_t divisor) {
    return (dividend + divisor - 1) / divisor;
}

bool IsRestartMarker(uint8_t code) {
    return code >= RST0Marker && code <= RST7Marker;
}

/// libjpeg checks a Huffman table when a scan uses it, so that a bad one does no harm until then.
struct THuffmanTable {
    bool Defined = false;
    /// libjpeg takes a table without codes, and then finds every code of a scan that uses it bad.
    bool HasCodes = false;
    /// Whether the code lengths leave room for every code without one of all ones (ITU-T T.81, figure C.2).
    bool CodesFit = false;
    /// Whether every value is the size of a DC difference.
    bool FitsDC = false;
};

THuffmanTable DescribeHuffmanTable(TByteSpan countsByLength, TByteSpan values) {
    uint32_t nextCode = 0;
    bool codesFit = true;
    for (size_t length = 1; length <= countsByLength.size(); ++length) {
        nextCode += countsByLength[length - 1];
        codesFit = codesFit && nextCode < 1U << length;
        nextCode <<= 1;
    }
    return {true, !values.empty(), codesFit,
            std::ranges::all_of(values, [](uint8_t value) { return value <= MaxDCValue; })};
}

using THuffmanTables = std::array<THuffmanTable, TableSlots>;

bool IsUsable(const THuffmanTables& tables, size_t number, bool isDC) {
    if (number >= TableSlots)
        return false;
    const THuffmanTable& table = tables[number];
    return table.Defined && table.HasCodes && table.CodesFit && (!isDC || table.FitsDC);
}

struct TComponent {
    uint8_t Id = 0;
    int HorizontalSampling = 1;
    int VerticalSampling = 1;
    uint8_t QuantTable = 0;
    /// The first scan of a component takes its quantisation table, which later definitions do not change.
    bool HasQuantTable = false;
    /// The point transform with which each coefficient was last coded, or -1 before it was.
    std::array<int, Coefficients> CoefficientBits = [] {
        std::array<int, Coefficients> bits{};
        bits.fill(-1);
        return bits;
    }();
};

/// libjpeg enlarges every component to the largest sampling factors as it decodes, and only by whole multiples: it
/// refuses any other sampling as fractional, whichever scans hold the component.
bool HasWholeSampling(const TComponent& component, int maxHorizontal, int maxVertical) {
    return maxHorizontal % component.HorizontalSampling == 0 && maxVertical % component.VerticalSampling == 0;
}

struct TScanComponent {
    TComponent* Component = nullptr;
    size_t DCTable = 0;
    size_t ACTable = 0;
};

struct TScan {
    std::array<TScanComponent, MaxComponentsInScan> Slots;
    size_t Count = 0;
    // The band of coefficients, and the successive approximation's previous and current point transform.
    int Start = 0;
    int End = 0;
    int High = 0;
    int Low = 0;

    std::span<const TScanComponent> Components() const { return std::span(Slots).first(Count); }
};

/// One pass over the data, which raises EUnclean or EReadError where libjpeg would stop or complain.
class TMarkerCheck {
public:
    explicit TMarkerCheck(TByteSpan data) : In(data, TByteOrder::BigEndian) {}

    void Run();

private:
    uint8_t ReadMarker();
    TByteReader ReadBody();

    void Ignore() {}
    void SkipSegment();
    void ReadSequentialFrame() { ReadFrame(false); }
    void ReadProgressiveFrame() { ReadFrame(true); }
    void ReadFrame(bool isProgressive);
    void ReadHuffmanTables();
    void ReadQuantizationTables();
    void ReadRestartInterval();
    void ReadArithmeticConditioning();
    void ReadScan();

    TComponent& FindComponent(uint8_t id, size_t position, const TScan& scan);
    void TakeQuantTables(const TScan& scan);
    void CheckSequentialScan(const TScan& scan) const;
    void CheckProgressiveScan(const TScan& scan);
    uint64_t ExpectedRestarts(const TScan& scan) const;
    void SkipCodedData(uint64_t expectedRestarts);

    TByteReader In;

    std::array<TComponent, MaxComponents> Frame;
    size_t ComponentCount = 0;
    bool IsProgressive = false;
    uint64_t Width = 0;
    uint64_t Height = 0;
    int MaxHorizontalSampling = 1;
    int MaxVerticalSampling = 1;

    std::array<bool, TableSlots> QuantTables{};
    THuffmanTables DCTables;
    THuffmanTables ACTables;
    uint16_t RestartInterval = 0;
    int Scans = 0;
    bool HasMultipleScans = false;
};

struct TMarkerRule {
    uint8_t First;
    uint8_t Last;
    void (TMarkerCheck::*Read)();
};

void TMarkerCheck::Run() {
    // Arithmetic coding (SOF9 and SOF10) and the processes that libjpeg lacks have no row, nor have unknown markers.
    static constexpr TMarkerRule Rules[] = {
        {0x01, 0x01, &TMarkerCheck::Ignore},                     // TEM
        {0xC0, 0xC1, &TMarkerCheck::ReadSequentialFrame},        // SOF0, SOF1
        {0xC2, 0xC2, &TMarkerCheck::ReadProgressiveFrame},       // SOF2
        {0xC4, 0xC4, &TMarkerCheck::ReadHuffmanTables},          // DHT
        {0xCC, 0xCC, &TMarkerCheck::ReadArithmeticConditioning}, // DAC
        {RST0Marker, RST7Marker, &TMarkerCheck::Ignore},         // outside a scan
        {0xDA, 0xDA, &TMarkerCheck::ReadScan},                   // SOS
        {0xDB, 0xDB, &TMarkerCheck::ReadQuantizationTables},     // DQT
        {0xDC, 0xDC, &TMarkerCheck::SkipSegment},                // DNL, which libjpeg ignores
        {0xDD, 0xDD, &TMarkerCheck::ReadRestartInterval},        // DRI
        {0xE0, 0xEF, &TMarkerCheck::SkipSegment},                // APP0 to APP15
        {0xFE, 0xFE, &TMarkerCheck::SkipSegment},                // COM
    };
    // libjpeg wants SOI at once, without fill bytes.
    Require(In.Accept("\xFF\xD8"sv));
    for (;;) {
        const uint8_t marker = ReadMarker();
        if (marker == EOIMarker)
            return Require(Scans != 0);
        const auto* rule = std::ranges::find_if(
            Rules, [marker](const TMarkerRule& rule) { return marker >= rule.First && marker <= rule.Last; });
        Require(rule != std::end(Rules));
        (this->*rule->Read)();
    }
}

/// The next marker's code. It must follow at once, since libjpeg warns of any other bytes, but may have fill bytes.
uint8_t TMarkerCheck::ReadMarker() {
    Require(In.ReadByte() == 0xFF);
    uint8_t code = In.ReadByte();
    while (code == 0xFF)
        code = In.ReadByte();
    Require(code != 0);
    return code;
}

/// What follows the length, which counts itself.
TByteReader TMarkerCheck::ReadBody() {
    const uint16_t length = In.ReadWord();
    Require(length >= LengthSize);
    return TByteReader(In.ReadBytes(length - LengthSize), TByteOrder::BigEndian);
}

/// libjpeg skips nothing for a length below 2.
void TMarkerCheck::SkipSegment() {
    In.Skip(std::max(In.ReadWord(), LengthSize) - LengthSize);
}

void TMarkerCheck::ReadFrame(bool isProgressive) {
    TByteReader body = ReadBody();
    Require(ComponentCount == 0 && body.ReadByte() == SamplePrecision);
    IsProgressive = isProgressive;
    Height = body.ReadWord();
    Width = body.ReadWord();
    const size_t count = body.ReadByte();
    Require(Height != 0 && Height <= MaxDimension && Width != 0 && Width <= MaxDimension && count != 0 &&
            count <= MaxComponents && body.Remaining() == 3 * count);
    for (TComponent& component : std::span(Frame).first(count)) {
        component.Id = body.ReadByte();
        const uint8_t sampling = body.ReadByte();
        component.HorizontalSampling = sampling >> 4;
        component.VerticalSampling = sampling & 0x0F;
        component.QuantTable = body.ReadByte();
        Require(component.HorizontalSampling >= 1 && component.HorizontalSampling <= MaxSamplingFactor &&
                component.VerticalSampling >= 1 && component.VerticalSampling <= MaxSamplingFactor);
        MaxHorizontalSampling = std::max(MaxHorizontalSampling, component.HorizontalSampling);
        MaxVerticalSampling = std::max(MaxVerticalSampling, component.VerticalSampling);
    }
    ComponentCount = count;
    Require(std::ranges::all_of(std::span(Frame).first(count), [this](const TComponent& component) {
        return HasWholeSampling(component, MaxHorizontalSampling, MaxVerticalSampling);
    }));
}

void TMarkerCheck::ReadHuffmanTables() {
    TByteReader body = ReadBody();
    while (!body.AtEnd()) {
        const uint8_t slot = body.ReadByte();
        const size_t number = slot & ~ACTableFlag;
        Require(number < TableSlots);
        const TByteSpan countsByLength = body.ReadBytes(HuffmanCodeLengths);
        const int count = std::accumulate(countsByLength.begin(), countsByLength.end(), 0);
        Require(count <= MaxHuffmanValues);
        const THuffmanTable table = DescribeHuffmanTable(countsByLength, body.ReadBytes(count));
        ((slot & ACTableFlag) != 0 ? ACTables : DCTables)[number] = table;
    }
}

void TMarkerCheck::ReadQuantizationTables() {
    TByteReader body = ReadBody();
    while (!body.AtEnd()) {
        const uint8_t table = body.ReadByte();
        const size_t number = table & 0x0F;
        Require(number < TableSlots);
        // Any precision but 0 has values of 16 bits.
        body.Skip(table >> 4 == 0 ? Coefficients : 2 * Coefficients);
        QuantTables[number] = true;
    }
}

void TMarkerCheck::ReadRestartInterval() {
    TByteReader body = ReadBody();
    RestartInterval = body.ReadWord();
    Require(body.AtEnd());
}

void TMarkerCheck::ReadArithmeticConditioning() {
    TByteReader body = ReadBody();
    while (!body.AtEnd()) {
        const uint8_t table = body.ReadByte();
        const uint8_t value = body.ReadByte();
        // A DC table's value holds an upper bound over a lower one.
        Require(table < 2 * ArithmeticTableSlots && (table >= ArithmeticTableSlots || (value & 0x0F) <= value >> 4));
    }
}

void TMarkerCheck::ReadScan() {
    TByteReader body = ReadBody();
    Require(ComponentCount != 0 && (Scans == 0 || HasMultipleScans));
    TScan scan;
    scan.Count = body.ReadByte();
    Require(scan.Count != 0 && scan.Count <= MaxComponentsInScan && body.Remaining() == 2 * scan.Count + 3);
    for (size_t position = 0; position < scan.Count; ++position) {
        TScanComponent& slot = scan.Slots[position];
        slot.Component = &FindComponent(body.ReadByte(), position, scan);
        const uint8_t tables = body.ReadByte();
        slot.DCTable = tables >> 4;
        slot.ACTable = tables & 0x0F;
    }
    scan.Start = body.ReadByte();
    scan.End = body.ReadByte();
    const uint8_t approximation = body.ReadByte();
    scan.High = approximation >> 4;
    scan.Low = approximation & 0x0F;

    if (Scans == 0)
        HasMultipleScans = IsProgressive || scan.Count < ComponentCount;
    if (scan.Count > 1) {
        const auto blocks = [](int sum, const TScanComponent& slot) {
            return sum + slot.Component->HorizontalSampling * slot.Component->VerticalSampling;
        };
        const auto components = scan.Components();
        Require(std::accumulate(components.begin(), components.end(), 0, blocks) <= MaxBlocksInUnit);
    }
    TakeQuantTables(scan);
    if (IsProgressive)
        CheckProgressiveScan(scan);
    else
        CheckSequentialScan(scan);
    SkipCodedData(ExpectedRestarts(scan));
    ++Scans;
}

/// libjpeg looks the n-th component of a scan up among the frame's components from the n-th on, and only among the
/// first four, so that a scan lists its components in the frame's order.
TComponent& TMarkerCheck::FindComponent(uint8_t id, size_t position, const TScan& scan) {
    const std::span<TComponent> searched = std::span(Frame).first(std::min(ComponentCount, MaxComponentsInScan));
    const std::span<TComponent> candidates = searched.subspan(std::min(position, searched.size()));
    const auto found = std::ranges::find(candidates, id, &TComponent::Id);
    Require(found != candidates.end());
    const auto earlier = std::span(scan.Slots).first(position);
    Require(std::ranges::none_of(earlier, [&](const TScanComponent& slot) { return slot.Component == &*found; }));
    return *found;
}

void TMarkerCheck::TakeQuantTables(const TScan& scan) {
    for (const TScanComponent& slot : scan.Components()) {
        TComponent& component = *slot.Component;
        if (!component.HasQuantTable)
            Require(component.QuantTable < TableSlots && QuantTables[component.QuantTable]);
        component.HasQuantTable = true;
    }
}

/// libjpeg only warns of a band other than all coefficients, but the other tables are missing only from the frames of
/// video, for which libjpeg supplies standard ones and other readers do not.
void TMarkerCheck::CheckSequentialScan(const TScan& scan) const {
    Require(scan.Start == 0 && scan.End == Coefficients - 1 && scan.High == 0 && scan.Low == 0);
    for (const TScanComponent& slot : scan.Components())
        Require(IsUsable(DCTables, slot.DCTable, true) && IsUsable(ACTables, slot.ACTable, false));
}

/// A DC band or an AC band of one component, each refining the bits that the scans before it left (T.81, G.1.1.1).
/// libjpeg refuses a band or a point transform out of bounds, and warns of a refinement out of sequence.
void TMarkerCheck::CheckProgressiveScan(const TScan& scan) {
    const bool isDC = scan.Start == 0;
    Require(isDC ? scan.End == 0 : scan.Start <= scan.End && scan.End < Coefficients && scan.Count == 1);
    Require((scan.High == 0 || scan.Low == scan.High - 1) && scan.Low <= MaxPointTransform);
    for (const TScanComponent& slot : scan.Components()) {
        std::array<int, Coefficients>& bits = slot.Component->CoefficientBits;
        Require(isDC || bits[0] >= 0);
        for (int coefficient = scan.Start; coefficient <= scan.End; ++coefficient) {
            Require(scan.High == std::max(bits[coefficient], 0));
            bits[coefficient] = scan.Low;
        }
        // Refining the DC coefficients takes raw bits, not codes.
        if (isDC)
            Require(scan.High != 0 || IsUsable(DCTables, slot.DCTable, true));
        else
            Require(IsUsable(ACTables, slot.ACTable, false));
    }
}

/// One in front of each restart interval but the first.
uint64_t TMarkerCheck::ExpectedRestarts(const TScan& scan) const {
    if (RestartInterval == 0)
        return 0;
    const uint64_t unitWidth = uint64_t{BlockSize} * MaxHorizontalSampling;
    const uint64_t unitHeight = uint64_t{BlockSize} * MaxVerticalSampling;
    uint64_t units = CeilDiv(Width, unitWidth) * CeilDiv(Height, unitHeight);
    // A scan of one component codes its blocks one by one, as many as cover its own samples.
    if (scan.Count == 1) {
        const TComponent& component = *scan.Components()[0].Component;
        units = CeilDiv(Width * component.HorizontalSampling, unitWidth) *
                CeilDiv(Height * component.VerticalSampling, unitHeight);
    }
    return (units - 1) / RestartInterval;
}

/// Moves to the marker behind a scan's coded data, in which 0xFF is followed by 0 or by a restart marker. Each restart
/// interval needs data, since its first code has at least one bit. libjpeg takes restart markers beyond the expected
/// ones as markers outside the scan, so that any data behind them are stray bytes.
void TMarkerCheck::SkipCodedData(uint64_t expectedRestarts) {
    uint64_t restarts = 0;
    bool hasData = false;
    for (;;) {
        const TByteSpan rest = In.Rest();
        const void* found = std::memchr(rest.data(), 0xFF, rest.size());
        const size_t run = found ? static_cast<const uint8_t*>(found) - rest.data() : rest.size();
        hasData = hasData || run != 0;
        In.Skip(run);
        const size_t markerStart = In.GetPosition();
        In.Skip(1);
        uint8_t code = In.ReadByte();
        while (code == 0xFF)
            code = In.ReadByte();
        if (code == 0) {
            hasData = true;
            continue;
        }
        Require(hasData == (restarts <= expectedRestarts));
        if (!IsRestartMarker(code)) {
            Require(restarts >= expectedRestarts);
            return In.Seek(markerStart);
        }
        Require(restarts >= expectedRestarts || code == RST0Marker + restarts % RestartNumbers);
        ++restarts;
        hasData = false;
    }
}

} // namespace

bool ReadsCleanly(TByteSpan data) {
    try {
        TMarkerCheck(data).Run();
        return true;
    } catch (const EUnclean&) {
        return false;
    } catch (const EReadError&) {
        return false;
    }
}

} // namespace folvanex
