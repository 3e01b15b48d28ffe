/* Data binding: the methods of the four binder classes, which connect a source object to a destination
   object through the built-in binding interfaces (a provider's value, enabling, action or list). */
#pragma once

#include <ombrix/objects.h>

#ifdef __cplusplus
extern "C" {
#endif

/* stringBinder.bind: moves the binder to the source (a dataNotifier tells it of changes), then reloads. */
OMBRIX_API void stringBinderBind(RuntimeObject* binder, RuntimeObject* source, RuntimeObject* dest);
/* stringBinder.DataChanged: the source's getString into the destination's setString; its dataAvailable enables it. */
OMBRIX_API void stringBinderReload(RuntimeObject* binder);
/* enablingBinder.bind: as stringBinder.bind, then reloads. */
OMBRIX_API void enablingBinderBind(RuntimeObject* binder, RuntimeObject* source, RuntimeObject* dest);
/* enablingBinder.DataChanged: a destination control is enabled by the source's getBoolean. */
OMBRIX_API void enablingBinderReload(RuntimeObject* binder);
/* actionBinder.bind: registers the destination as an action receiver of the source (an actionSource). */
OMBRIX_API void actionBinderBind(RuntimeObject* binder, RuntimeObject* source, RuntimeObject* dest);
/* listBinder.bind: gives the source (a listDataProvider) to the destination's BindList. */
OMBRIX_API void listBinderBind(RuntimeObject* binder, RuntimeObject* source, RuntimeObject* dest);
/* The finalizer of the string and enabling binders: lets go of their source and destination. */
OMBRIX_API void binderDestructor(RuntimeObject* binder);

#ifdef __cplusplus
}
#endif
