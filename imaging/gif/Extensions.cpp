/*
 * Reads and writes the extension blocks of a GIF. The base class handles the introducer and label,
 * then hands over to ReadBody or WriteBody of the concrete class. Application extensions split
 * once more, into an identifier and the sub-blocks that ReadAppData and WriteAppData handle. A
 * block is assembled in memory and reaches the stream in one write. Graphic control extensions
 * also update the transparency state of their frame, so the frame must exist for as long as they
 * do.
 */
#include "imaging/gif/Extensions.h"

#include "imaging/gif/Blocks.h"
#include "imaging/gif/Frame.h"

namespace folvanex {
namespace {

constexpr int TransparencyFlag = 0x01;
constexpr int UserInputFlag = 0x02;
constexpr int DisposalBits = 0x1C;
constexpr int DisposalShift = 2;

constexpr int LoopCountField = 1;
constexpr int BufferSizeField = 2;

[[noreturn]] void RefuseBlockSize() {
    RaiseGIFError("Unsupported Application Extension block size");
}

// Bits outside the mask are kept in `packed` and ignored in `bits`, so neighbouring fields cannot
// disturb each other. With packed 0x09, setting disposal Leave passes 1 << 2 = 4: 0x09 without
// 0x1C is 0x01, and the result is 0x05.
void SetBits(uint8_t& packed, int mask, int bits) {
    packed = static_cast<uint8_t>((packed & ~mask) | (bits & mask));
}

/// Takes a field of `size` bytes out of a sub-block of which `left` bytes remain.
TByteReader ReadLoopField(TByteReader& in, size_t& left, size_t size) {
    // The check must come before the subtraction, because `left` is unsigned and would wrap round
    // to a huge number.
    if (left < size)
        RaiseGIFError(InvalidDataMessage);
    left -= size;
    return TByteReader(ReadCheck(in, size));
}

} // namespace

TGIFExtension::TGIFExtension(TGIFSubImage& frame) : TGIFItem(frame.Image), Frame(frame) {}

void TGIFExtension::Read(TByteReader& in) {
    const TByteSpan start = ReadCheck(in, 2);
    if (start[0] != ExtensionIntroducer)
        RaiseGIFError(InvalidIntroducerMessage);
    if (start[1] != ExtensionLabel())
        RaiseGIFError("Internal error: Extension Instance does not match Extension Label");
    ReadBody(in);
}

void TGIFExtension::SaveToStream(TStream& stream) {
    TByteWriter out;
    out.WriteByte(ExtensionIntroducer);
    out.WriteByte(ExtensionLabel());
    WriteBody(out);
    stream.Write(out.Bytes());
}

TGIFGraphicControlExtension::TGIFGraphicControlExtension(TGIFSubImage& frame) : TGIFExtension(frame) {
    // A second control extension on the same frame does not replace the first. The pointer owns
    // nothing; the destructor takes it back.
    if (!Frame.ControlExtension)
        Frame.ControlExtension = this;
}

TGIFGraphicControlExtension::~TGIFGraphicControlExtension() {
    if (GetTransparent())
        Frame.HasTransparency = false;
    if (Frame.ControlExtension == this)
        Frame.ControlExtension = nullptr;
}

bool TGIFGraphicControlExtension::GetTransparent() const {
    return ControlBlock.Packed & TransparencyFlag;
}

void TGIFGraphicControlExtension::SetTransparent(bool transparent) {
    // `true` converts to 1, which is the very bit of TransparencyFlag, so no shift is needed.
    SetBits(ControlBlock.Packed, TransparencyFlag, transparent);
    Frame.HasTransparency = transparent;
    Frame.FreeMask();
}

void TGIFGraphicControlExtension::SetTransparentIndex(uint8_t index) {
    // Without any colours there is nothing to check against, and the index is taken as it is. With
    // 4 colours, 3 is accepted, while 4 gives the warning and becomes 0.
    const int colors = Frame.ActiveColors().Count();
    if (colors > 0 && index >= colors) {
        Warning(InvalidColorIndexMessage);
        index = 0;
    }
    ControlBlock.TransparentIndex = index;
    Frame.FreeMask();
}

bool TGIFGraphicControlExtension::GetUserInput() const {
    return ControlBlock.Packed & UserInputFlag;
}

TGIFDisposal TGIFGraphicControlExtension::GetDisposal() const {
    // Packed 0x09 gives 0x09 & 0x1C = 8, and 8 >> 2 = 2, which is RestoreBackground.
    return static_cast<TGIFDisposal>((ControlBlock.Packed & DisposalBits) >> DisposalShift);
}

void TGIFGraphicControlExtension::SetDisposal(TGIFDisposal disposal) {
    SetBits(ControlBlock.Packed, DisposalBits, static_cast<int>(disposal) << DisposalShift);
}

void TGIFGraphicControlExtension::ReadBody(TByteReader& in) {
    // Some writers give the block another size. Its size byte still tells where the terminator is, and the fields
    // are its first 4 bytes.
    constexpr size_t fieldsSize = 4;
    const uint8_t size = ReadByte(in);
    TByteReader fields(in.ReadUpTo(size));
    // A size of 0 is already the terminator. Skipping sub-blocks after it would run into the next
    // block.
    if (size != 0)
        SkipSubBlocks(in);
    if (fields.GetSize() < fieldsSize)
        return Warning(PrematureEndMessage);
    // Braced initializers are evaluated from left to right, so the reads follow the order of the
    // file. BlockSize and Terminator are not named and return to their defaults, 4 and 0.
    ControlBlock = {.Packed = fields.ReadByte(), .Delay = fields.ReadWord(), .TransparentIndex = fields.ReadByte()};
    if (GetTransparent())
        Frame.HasTransparency = true;
}

void TGIFGraphicControlExtension::WriteBody(TByteWriter& out) const {
    out.WriteByte(ControlBlock.BlockSize);
    out.WriteByte(ControlBlock.Packed);
    out.WriteWord(ControlBlock.Delay);
    out.WriteByte(ControlBlock.TransparentIndex);
    out.WriteByte(ControlBlock.Terminator);
}

void TGIFTextExtension::ReadBody(TByteReader& in) {
    // 13 bytes are the size byte, four 16-bit words and four single bytes. The text sub-blocks
    // start right behind them.
    TByteReader fields(ReadCheck(in, 13));
    TextBlock.BlockSize = fields.ReadByte();
    for (uint16_t* field : {&TextBlock.Left, &TextBlock.Top, &TextBlock.Width, &TextBlock.Height})
        *field = fields.ReadWord();
    for (uint8_t* field :
         {&TextBlock.CellWidth, &TextBlock.CellHeight, &TextBlock.ForegroundIndex, &TextBlock.BackgroundIndex})
        *field = fields.ReadByte();
    Lines = ReadStrings(in);
}

void TGIFTextExtension::WriteBody(TByteWriter& out) const {
    out.WriteByte(TextBlock.BlockSize);
    for (const uint16_t field : {TextBlock.Left, TextBlock.Top, TextBlock.Width, TextBlock.Height})
        out.WriteWord(field);
    for (const uint8_t field :
         {TextBlock.CellWidth, TextBlock.CellHeight, TextBlock.ForegroundIndex, TextBlock.BackgroundIndex})
        out.WriteByte(field);
    WriteStrings(out, Lines);
}

void TGIFCommentExtension::ReadBody(TByteReader& in) {
    Lines = ReadStrings(in);
}

void TGIFCommentExtension::WriteBody(TByteWriter& out) const {
    WriteStrings(out, Lines);
}

void TGIFApplicationExtension::ReadBody(TByteReader& in) {
    const size_t size = ReadByte(in);
    if (size < ShortIdentifierSize)
        RefuseBlockSize();
    // A size of 10 fills all but the last byte of the identifier, 11 fills it, and from 12 on the
    // surplus is skipped so that the reader stands at the first data sub-block.
    const size_t kept = std::min(size, IdentifierSize);
    // Without this reset a 10-byte identifier would keep the old last byte, such as the one a
    // TGIFAppExtNSLoop is constructed with.
    Identifier = {};
    std::ranges::copy(ReadCheck(in, kept), Identifier.begin());
    in.ReadUpTo(size - kept);
    ReadAppData(in);
}

void TGIFApplicationExtension::WriteBody(TByteWriter& out) const {
    WriteSubBlocks(out, Identifier);
    WriteAppData(out);
    out.WriteByte(0);
}

void TGIFApplicationExtension::ReadAppData(TByteReader&) {
    RefuseBlockSize();
}

void TGIFUnknownAppExtension::ReadAppData(TByteReader& in) {
    DataBlocks.clear();
    // An empty sub-block is the terminator. The others are stored one by one, so that writing
    // keeps their boundaries.
    for (TByteSpan block = ReadSubBlock(in); !block.empty(); block = ReadSubBlock(in))
        DataBlocks.push_back(ToBytes(block));
}

void TGIFUnknownAppExtension::WriteAppData(TByteWriter& out) const {
    for (const TGIFBlock& block : DataBlocks)
        WriteSubBlocks(out, block);
}

TGIFAppExtNSLoop::TGIFAppExtNSLoop(TGIFSubImage& frame) : TGIFApplicationExtension(frame) {
    std::ranges::copy(AsBytes(DefaultIdentifier), Identifier.begin());
}

void TGIFAppExtNSLoop::ReadAppData(TByteReader& in) {
    for (size_t size = ReadByte(in); size != 0; size = ReadByte(in)) {
        const int field = ReadByte(in) & 7;
        // The size counts the field number too. For the bytes 3, 1, 5, 0 the size is 3, the field
        // is 1 and 2 bytes are left, which make LoopCount 5. Fields with other numbers are skipped
        // whole by the ReadUpTo below.
        size_t left = size - 1;
        if (field == LoopCountField)
            LoopCount = ReadLoopField(in, left, sizeof LoopCount).ReadWord();
        else if (field == BufferSizeField)
            BufferSize = ReadLoopField(in, left, sizeof BufferSize).ReadLongWord();
        in.ReadUpTo(left);
    }
}

void TGIFAppExtNSLoop::WriteAppData(TByteWriter& out) const {
    out.WriteByte(1 + sizeof LoopCount);
    out.WriteByte(LoopCountField);
    out.WriteWord(LoopCount);
    // A buffer size of 0 counts as not given, and its sub-block is left out.
    if (BufferSize == 0)
        return;
    out.WriteByte(1 + sizeof BufferSize);
    out.WriteByte(BufferSizeField);
    out.WriteLongWord(BufferSize);
}

} // namespace folvanex
