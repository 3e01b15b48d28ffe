/*
 * Looks up toolbar and image functions by name in a fixed table, minus a changeable set of
 * withheld names. CarbonFunctionNamed consults the set first, so withholding leaves the table
 * untouched and can be undone. Both containers are built on first use and last for the process;
 * changes to the set are not locked.
 */
#include "platform/carbon/CarbonFunctions.h"

#include <set>
#include <unordered_map>

#include "platform/carbon/HIToolbar.h"

namespace platform::carbon {

namespace {

template <class F>
void* Address(F* function)
{
    // The pointer loses its type here, so whoever looks it up must cast it back to the function's
    // exact type before calling.
    return reinterpret_cast<void*>(function);
}

const std::unordered_map<std::string, void*>& Table()
{
    // Names match exactly, including case. A new function needs its own row here to be found.
    static const std::unordered_map<std::string, void*> table = {
        {"CGImageRelease", Address(&CGImageRelease)},
        {"HIToolbarCreate", Address(&HIToolbarCreate)},
        {"HIToolbarAppendItem", Address(&HIToolbarAppendItem)},
        {"HIToolbarInsertItemAtIndex", Address(&HIToolbarInsertItemAtIndex)},
        {"HIToolbarRemoveItemAtIndex", Address(&HIToolbarRemoveItemAtIndex)},
        {"HIToolbarCopyItems", Address(&HIToolbarCopyItems)},
        {"HIToolbarCreateItemWithIdentifier", Address(&HIToolbarCreateItemWithIdentifier)},
        {"HIToolbarItemChangeAttributes", Address(&HIToolbarItemChangeAttributes)},
        {"HIToolbarItemGetAttributes", Address(&HIToolbarItemGetAttributes)},
        {"HIToolbarItemCreate", Address(&HIToolbarItemCreate)},
        {"HIToolbarItemGetToolbar", Address(&HIToolbarItemGetToolbar)},
        {"HIToolbarItemGetCommandID", Address(&HIToolbarItemGetCommandID)},
        {"HIToolbarItemSetCommandID", Address(&HIToolbarItemSetCommandID)},
        {"HIToolbarItemSetEnabled", Address(&HIToolbarItemSetEnabled)},
        {"HIToolbarItemSetHelpText", Address(&HIToolbarItemSetHelpText)},
        {"HIToolbarItemSetImage", Address(&HIToolbarItemSetImage)},
        {"HIToolbarItemSetLabel", Address(&HIToolbarItemSetLabel)},
        {"GetWindowToolbar", Address(&GetWindowToolbar)},
        {"SetWindowToolbar", Address(&SetWindowToolbar)},
        {"ShowHideWindowToolbar", Address(&ShowHideWindowToolbar)},
    };
    return table;
}

std::set<std::string>& Withheld()
{
    static std::set<std::string> names;
    return names;
}

} // namespace

bool IsCarbonFrameworkName(const std::string& framework)
{
    const std::string name = "Carbon.framework";
    if (framework == name || framework == "Carbon") return true;
    // The size test keeps the index of the preceding character in range. That character must be a
    // slash: "/Library/Frameworks/Carbon.framework" matches, "NotCarbon.framework" does not, and
    // neither does a path with a trailing slash.
    return framework.size() > name.size() && framework.compare(framework.size() - name.size(), name.size(), name) == 0 &&
           framework[framework.size() - name.size() - 1] == '/';
}

void* CarbonFunctionNamed(const std::string& name)
{
    if (Withheld().count(name)) return nullptr;
    auto found = Table().find(name);
    return found == Table().end() ? nullptr : found->second;
}

// Affects later lookups only; a pointer already handed out still works. Withholding a name twice
// needs only one call to restore it.
void WithholdCarbonFunction(const std::string& name, bool withheld)
{
    if (withheld)
        Withheld().insert(name);
    else
        Withheld().erase(name);
}

} // namespace platform::carbon
