/* The Control class that every control extends: its lifecycle entry points. */
#pragma once

#include <ombrix/objects.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The Control class's initializer: no control-array index, no tab index. */
OMBRIX_API void RuntimeControlInitializer(RuntimeObject* control);
/* The Control class's finalizer: leaves its view's map, lets go of what it holds. */
OMBRIX_API void RuntimeControlFinalizer(RuntimeObject* control);
/* Control.Close: closes the control and those inside it, firing their Close events. */
OMBRIX_API void ControlClose(RuntimeObject* control);
/* A CreatePane for controls that have no pane: builds nothing. */
OMBRIX_API void NilCreatePane(RuntimeObject* control);

#ifdef __cplusplus
}
#endif
