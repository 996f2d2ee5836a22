#include "imaging/gif/Blocks.h"
#include "imaging/gif/Extensions.h"

namespace folvanex {
namespace {

/// Identifies a class by the function that makes an extension of it.
using TExtensionClass = std::unique_ptr<TGIFExtension> (*)(TGIFSubImage&);

template <class Extension>
std::unique_ptr<TGIFExtension> CreateFor(TGIFSubImage& frame) {
    return std::make_unique<Extension>(frame);
}

template <class Key>
using TRegistration = std::pair<Key, TExtensionClass>;

constexpr TRegistration<uint8_t> ExtensionRegistry[] = {
    {TGIFTextExtension::Label, CreateFor<TGIFTextExtension>},
    {TGIFGraphicControlExtension::Label, CreateFor<TGIFGraphicControlExtension>},
    {TGIFCommentExtension::Label, CreateFor<TGIFCommentExtension>},
    {TGIFApplicationExtension::Label, CreateFor<TGIFApplicationExtension>},
};

constexpr TRegistration<std::string_view> AppExtensionRegistry[] = {
    {TGIFAppExtNSLoop::DefaultIdentifier, CreateFor<TGIFAppExtNSLoop>},
    {"ANIMEXTS1.0", CreateFor<TGIFAppExtNSLoop>},
};

template <class Key>
TExtensionClass LookUp(std::span<const TRegistration<Key>> registry, Key key, TExtensionClass otherwise) {
    const auto found = std::ranges::find(registry, key, &TRegistration<Key>::first);
    return found != registry.end() ? found->second : otherwise;
}

/// Refines the class of an application extension by the next sub-block, if that has the size of an identifier.
TExtensionClass ResolveClass(TByteReader& in, TExtensionClass known) {
    if (in.AtEnd())
        return nullptr;
    const size_t size = in.ReadByte();
    const std::string_view identifier = AsText(in.ReadUpTo(size));
    if (size == TGIFApplicationExtension::ShortIdentifierSize)
        return identifier.size() == size ? CreateFor<TGIFUnknownAppExtension> : nullptr;
    if (size == TGIFApplicationExtension::IdentifierSize && identifier.size() == size)
        return LookUp<std::string_view>(AppExtensionRegistry, identifier, CreateFor<TGIFUnknownAppExtension>);
    return known;
}

/// The class of an extension with a registered label, which stands after the introducer at which `in` stands; null
/// if the data end before that class is certain.
TExtensionClass FindExtensionClass(TByteReader in, uint8_t label) {
    in.Skip(2);
    TExtensionClass found = LookUp<uint8_t>(ExtensionRegistry, label, nullptr);
    if (label != TGIFApplicationExtension::Label)
        return found;
    // Each sub-block that names an application may refine the class further, until one leaves it as it is.
    while (found) {
        const TExtensionClass refined = ResolveClass(in, found);
        if (refined == found)
            break;
        found = refined;
    }
    return found;
}

bool IsRegistered(uint8_t label) {
    return LookUp<uint8_t>(ExtensionRegistry, label, nullptr) != nullptr;
}

} // namespace

void TGIFExtensionList::Read(TByteReader& in, TGIFSubImage& frame) {
    while (PeekPastZeros(in) == ExtensionIntroducer) {
        const std::optional<uint8_t> label = PeekByte(in.At(in.GetPosition() + 1));
        if (label && !IsRegistered(*label)) {
            // A decoder reads past an extension that it does not know.
            in.Skip(2);
            SkipSubBlocks(in);
            continue;
        }
        const TExtensionClass create = label ? FindExtensionClass(in, *label) : nullptr;
        if (!create)
            RaiseGIFError("Unknown extension type");
        std::unique_ptr<TGIFExtension> extension = create(frame);
        extension->Read(in);
        Add(std::move(extension));
    }
    if (const auto next = PeekByte(in); next && next != ImageSeparator && next != TrailerByte)
        Warning(InvalidIntroducerMessage);
}

} // namespace folvanex
