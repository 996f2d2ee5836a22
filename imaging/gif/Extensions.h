#pragma once

#include "imaging/gif/Item.h"
#include "platform/ByteWriter.h"

#include <array>
#include <string>

namespace folvanex {

class TGIFSubImage;

/// An extension block. It belongs to the frame that follows it in the file, which must outlive it.
class TGIFExtension : public TGIFItem {
public:
    explicit TGIFExtension(TGIFSubImage& frame);

    virtual uint8_t ExtensionLabel() const = 0;
    TGIFRevision Version() const override { return gr89a; }
    void Read(TByteReader& in) final;
    void SaveToStream(TStream& stream) final;

    TGIFSubImage& Frame;

private:
    // What follows the label.
    virtual void ReadBody(TByteReader& in) = 0;
    virtual void WriteBody(TByteWriter& out) const = 0;
};

/// What becomes of a frame before the next one is shown. The values 4 to 7 have no meaning.
enum class TGIFDisposal : uint8_t { Unspecified, Leave, RestoreBackground, RestorePrevious };

/// GIF89a, section 23. The first one made for a frame becomes its ControlExtension.
class TGIFGraphicControlExtension : public TGIFExtension {
public:
    static constexpr uint8_t Label = 0xF9;

    struct TControlBlock {
        uint8_t BlockSize = 4;
        uint8_t Packed = 0;
        uint16_t Delay = 0;
        uint8_t TransparentIndex = 0;
        uint8_t Terminator = 0;
    };

    explicit TGIFGraphicControlExtension(TGIFSubImage& frame);
    ~TGIFGraphicControlExtension() override;

    std::string_view ClassName() const override { return "TGIFGraphicControlExtension"; }
    uint8_t ExtensionLabel() const override { return Label; }

    bool GetTransparent() const;
    /// Also sets the frame's HasTransparency.
    void SetTransparent(bool transparent);
    uint8_t GetTransparentIndex() const { return ControlBlock.TransparentIndex; }
    /// An index outside the frame's colour table gives a warning and becomes 0.
    void SetTransparentIndex(uint8_t index);
    // In hundredths of a second.
    uint16_t GetDelay() const { return ControlBlock.Delay; }
    void SetDelay(uint16_t delay) { ControlBlock.Delay = delay; }
    bool GetUserInput() const;
    TGIFDisposal GetDisposal() const;
    void SetDisposal(TGIFDisposal disposal);

    /// Written as it stands. Reading leaves the block 4 bytes long, whatever size the file gave it.
    TControlBlock ControlBlock;

private:
    void ReadBody(TByteReader& in) override;
    void WriteBody(TByteWriter& out) const override;
};

/// GIF89a, section 25. The text is kept, but never shown.
class TGIFTextExtension : public TGIFExtension {
public:
    static constexpr uint8_t Label = 0x01;

    struct TTextBlock {
        uint8_t BlockSize = 12;
        uint16_t Left = 0;
        uint16_t Top = 0;
        uint16_t Width = 0;
        uint16_t Height = 0;
        uint8_t CellWidth = 0;
        uint8_t CellHeight = 0;
        uint8_t ForegroundIndex = 0;
        uint8_t BackgroundIndex = 0;
    };

    using TGIFExtension::TGIFExtension;

    std::string_view ClassName() const override { return "TGIFTextExtension"; }
    uint8_t ExtensionLabel() const override { return Label; }

    TTextBlock TextBlock;
    std::vector<std::string> Lines;

private:
    void ReadBody(TByteReader& in) override;
    void WriteBody(TByteWriter& out) const override;
};

class TGIFCommentExtension : public TGIFExtension {
public:
    static constexpr uint8_t Label = 0xFE;

    using TGIFExtension::TGIFExtension;

    std::string_view ClassName() const override { return "TGIFCommentExtension"; }
    uint8_t ExtensionLabel() const override { return Label; }

    std::vector<std::string> Lines;

private:
    void ReadBody(TByteReader& in) override;
    void WriteBody(TByteWriter& out) const override;
};

/// GIF89a, section 26. This class itself stands for a block whose identifier has a wrong size, and refuses its data.
class TGIFApplicationExtension : public TGIFExtension {
public:
    static constexpr uint8_t Label = 0xFF;
    static constexpr size_t IdentifierSize = 11;
    /// Some writers leave out the last byte.
    static constexpr size_t ShortIdentifierSize = 10;

    using TGIFExtension::TGIFExtension;

    std::string_view ClassName() const override { return "TGIFApplicationExtension"; }
    uint8_t ExtensionLabel() const override { return Label; }

    /// The application's name and its authentication code.
    std::array<uint8_t, IdentifierSize> Identifier{};

private:
    void ReadBody(TByteReader& in) final;
    void WriteBody(TByteWriter& out) const final;
    virtual void ReadAppData(TByteReader& in);
    /// The sub-blocks, without their terminator.
    virtual void WriteAppData(TByteWriter&) const {}
};

/// The data of one sub-block.
using TGIFBlock = TBytes;

class TGIFUnknownAppExtension : public TGIFApplicationExtension {
public:
    using TGIFApplicationExtension::TGIFApplicationExtension;

    std::string_view ClassName() const override { return "TGIFUnknownAppExtension"; }

    std::vector<TGIFBlock> DataBlocks;

private:
    void ReadAppData(TByteReader& in) override;
    void WriteAppData(TByteWriter& out) const override;
};

/// Makes an animation repeat from its frame on.
class TGIFAppExtNSLoop : public TGIFApplicationExtension {
public:
    static constexpr std::string_view DefaultIdentifier = "NETSCAPE2.0";

    explicit TGIFAppExtNSLoop(TGIFSubImage& frame);

    std::string_view ClassName() const override { return "TGIFAppExtNSLoop"; }

    /// 0 is without end.
    uint16_t LoopCount = 0;
    uint32_t BufferSize = 0;

private:
    void ReadAppData(TByteReader& in) override;
    void WriteAppData(TByteWriter& out) const override;
};

class TGIFExtensionList : public TGIFList<TGIFExtension> {
public:
    using TGIFList::TGIFList;

    std::string_view ClassName() const override { return "TGIFExtensionList"; }

    /// Appends the extensions that come next, as extensions of `frame`.
    void Read(TByteReader& in, TGIFSubImage& frame);

    template <class Extension>
    std::vector<Extension*> OfClass() const {
        std::vector<Extension*> found;
        for (const auto& extension : *this) {
            if (auto* match = dynamic_cast<Extension*>(extension.get()))
                found.push_back(match);
        }
        return found;
    }
};

} // namespace folvanex
