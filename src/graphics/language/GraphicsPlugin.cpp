// The entry points through which plug-ins reach a Graphics object's context.
#include "graphics/context/Graphics.h"
#include "graphics/language/RuntimeGraphics.h"
#include "windows/Pane.h"

extern "C" {

OMBRIX_API void* OMBRGraphicsDC(RuntimeObject* object)
{
    Graphics* g = ContextOf(object);
    return g ? g->GetHandle(0) : nullptr;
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
