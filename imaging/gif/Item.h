#pragma once

#include "platform/ByteReader.h"
#include "platform/Persistent.h"
#include "platform/Stream.h"

#include <memory>

namespace folvanex {

class TGIFImage;

class GIFException : public EInvalidGraphic {
public:
    using EInvalidGraphic::EInvalidGraphic;
};

[[noreturn]] void RaiseGIFError(const char* message);

enum TGIFRevision : uint8_t { grNone, gr87a, gr89a };

/// Something that belongs to an image, which must outlive it.
class TGIFComponent : public TPersistent {
public:
    explicit TGIFComponent(TGIFImage& image) : Image(image) {}
    TGIFComponent(const TGIFComponent&) = delete;
    TGIFComponent& operator=(const TGIFComponent&) = delete;

    /// Passes an oddity on to the image's warning handler.
    void Warning(std::string_view message) const;

    TGIFImage& Image;
};

/// A block of a GIF file.
class TGIFItem : public TGIFComponent {
public:
    using TGIFComponent::TGIFComponent;

    /// The lowest revision of the format that has this block.
    virtual TGIFRevision Version() const { return gr87a; }

    virtual void Read(TByteReader& in) = 0;
    virtual void SaveToStream(TStream& stream) = 0;
    /// Leaves the stream behind the block, or after a failure where it was.
    void LoadFromStream(TStream& stream);
    void LoadFromFile(std::u16string_view name);
    void SaveToFile(std::u16string_view name);
};

/// Owns blocks, in the order of the file.
template <class Item>
class TGIFList : public TGIFComponent {
public:
    using TGIFComponent::TGIFComponent;

    int Count() const { return static_cast<int>(Items.size()); }
    Item& operator[](int index) const { return *Items.at(index); }
    auto begin() const { return Items.cbegin(); }
    auto end() const { return Items.cend(); }

    /// Returns the item's index.
    int Add(std::unique_ptr<Item> item) {
        Items.push_back(std::move(item));
        return Count() - 1;
    }

    /// Hands the item over; null if it is not in the list.
    std::unique_ptr<Item> Remove(const Item& item) {
        const auto found = std::ranges::find(Items, &item, &std::unique_ptr<Item>::get);
        if (found == Items.end())
            return nullptr;
        std::unique_ptr<Item> removed = std::move(*found);
        Items.erase(found);
        return removed;
    }

    void Delete(int index) { Remove((*this)[index]); }
    void Clear() { Items.clear(); }

    template <class Condition>
    void DeleteIf(Condition condition) {
        std::erase_if(Items, [&](const std::unique_ptr<Item>& item) { return condition(*item); });
    }

    virtual void SaveToStream(TStream& stream) {
        for (const auto& item : Items)
            item->SaveToStream(stream);
    }

private:
    std::vector<std::unique_ptr<Item>> Items;
};

} // namespace folvanex
