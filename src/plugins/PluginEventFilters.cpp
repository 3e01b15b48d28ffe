// Event filters of plug-ins: entries of the classic event pump's filter
// list. A plug-in's procedure takes the public event record and its
// reference value, so each registration goes through a small adapter that
// keeps both; like the list's records, adapters live as long as the process.
#include <ombrix/export.h>
#include <ombrix/plugin.h>

#include <cstddef>

#include "app/EventPump.h"

static_assert(sizeof(OMBReventRecord) == sizeof(ClassicEvent));
static_assert(offsetof(OMBReventRecord, what) == offsetof(ClassicEvent, what));
static_assert(offsetof(OMBReventRecord, message) == offsetof(ClassicEvent, message));
static_assert(offsetof(OMBReventRecord, when) == offsetof(ClassicEvent, when));
static_assert(offsetof(OMBReventRecord, v) == offsetof(ClassicEvent, v));
static_assert(offsetof(OMBReventRecord, h) == offsetof(ClassicEvent, h));
static_assert(offsetof(OMBReventRecord, modifiers) == offsetof(ClassicEvent, modifiers));

namespace {

struct PluginFilter {
    OMBReventFilterProc procedure;
    intptr_t refCon;
};

void CallPluginFilter(ClassicEvent* event, void* refCon)
{
    const auto* filter = static_cast<const PluginFilter*>(refCon);
    OMBReventRecord record{event->what, event->message, event->when, event->v, event->h, event->modifiers};
    filter->procedure(&record, filter->refCon);
    // What the filter changed goes on to the filters after it.
    *event = ClassicEvent{record.what, record.message, record.when, record.v, record.h, record.modifiers};
}

} // namespace

extern "C" OMBRIX_API void* PluginRegisterEventFilter(OMBReventFilterProc procedure, intptr_t refCon)
{
    if (!procedure) return nullptr;
    return InstallNativeEventFilter(&CallPluginFilter, new PluginFilter{procedure, refCon});
}

extern "C" OMBRIX_API void* PluginRegisterEventFilterPPC(OMBReventFilterProc procedure, intptr_t refCon)
{
    return PluginRegisterEventFilter(procedure, refCon);
}
