/*
 * Keeps a process-wide list of component factories and opens instances from it. Registration order
 * matters, since opening takes the first match; the list is not locked.
 */
#include "platform/carbon/Components.h"

#include <algorithm>
#include <vector>

namespace platform::carbon {
namespace {

struct Registration {
    OSType type;
    OSType subType;
    ComponentFactory factory;
};

std::vector<Registration>& Registry()
{
    static std::vector<Registration> registry;
    return registry;
}

} // namespace

void RegisterComponent(OSType type, OSType subType, ComponentFactory factory)
{
    // Removing first keeps one entry per type and subtype, but moves a replaced one to the end. An
    // empty factory therefore just unregisters.
    UnregisterComponent(type, subType);
    if (factory) Registry().push_back({type, subType, std::move(factory)});
}

void UnregisterComponent(OSType type, OSType subType)
{
    std::vector<Registration>& registry = Registry();
    registry.erase(std::remove_if(registry.begin(), registry.end(),
                                  [&](const Registration& r) { return r.type == type && r.subType == subType; }),
                   registry.end());
}

long CountComponents(OSType type, OSType subType)
{
    return long(std::count_if(Registry().begin(), Registry().end(), [&](const Registration& r) {
        return r.type == type && (subType == kAnyComponentSubType || r.subType == subType);
    }));
}

// The wildcard applies to the subtype asked for, not the registered one. Ownership of the instance
// passes to the caller, who ends it with CloseComponent.
ComponentInstance OpenDefaultComponent(OSType type, OSType subType)
{
    for (const Registration& r : Registry())
        if (r.type == type && (subType == kAnyComponentSubType || r.subType == subType))
            return r.factory().release();
    return nullptr;
}

int16_t CloseComponent(ComponentInstance instance)
{
    delete instance;
    return 0;
}

} // namespace platform::carbon
