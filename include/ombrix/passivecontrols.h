/* The passive controls: labels (StaticText), group boxes and the shape
   controls (Rectangle, RoundRectangle, Oval, Line). Their class rows name
   these accessors; compiled code reaches the rest through the rows. */
#ifndef OMBRIX_PASSIVECONTROLS_H
#define OMBRIX_PASSIVECONTROLS_H

#include <stdint.h>
#include <ombrix/export.h>
#include <ombrix/objects.h>
#include <ombrix/strings.h>

OMBRIX_BEGIN_DECLS

/* ---- Shapes */
/* A shape's colour: param packs the control field (bits 0-9) and the pane field (bits 10-19). */
OMBRIX_API int32_t shapeIntGetter(RuntimeObject* control, intptr_t param);
/* Writes the pane's colour (then invalidates the pane) and the control's. */
OMBRIX_API void shapeIntSetter(RuntimeObject* control, intptr_t param, int32_t value);
/* A shape's 16-bit size (border width, oval width or height), packed as for colours. */
OMBRIX_API int32_t shapeShortGetter(RuntimeObject* control, intptr_t param);
/* Writes the pane's 16-bit size (then invalidates the pane) and the control's. */
OMBRIX_API void shapeShortSetter(RuntimeObject* control, intptr_t param, int32_t value);
/* Line.X1, X2, Y1, Y2: stores the point, moves the pane round the points; nil raises NilObjectException. */
OMBRIX_API void linePosSetter(RuntimeObject* control, intptr_t param, int32_t value);
/* The CreatePane hooks of the shapes. */
OMBRIX_API void RectCreatePane(RuntimeObject* control);
/* RoundRectangle's CreatePane. */
OMBRIX_API void RoundRectCreatePane(RuntimeObject* control);
/* Oval's CreatePane. */
OMBRIX_API void OvalCreatePane(RuntimeObject* control);
/* Line's CreatePane: the pane spans the two points with the pen round them. */
OMBRIX_API void LineCreatePane(RuntimeObject* control);

OMBRIX_END_DECLS

#endif
