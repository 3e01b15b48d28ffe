// Text attributes ("NSDictionary" of attributes): a small map from attribute
// names to values, kept sorted by name. Attributed strings share one
// dictionary between all the characters of a run and never change it in
// place, so a dictionary is handed around as a shared, immutable value.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/quartz/Color.h"

namespace platform::text {
class Font;
}

namespace platform::appkit {

// The alignment of a paragraph style ("NSTextAlignment").
enum class TextAlignment { Natural, Left, Center, Right, Justified };

// An attribute's name, kept once for the process: names compare by identity,
// so reading an attribute costs a few pointer comparisons.
class AttributeName {
public:
    AttributeName(std::string_view name);
    AttributeName(const char* name) : AttributeName(std::string_view(name)) {}
    AttributeName(const std::string& name) : AttributeName(std::string_view(name)) {}
    std::string_view View() const { return *name_; }
    bool operator==(const AttributeName& other) const { return name_ == other.name_; }
    bool Before(const AttributeName& other) const { return name_ < other.name_; }

private:
    const std::string* name_;
};

// The attribute names AppKit defines.
inline const AttributeName NSFontAttributeName{"NSFont"};
inline const AttributeName NSUnderlineStyleAttributeName{"NSUnderline"};
inline const AttributeName NSForegroundColorAttributeName{"NSColor"};
inline const AttributeName NSParagraphStyleAttributeName{"NSParagraphStyle"};

// A value: a number (bool, integer or double, as NSNumber holds them), a
// string, a font, a colour or a paragraph style (its alignment).
using AttributeValue = std::variant<bool, int64_t, double, std::string, const text::Font*, quartz::Color, TextAlignment>;

class AttributeDictionary {
public:
    using Entry = std::pair<AttributeName, AttributeValue>;

    const AttributeValue* Get(const AttributeName& name) const;
    template <class T>
    const T* GetAs(const AttributeName& name) const
    {
        const AttributeValue* value = Get(name);
        return value ? std::get_if<T>(value) : nullptr;
    }
    // A number of any of the three kinds, as a double; nil when absent or not a number.
    bool GetNumber(const AttributeName& name, double* out) const;

    void Set(const AttributeName& name, AttributeValue value);
    void Remove(const AttributeName& name);
    // Every entry of the other, replacing those of the same names.
    void AddEntries(const AttributeDictionary& other);

    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    const std::vector<Entry>& Entries() const { return entries_; }
    bool operator==(const AttributeDictionary& other) const;

private:
    std::vector<Entry> entries_;  // in the order of the names' identities
};

using AttributesRef = std::shared_ptr<const AttributeDictionary>;

// The one empty dictionary.
const AttributesRef& EmptyAttributes();

// Whether two shared dictionaries hold the same entries (the same one quickly).
inline bool SameAttributes(const AttributesRef& a, const AttributesRef& b) { return a == b || *a == *b; }

// Colours between 0x00RRGGBB and AppKit's ("colorWithOXColor:", "oxColor").
quartz::Color ColorWithOXColor(uint32_t rgb);
uint32_t OXColorOf(const quartz::Color& color);

} // namespace platform::appkit
