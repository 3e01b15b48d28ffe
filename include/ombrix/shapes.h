/* Vector shapes: Object2D and its subclasses RectShape, RoundRectShape,
   OvalShape, ArcShape, PixmapShape, StringShape, CurveShape, Group2D and
   FigureShape, drawn with Graphics.DrawObject.

   Positions and sizes are doubles in the coordinates of the Graphics the
   shape is drawn on (y grows downward); angles are radians, positive
   angles turning clockwise on the screen; Fill and Border are opacities
   shown as percent. */
#ifndef OMBRIX_SHAPES_H
#define OMBRIX_SHAPES_H

#include <stdbool.h>
#include <stdint.h>
#include <ombrix/export.h>
#include <ombrix/objects.h>
#include <ombrix/strings.h>

OMBRIX_BEGIN_DECLS

/* The fields of every shape, after the object header, in order; property rows
   address them by their offsets. */
typedef struct Object2DFields {
    RuntimeObject header;
    int32_t mImp;         /* hidden, unused */
    uint32_t kind;        /* four characters, most significant first: 'rect', 'oval', 'grup', ... */
    uint32_t FillColor;   /* 0x00RRGGBB */
    uint32_t BorderColor;
    double X, Y, Rotation, Scale;
    double Fill, Border;  /* opacities 0..1, shown as percent */
    double BorderWidth;
} Object2DFields;

/* A RectShape's fields after those of Object2D (the other rectangle-based shapes begin so). */
typedef struct RectShapeFields {
    Object2DFields base;
    double Width, Height;
} RectShapeFields;

/* A StringShape's fields after those of Object2D. */
typedef struct StringShapeFields {
    Object2DFields base;
    double TextSize;
    stringStorage* Text;      /* held */
    stringStorage* TextFont;  /* held */
    int32_t mHorizontalAlignment;
    int32_t mVerticalAlignment;
    uint8_t Bold, Italic, Underline, mTextUnit;
} StringShapeFields;

/* Bytes of an object of each shape class, header included: the classes' instance sizes. */
OMBRIX_API extern const int32_t kObject2DInstanceSize;
OMBRIX_API extern const int32_t kRectShapeInstanceSize;
OMBRIX_API extern const int32_t kRoundRectShapeInstanceSize;
OMBRIX_API extern const int32_t kOvalShapeInstanceSize;
OMBRIX_API extern const int32_t kArcShapeInstanceSize;
OMBRIX_API extern const int32_t kPixmapShapeInstanceSize;
OMBRIX_API extern const int32_t kStringShapeInstanceSize;
OMBRIX_API extern const int32_t kCurveShapeInstanceSize;
/* Group2D and FigureShape. */
OMBRIX_API extern const int32_t kGroup2DInstanceSize;

/* Registers the ten shape classes, Object2D first. */
OMBRIX_API void CreateObject2DClasses(void);

/* ---- Initializers and destructors ---- */

/* Object2D: kind "ob2D", black colours, Scale 1, Fill 100, Border 0, BorderWidth 1. */
OMBRIX_API void Object2DConstructor(RuntimeObject* shape);
/* RectShape: kind "rect", 100 by 100. */
OMBRIX_API void RectShapeConstructor(RuntimeObject* shape);
/* RoundRectShape: kind "roun", no corners, Segments 0. */
OMBRIX_API void RoundRectShapeConstructor(RuntimeObject* shape);
/* OvalShape: kind "oval", Segments 0. */
OMBRIX_API void OvalShapeConstructor(RuntimeObject* shape);
/* ArcShape: kind "arc ", StartAngle 0, ArcAngle pi/2. */
OMBRIX_API void ArcShapeConstructor(RuntimeObject* shape);
/* PixmapShape: kind "pix ", no image, Width and Height 0. */
OMBRIX_API void PixmapShapeConstructor(RuntimeObject* shape);
/* Drops the Image. */
OMBRIX_API void PixmapShapeDestructor(RuntimeObject* shape);
/* StringShape: kind "strn", 12 points of "System", centred on X with the baseline on Y. */
OMBRIX_API void StringShapeConstructor(RuntimeObject* shape);
/* Releases Text and TextFont. */
OMBRIX_API void StringShapeDestructor(RuntimeObject* shape);
/* CurveShape: kind "curv", a straight line to (100, 100), Fill 0, Border 100. */
OMBRIX_API void CurveShapeConstructor(RuntimeObject* shape);
/* Group2D: kind "grup", no children. */
OMBRIX_API void Group2DConstructor(RuntimeObject* shape);
/* Drops every child. */
OMBRIX_API void Group2DDestructor(RuntimeObject* shape);
/* FigureShape: kind "figr", no children. */
OMBRIX_API void FigureShapeConstructor(RuntimeObject* shape);
/* Drops every child. */
OMBRIX_API void FigureShapeDestructor(RuntimeObject* shape);

