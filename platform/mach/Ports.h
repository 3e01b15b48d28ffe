// Stand-in for the few Mach calls that name ports: a task, and receive
// rights allocated and destroyed by name. Nothing is ever sent to a port
// on this platform; a name only identifies a reply port while it lives.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::mach {

using mach_port_t = uint32_t;
using mach_port_name_t = uint32_t;
using mach_port_right_t = uint32_t;
using kern_return_t = int;

constexpr kern_return_t KERN_SUCCESS = 0;
constexpr kern_return_t KERN_INVALID_ARGUMENT = 4;
constexpr kern_return_t KERN_INVALID_NAME = 15;
constexpr kern_return_t KERN_INVALID_TASK = 16;
constexpr mach_port_right_t MACH_PORT_RIGHT_RECEIVE = 1;

// The running task's own port.
mach_port_t mach_task_self();
// A new name for a right of the kind (only receive rights) in the task.
kern_return_t mach_port_allocate(mach_port_t task, mach_port_right_t right, mach_port_name_t* name);
// Gives up a name made by mach_port_allocate.
kern_return_t mach_port_destroy(mach_port_t task, mach_port_name_t name);
// The number of names allocated and not destroyed.
size_t LivePortCount();

} // namespace platform::mach
