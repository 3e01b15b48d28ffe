// Stand-in for the Component Manager: implementations registered by type
// and subtype, and instances opened from them. This platform registers
// none of its own; a component exists only once some code registers it.
#pragma once

#include <functional>
#include <memory>

#include "platform/carbon/ResourceFile.h"

namespace platform::carbon {

// What an open component instance is; interfaces such as the scripting
// components derive from it.
class ComponentImplementation {
public:
    virtual ~ComponentImplementation() = default;
};
using ComponentInstance = ComponentImplementation*;
using ComponentFactory = std::function<std::unique_ptr<ComponentImplementation>()>;

constexpr OSType kAnyComponentSubType = 0;

// Registers an implementation (replacing one of the same type and subtype).
void RegisterComponent(OSType type, OSType subType, ComponentFactory factory);
void UnregisterComponent(OSType type, OSType subType);
// The number of implementations of the type (of any subtype for kAnyComponentSubType).
long CountComponents(OSType type, OSType subType);
// A new instance of the first implementation of the type and subtype, or nil when there is none.
ComponentInstance OpenDefaultComponent(OSType type, OSType subType);
// Destroys an instance; nil is ignored.
int16_t CloseComponent(ComponentInstance instance);

} // namespace platform::carbon