/* ---- Property accessors (getter(shape, field offset), setter(shape, field offset, value)) ---- */

/* Fill and Border: the stored fraction times 100. */
OMBRIX_API double doublePercentGetter(RuntimeObject* shape, intptr_t field);
/* Stores the value times 0.01. */
OMBRIX_API void doublePercentSetter(RuntimeObject* shape, intptr_t field, double value);
/* X, Y, Rotation and Scale: through SetXY, SetScale and SetRotation, so groups and curves follow. */
OMBRIX_API void Object2DDoubleSetter(RuntimeObject* shape, intptr_t field, double value);
/* StartAngle: stores the angle reduced into [0, 2 pi). */
OMBRIX_API void ArcStartAngleSetter(RuntimeObject* shape, intptr_t field, double value);
/* Order: 0, 1 or 2; any other value raises OutOfBoundsException. */
OMBRIX_API void CurveOrderSetter(RuntimeObject* shape, intptr_t field, int32_t value);
/* Count of a Group2D or FigureShape. */
OMBRIX_API int32_t Group2DCount(RuntimeObject* group, intptr_t ignored);

/* ---- Methods ---- */

/* Whether the point lies strictly inside the rectangle, oval, arc or rounded rectangle. */
OMBRIX_API bool RectShapeContains(RuntimeObject* shape, double x, double y);
/* PixmapShape(image): the picture's size becomes Width, Height, SourceWidth and SourceHeight. */
OMBRIX_API void PixmapShapeImageCtor(RuntimeObject* shape, RuntimeObject* image);
/* ControlX(index) and ControlY(index) of control point 0 or 1; another index raises OutOfBoundsException. */
OMBRIX_API double CurveGetControlX(RuntimeObject* curve, int32_t index);
OMBRIX_API double CurveGetControlY(RuntimeObject* curve, int32_t index);
OMBRIX_API void CurveSetControlX(RuntimeObject* curve, int32_t index, double value);
OMBRIX_API void CurveSetControlY(RuntimeObject* curve, int32_t index, double value);
/* Appends a child with a reference of its own; a child holding the group raises InvalidParentException. */
OMBRIX_API void Group2DAppend(RuntimeObject* group, RuntimeObject* child);
/* Inserts at 0..Count; out of range raises OutOfBoundsException, a child holding the group
   InvalidParentException. */
OMBRIX_API void Group2DInsert(RuntimeObject* group, int32_t index, RuntimeObject* child);
/* Item(index), 0..Count-1, with a reference for the caller. */
OMBRIX_API RuntimeObject* Group2DGetItem(RuntimeObject* group, int32_t index);
/* Item(index) = child: replaces the child at 0..Count-1. */
OMBRIX_API void Group2DSetItem(RuntimeObject* group, int32_t index, RuntimeObject* child);
/* Removes the first child that is the object; nothing when there is none. */
OMBRIX_API void Group2DRemoveByObject(RuntimeObject* group, RuntimeObject* child);
/* Removes the child at 0..Count-1 and shrinks the list when much of it is free. */
OMBRIX_API void Group2DRemoveByIndex(RuntimeObject* group, int32_t index);
/* Appends a new straight CurveShape. */
OMBRIX_API void FigureShapeAddLine(RuntimeObject* figure, float x1, float y1, float x2, float y2);
/* Appends a new quadratic CurveShape with the control point. */
OMBRIX_API void FigureShapeAddQuad(RuntimeObject* figure, float x1, float y1, float x2, float y2, float cx1,
                                   float cy1);
/* Appends a new cubic CurveShape with the two control points. */
OMBRIX_API void FigureShapeAddCubic(RuntimeObject* figure, float x1, float y1, float x2, float y2, float cx1,
                                    float cy1, float cx2, float cy2);

OMBRIX_END_DECLS

#endif
