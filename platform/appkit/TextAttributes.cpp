/*
 * Interns attribute names and implements the dictionary as a vector sorted by the interned names'
 * addresses. Set and Remove reach their place through Find's binary search and keep that order,
 * while Get walks the entries comparing identities. Equality relies on the shared order. The last
 * two functions convert between packed RGB and colour components from 0 to 1.
 */
#include "platform/appkit/TextAttributes.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_set>

namespace platform::appkit {

AttributeName::AttributeName(std::string_view name)
{
    // Set and lock are not freed, so names held by static objects stay valid at exit. A rehash
    // keeps element addresses, which lets the pointer serve as identity.
    static auto* names = new std::unordered_set<std::string>;
    static std::mutex* lock = new std::mutex;
    std::lock_guard<std::mutex> hold(*lock);
    name_ = &*names->emplace(name).first;
}

namespace {

auto Find(const std::vector<AttributeDictionary::Entry>& entries, const AttributeName& name)
{
    return std::lower_bound(entries.begin(), entries.end(), name,
                            [](const AttributeDictionary::Entry& e, const AttributeName& n) { return e.first.Before(n); });
}

} // namespace

const AttributeValue* AttributeDictionary::Get(const AttributeName& name) const
{
    for (const Entry& e : entries_)
        if (e.first == name) return &e.second;
    return nullptr;
}

bool AttributeDictionary::GetNumber(const AttributeName& name, double* out) const
{
    const AttributeValue* value = Get(name);
    if (!value) return false;
    // A bool reads as 1 or 0; for a missing or non-numeric value *out stays as it was.
    if (const bool* b = std::get_if<bool>(value)) *out = *b ? 1 : 0;
    else if (const int64_t* i = std::get_if<int64_t>(value)) *out = double(*i);
    else if (const double* d = std::get_if<double>(value)) *out = *d;
    else return false;
    return true;
}

void AttributeDictionary::Set(const AttributeName& name, AttributeValue value)
{
    // Find gives a const iterator; the distance from the start turns it into one that can modify.
    auto it = entries_.begin() + (Find(entries_, name) - entries_.cbegin());
    if (it != entries_.end() && it->first == name) it->second = std::move(value);
    else entries_.insert(it, Entry{name, std::move(value)});
}

void AttributeDictionary::Remove(const AttributeName& name)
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
        // The negated test also sends NaN to 0. Between the limits the value rounds: 0.5 gives
        // 127.5, hence 128.
        if (!(v > 0)) return 0u;
        if (v >= 1) return 255u;
        return unsigned(std::lround(v * 255.0));
    };
    return channel(color.red) << 16 | channel(color.green) << 8 | channel(color.blue);
}

} // namespace platform::appkit
