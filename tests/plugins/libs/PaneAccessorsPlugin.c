/* A plug-in that links the library's pane property accessors and invalidate
   setters by their declared names, as a plug-in control would name them in
   its rows: it loads only when every one of them is there. */
#include <ombrix/controls.h>
#include <ombrix/plugin.h>

#define EXPORT __attribute__((visibility("default")))

/* The addresses the loader bound, in declaration order. */
EXPORT void* const* PlugLinkedAccessors(int* count)
{
    static void* const accessors[] = {
        (void*)&paneStringGetter,    (void*)&paneStringSetter,     (void*)&paneBoolGetter,
        (void*)&paneBoolSetter,      (void*)&paneIntGetter,        (void*)&paneIntSetter,
        (void*)&paneShortGetter,     (void*)&paneShortSetter,      (void*)&paneObjGetter,
        (void*)&paneObjSetter,       (void*)&intInvalidateSetter,  (void*)&boolInvalidateSetter,
        (void*)&stringInvalidateSetter, (void*)&objInvalidateSetter,
    };
    *count = (int)(sizeof accessors / sizeof accessors[0]);
    return accessors;
}

EXPORT void OMBRPluginMain(OMBRresolver resolver) { (void)resolver; }
