// The entry points through which plug-ins reach a Graphics object's context.
#include "graphics/context/Graphics.h"
#include "graphics/language/PluginCairo.h"
#include "graphics/language/RuntimeGraphics.h"
#include "platform/quartz/Context.h"
#include "windows/Pane.h"

extern "C" {

OMBRIX_API void* OMBRGraphicsDC(RuntimeObject* object)
{
    // A plug-in's drawing callback has a context of its own; otherwise every
    // context's native handle is its Quartz context, and that one's Cairo context answers.
    if (cairo_t* own = PluginCairoOf(object)) return own;
    Graphics* g = ContextOf(object);
    auto* port = g ? static_cast<platform::quartz::Context*>(g->GetHandle(0)) : nullptr;
    return port ? port->Cairo() : nullptr;
}

OMBRIX_API void SelectGraphics(RuntimeObject* object)
{
    Graphics* g = ContextOf(object);
    if (!object) {
        Pane::AboutToYield();
        return;
    }
    if (!g) return;
    g->SelectGraphics();
    g->SelectPen();
    g->SelectFont();
}

} // extern "C"
