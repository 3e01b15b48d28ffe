/* The OLEContainer control's members that compiled code calls. OLE does not
 * exist on this platform: creating an object fails and the object members
 * do nothing. */
#ifndef OMBRIX_OLECONTAINER_H
#define OMBRIX_OLECONTAINER_H

#include <stdbool.h>
#include <stdint.h>
#include <ombrix/export.h>
#include <ombrix/objects.h>
#include <ombrix/strings.h>

OMBRIX_BEGIN_DECLS

/* CreatePane: the router and the empty pane, then Create(True). */
OMBRIX_API void OLEContainerCreatePane(RuntimeObject* control);
/* Create(show): False always; nil control raises NilObjectException. */
OMBRIX_API bool OLEContainerCreateObject(RuntimeObject* control, bool show);
/* Destroy: forgets the (never made) object. */
OMBRIX_API void OLEContainerDestroyObject(RuntimeObject* control);
/* ShowPropertyPages: nothing. */
OMBRIX_API void OLEContainerShowPropertyPages(RuntimeObject* control);
/* Show: nothing. */
OMBRIX_API void OLEContainerShow(RuntimeObject* control);
/* Content: the object (one reference), nil always here. */
OMBRIX_API RuntimeObject* OLEContainerContentGetter(RuntimeObject* control, intptr_t param);
/* Subscribing to and unsubscribing from an object's named event: nothing. */
OMBRIX_API void OLEContainerSubscribe(RuntimeObject* control, stringStorage* name);
OMBRIX_API void OLEContainerUnsubscribe(RuntimeObject* control, stringStorage* name);
/* The finalizer: releases the control's strings. */
OMBRIX_API void OLEContainerDestructor(RuntimeObject* control);

OMBRIX_END_DECLS

#endif
