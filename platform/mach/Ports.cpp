/*
 * Hands out port names from a rising counter and keeps the live ones in one process-wide set,
 * which allocation, destruction and the count all share.
 */
#include "platform/mach/Ports.h"

#include <set>

namespace platform::mach {
namespace {

constexpr mach_port_t kTaskSelf = 0x103;

struct Names {
    std::set<mach_port_name_t> live;
    // The first name is 0x1000 and the next 0x1001, even when 0x1000 has been destroyed meanwhile;
    // the 32-bit counter comes round to old names only after wrapping through 0.
    mach_port_name_t next = 0x1000;
};

Names& State()
{
    static Names names;
    return names;
}

} // namespace

mach_port_t mach_task_self() { return kTaskSelf; }

kern_return_t mach_port_allocate(mach_port_t task, mach_port_right_t right, mach_port_name_t* name)
{
    if (task != kTaskSelf) return KERN_INVALID_TASK;
    if (right != MACH_PORT_RIGHT_RECEIVE || !name) return KERN_INVALID_ARGUMENT;
    Names& names = State();
    // Names are never 0 and not reused while alive.
    do {
        *name = names.next++;
    } while (*name == 0 || names.live.count(*name));
    names.live.insert(*name);
    return KERN_SUCCESS;
}

kern_return_t mach_port_destroy(mach_port_t task, mach_port_name_t name)
{
    if (task != kTaskSelf) return KERN_INVALID_TASK;
    // erase gives the number removed, so destroying a name twice reports KERN_INVALID_NAME the
    // second time.
    return State().live.erase(name) ? KERN_SUCCESS : KERN_INVALID_NAME;
}

size_t LivePortCount() { return State().live.size(); }

} // namespace platform::mach
