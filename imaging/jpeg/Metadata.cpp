#include "imaging/jpeg/Header.h"
#include "imaging/jpeg/ICCChunks.h"
#include "imaging/jpeg/QualityEstimator.h"
#include "imaging/jpeg/Segments.h"
#include "platform/Numbers.h"

namespace folvanex {
namespace {

constexpr double InchesPerCentimeter = 0.3937007874;

constexpr std::string_view JFIFIdentifier{"JFIF\0", 5};
// The density's unit and its two values, within the body of a JFIF segment (ITU-T T.871, section 10.1).
constexpr size_t JFIFDensityOffset = 7;
constexpr size_t JFIFDensitySize = 5;

/// In dots per inch. Raises EConvertError.
uint16_t ExifDensity(const TExif& exif, std::string_view name) {
    const auto resolution = static_cast<float>(TExif::ParseRational(exif.Values.GetValue(name)));
    const bool isPerCentimeter = exif.Values.GetValue("ResolutionUnit") == "3";
    return static_cast<uint16_t>(Round<int64_t>(isPerCentimeter ? resolution / InchesPerCentimeter : resolution));
}

/// The position of the density in the data's JFIF segment, if they have one.
std::optional<size_t> FindJFIFDensity(TByteSpan data) {
    TSegmentReader segments(data);
    while (const std::optional<TMarkerSegment> segment = segments.Next()) {
        if (segment->Is(APP0Marker, JFIFIdentifier) && segment->Body.size() >= JFIFDensityOffset + JFIFDensitySize)
            return segment->End - segment->Body.size() + JFIFDensityOffset;
    }
    return std::nullopt;
}

} // namespace

void TJPEGImageExtra::ReadMetadata() {
    FileInfo.Clear();
    Exif.Values.Clear();
    TICCChunkReader chunks;
    TQualityEstimator estimator;
    TSegmentReader segments(Bytes());
    while (const std::optional<TMarkerSegment> segment = segments.Next()) {
        if (segment->Marker == APP1Marker)
            ReadExif(segment->Body);
        else if (segment->Marker == APP2Marker && ICCEnabled)
            chunks.Read(segment->Body);
        else if (segment->Marker == APP13Marker)
            FileInfo.ReadAPP13(segment->Body);
        else if (segment->Marker == DQTMarker)
            estimator.ReadTables(segment->Body);
    }
    ICCProfile.ProfileData = chunks.TakeProfile();
    if (estimator.HasTables()) {
        EstimatedQuality = estimator.GetQuality();
        QuantizationVariance = estimator.GetVariance();
    }
}

// A density of 1 dot per inch is a placeholder, for which the EXIF resolution stands in.
void TJPEGImageExtra::ReadExif(TByteSpan body) {
    if (!Exif.ReadFromStream(TByteReader(body), TExifMode::JPEG))
        return;
    try {
        if (GetXDensity() == 1)
            SetXDensity(ExifDensity(Exif, "XResolution"));
        if (GetYDensity() == 1)
            SetYDensity(ExifDensity(Exif, "YResolution"));
    } catch (const EConvertError&) {
        SetXDensity(0);
        SetYDensity(0);
    }
}

void TJPEGImageExtra::SaveToStream(TStream& stream) {
    EnsureJPEGData();
    // Each goes in front of the one before.
    WriteIPTC();
    WriteICC();
    WriteExif();

    TByteReader in(Bytes());
    if (const std::optional<size_t> position = FindJFIFDensity(Bytes())) {
        TByteWriter density(TByteOrder::BigEndian);
        density.WriteByte(DotsPerInch);
        density.WriteWord(GetXDensity());
        density.WriteWord(GetYDensity());
        stream.Write(in.ReadBytes(*position));
        stream.Write(density.Bytes());
        in.Skip(JFIFDensitySize);
    }
    stream.Write(in.Rest());
    stream.SetPosition(0);
}

void TJPEGImageExtra::WriteIPTC() {
    if (!FileInfo.HasData)
        return;
    TApp14Segment segment;
    FileInfo.WriteToSegment(segment);
    // Loading takes the fields from any APP13 segment, whatever its header.
    ReplaceSegments(APP13Marker, {}, segment.Write());
}

void TJPEGImageExtra::WriteICC() {
    if (ICCEnabled && ICCProfile.HasProfile())
        ReplaceSegments(APP2Marker, ICCIdentifier, MakeICCSegments(ICCProfile.ProfileData));
}

void TJPEGImageExtra::WriteExif() {
    TByteWriter body;
    try {
        Exif.WriteToStream(body, TExifMode::JPEG);
    } catch (const Exception&) {
        return;
    }
    if (body.GetSize() != 0)
        ReplaceSegments(APP1Marker, ExifIdentifier, MakeMarkerSegment(APP1Marker, body.Bytes()));
}

void TJPEGImageExtra::ReplaceSegments(uint8_t marker, std::string_view identifier, TByteSpan segments) {
    if (Bytes().empty() || segments.empty())
        return;
    // The metadata are this picture's own, so the others keep the bytes as they are.
    if (SharedData.use_count() > 1)
        SharedData = std::make_shared<TJPEGExtraData>(*SharedData);
    SharedData->JPEGBytes.emplace(WithSegmentsReplaced(Bytes(), marker, identifier, segments));
}

} // namespace folvanex
