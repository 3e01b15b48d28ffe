#include "platform/appkit/TextAttributes.h"

#include <algorithm>
#include <cmath>

namespace platform::appkit {

namespace {

auto Find(const std::vector<AttributeDictionary::Entry>& entries, std::string_view name)
{
    return std::lower_bound(entries.begin(), entries.end(), name,
                            [](const AttributeDictionary::Entry& e, std::string_view n) { return e.first < n; });
}

} // namespace

const AttributeValue* AttributeDictionary::Get(std::string_view name) const
{
    auto it = Find(entries_, name);
    return it != entries_.end() && it->first == name ? &it->second : nullptr;
}

bool AttributeDictionary::GetNumber(std::string_view name, double* out) const
{
    const AttributeValue* value = Get(name);
    if (!value) return false;
    if (const bool* b = std::get_if<bool>(value)) *out = *b ? 1 : 0;
    else if (const int64_t* i = std::get_if<int64_t>(value)) *out = double(*i);
    else if (const double* d = std::get_if<double>(value)) *out = *d;
    else return false;
    return true;
}

void AttributeDictionary::Set(std::string_view name, AttributeValue value)
{
    auto it = entries_.begin() + (Find(entries_, name) - entries_.cbegin());
    if (it != entries_.end() && it->first == name) it->second = std::move(value);
    else entries_.insert(it, Entry{std::string(name), std::move(value)});
}

void AttributeDictionary::Remove(std::string_view name)
{
    auto it = entries_.begin() + (Find(entries_, name) - entries_.cbegin());
    if (it != entries_.end() && it->first == name) entries_.erase(it);
}

void AttributeDictionary::AddEntries(const AttributeDictionary& other)
{
    for (const Entry& e : other.entries_) Set(e.first, e.second);
}

bool AttributeDictionary::operator==(const AttributeDictionary& other) const
{
    if (entries_.size() != other.entries_.size()) return false;
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i] != other.entries_[i]) return false;
    return true;
}

const AttributesRef& EmptyAttributes()
{
    static const AttributesRef* empty = new AttributesRef(std::make_shared<const AttributeDictionary>());
    return *empty;
}

quartz::Color ColorWithOXColor(uint32_t rgb)
{
    return {double(rgb >> 16 & 0xFF) / 255.0, double(rgb >> 8 & 0xFF) / 255.0, double(rgb & 0xFF) / 255.0, 1};
}

uint32_t OXColorOf(const quartz::Color& color)
{
    auto channel = [](double v) {
        if (!(v > 0)) return 0u;
        if (v >= 1) return 255u;
        return unsigned(std::lround(v * 255.0));
    };
    return channel(color.red) << 16 | channel(color.green) << 8 | channel(color.blue);
}

} // namespace platform::appkit
