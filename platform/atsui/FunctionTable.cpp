/*
 * Resolves function names to addresses through a fixed table, with a set of hidden names checked
 * first. Hiding lasts for the whole process until HideFunction is called again with false, so a
 * test that hides a name must restore it.
 */
#include "platform/atsui/FunctionTable.h"

#include <cstring>
#include <set>
#include <string>

#include "platform/atsui/StyleStream.h"
#include "platform/atsui/TextLayouts.h"

namespace platform::atsui {

namespace {

std::set<std::string>& Hidden()
{
    static std::set<std::string> hidden;
    return hidden;
}

struct Entry {
    const char* name;
    void* function;
};

const Entry* Table()
{
    // The entry with the null name ends the scan in LookupFunction, so it must stay last. The
    // addresses lose their type here; a caller has to cast back to the function's real signature
    // before calling.
    static const Entry table[] = {
        {"ATSUBatchBreakLines", reinterpret_cast<void*>(&ATSUBatchBreakLines)},
        {"ATSUGetUnjustifiedBounds", reinterpret_cast<void*>(&ATSUGetUnjustifiedBounds)},
        {"CreateCGContextForPort", reinterpret_cast<void*>(&SetCurrentPort)},
        {"CGContextRelease", reinterpret_cast<void*>(&SetCurrentPort)},
        {"CGContextSetShouldAntialias", reinterpret_cast<void*>(&SetCurrentPort)},
        {"ClipCGContextToRegion", reinterpret_cast<void*>(&SetCurrentPort)},
        {"ATSUFlattenStyleRunsToStream", reinterpret_cast<void*>(&ATSUFlattenStyleRunsToStream)},
        {"ATSUUnflattenStyleRunsFromStream", reinterpret_cast<void*>(&ATSUUnflattenStyleRunsFromStream)},
        {nullptr, nullptr},
    };
    return table;
}

} // namespace

void* LookupFunction(const char* name)
{
    if (!name || Hidden().count(name)) return nullptr;
    for (const Entry* e = Table(); e->name; ++e)
        if (std::strcmp(e->name, name) == 0) return e->function;
    return nullptr;
}

void HideFunction(const char* name, bool hidden)
{
    if (!name) return;
    if (hidden)
        Hidden().insert(name);
    else
        Hidden().erase(name);
}

} // namespace platform::atsui
