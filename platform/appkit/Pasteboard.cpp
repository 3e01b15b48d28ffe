/*
 * Keeps named in-memory stores of typed data: an ordered list of type names beside a map from type
 * to value. A writer calls declareTypes, which empties the store and raises the change count, then
 * sets the values; the setters leave the count alone. A type that is declared but not yet set is
 * found by HasType, while reading it gives nothing.
 */
#include "platform/appkit/Pasteboard.h"

#include <algorithm>

namespace platform::appkit {

Pasteboard* Pasteboard::pasteboardWithName(const std::string& name)
{
    // The map is allocated once and not deleted, so it outlasts static destruction. It holds the
    // references; callers get a plain pointer.
    static auto* named = new std::map<std::string, objc::Ref<Pasteboard>>;
    auto& slot = (*named)[name];
    if (!slot) slot = objc::Ref<Pasteboard>::Adopt(new Pasteboard);
    return slot.get();
}

long Pasteboard::declareTypes(const std::vector<std::string>& types)
{
    types_.clear();
    items_.clear();
    ++changeCount_;
    return addTypes(types);
}

long Pasteboard::addTypes(const std::vector<std::string>& types)
{
    for (const std::string& type : types)
        if (!HasType(type)) types_.push_back(type);
    return changeCount_;
}

bool Pasteboard::HasType(const std::string& type) const
{
    return std::find(types_.begin(), types_.end(), type) != types_.end();
}

std::optional<std::string> Pasteboard::availableTypeFromArray(const std::vector<std::string>& types) const
{
    // The caller's order decides, not the order of declaration: with A, B declared, asking for B,
    // A answers B.
    for (const std::string& type : types)
        if (HasType(type)) return type;
    return std::nullopt;
}

bool Pasteboard::setData(const std::string& bytes, const std::string& type)
{
    addTypes({type});
    // The whole item is replaced, so a list set earlier goes. Exactly one of bytes and list stays
    // set, which dataForType relies on.
    items_[type] = Item{bytes, std::nullopt};
    return true;
}

bool Pasteboard::setString(const std::string& text, const std::string& type) { return setData(text, type); }

bool Pasteboard::setPropertyList(const std::vector<std::string>& list, const std::string& type)
{
    addTypes({type});
    items_[type] = Item{std::nullopt, list};
    return true;
}

std::optional<std::string> Pasteboard::dataForType(const std::string& type) const
{
    auto found = items_.find(type);
    if (found == items_.end()) return std::nullopt;
    if (found->second.bytes) return found->second.bytes;
    std::string joined;  // a property list as its lines
    // The last entry ends with a newline too: "a" and "b" read as "a\nb\n".
    for (const std::string& entry : *found->second.list) joined += entry + "\n";
    return joined;
}

const std::string* Pasteboard::BytesForType(const std::string& type) const
{
    auto found = items_.find(type);
    return found != items_.end() && found->second.bytes ? &*found->second.bytes : nullptr;
}

std::optional<std::string> Pasteboard::stringForType(const std::string& type) const
{
    auto found = items_.find(type);
    if (found == items_.end() || !found->second.bytes) return std::nullopt;
    return found->second.bytes;
}

std::optional<std::vector<std::string>> Pasteboard::propertyListForType(const std::string& type) const
{
    auto found = items_.find(type);
    if (found == items_.end() || !found->second.list) return std::nullopt;
    return found->second.list;
}

OX_OBJC_DEFINE_CLASS(Pasteboard, "NSPasteboard");
OX_OBJC_METHOD(Pasteboard, "changeCount", &Pasteboard::changeCount);

} // namespace platform::appkit
