#include "platform/objc/Selector.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>

namespace platform::objc {

struct Selector {
    std::string name;
    unsigned arguments;
};

namespace {

// Keys view the names owned by the selectors themselves, which never move.
std::unordered_map<std::string_view, std::unique_ptr<Selector>>& Table()
{
    static std::unordered_map<std::string_view, std::unique_ptr<Selector>> table;
    return table;
}

} // namespace

SEL SelectorFromString(std::string_view name)
{
    if (name.empty()) return nullptr;
    auto& table = Table();
    if (auto it = table.find(name); it != table.end()) return it->second.get();
    auto selector = std::make_unique<Selector>();
    selector->name.assign(name);
    selector->arguments = static_cast<unsigned>(std::count(name.begin(), name.end(), ':'));
    SEL result = selector.get();
    table.emplace(std::string_view(selector->name), std::move(selector));
    return result;
}

const char* SelectorName(SEL selector) { return selector ? selector->name.c_str() : ""; }

unsigned SelectorArgumentCount(SEL selector) { return selector ? selector->arguments : 0; }

} // namespace platform::objc
