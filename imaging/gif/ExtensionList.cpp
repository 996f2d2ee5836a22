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

/// The class of the extension at whose introducer `in` stands, or null.
TExtensionClass FindExtensionClass(TByteReader in) {
    in.Skip(1);
    const uint8_t label = ReadByte(in);
    TExtensionClass found = LookUp<uint8_t>(ExtensionRegistry, label, nullptr);
    if (label != TGIFApplicationExtension::Label)
        return found;
    for (TExtensionClass known = nullptr; found && found != known;) {
        known = found;
        found = ResolveClass(in, known);
    }
    return found;
}

} // namespace

void TGIFExtensionList::Read(TByteReader& in, TGIFSubImage& frame) {
    while (PeekByte(in) == ExtensionIntroducer) {
        const TExtensionClass create = FindExtensionClass(in);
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
