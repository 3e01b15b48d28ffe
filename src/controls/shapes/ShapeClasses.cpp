/*
 * Defines the Rectangle, RoundRectangle, Oval and Line control classes, builds their panes and
 * exports their instance sizes and property parameters. A class function registers its static
 * definition on the first call from tables of properties, events and a CreatePane hook. That hook
 * places a pane and copies the control's fields into it, so from then on a value lives in both
 * places. The packed parameters in the tables tell the pane accessors where the two copies are.
 * The end points of a line take another path, linePosSetter, because moving one also changes the
 * bounds of control and pane.
 */
#include "controls/shapes/ShapeClasses.h"

#include <ombrix/classes.h>
#include <ombrix/controls.h>
#include <ombrix/exceptions.h>

#include <algorithm>
#include <cstddef>

#include "controls/PassivePaneServices.h"
#include "core/classes/ClassDefinition.h"
#include "windows/controls/RectControl.h"
#include "windows/panes/SubPane.h"
#include "windows/panes/WindowPane.h"

// One table is shared by the whole program. constinit guarantees it is set up at compile time, so
// it can be filled from another file's static initializer whatever order those run in.
PassivePaneServices& GetPassivePaneServices()
{
    static constinit PassivePaneServices services;
    return services;
}

namespace {

// The object's field at the offset in the low ten bits of a row's parameter.
template <class T>
T* ControlField(RuntimeObject* o, intptr_t param)
{
    // The cast to char makes the offset count bytes. Ten bits reach offsets 0 to 1023, and T must
    // be the field's real type, since nothing checks it.
    return reinterpret_cast<T*>(reinterpret_cast<char*>(o) + (param & 0x3FF));
}

// Places a new shape pane as every shape's CreatePane does: in the window
// pane, moved into the pane of the control it was laid out in.
template <class Pane>
Pane* Place(RuntimeControl* c, Pane* (*platform)(SubPane*, int, Rect), Rect bounds)
{
    SubPane* parent = c->mWindowPane;
    // An installed platform factory takes precedence; without one the portable pane class itself
    // is built, so a shape still gets a pane.
    Pane* pane = platform ? platform(parent, c->mPanelIndex, bounds) : new Pane(parent, c->mPanelIndex, bounds);
    c->mImp = pane;
    // The move happens only if the parent control has its own pane by now. Otherwise the shape
    // stays directly in the window pane.
    if (c->mInitialParent && c->mInitialParent->mImp) pane->ReassignParent(c->mInitialParent->mImp);
    return pane;
}

// A rectangle's sides have 16 bits. Clamping pins 40000 at 32767, where a plain cast would wrap it
// to -25536 and turn the rectangle inside out.
int16_t Clamp16(int64_t v) { return int16_t(std::clamp<int64_t>(v, INT16_MIN, INT16_MAX)); }

} // namespace

// The end points may come in either order. From (10, 20) to (50, 5) with width 3 the result is top
// 4, left 9, bottom 22, right 52.
Rect LineBounds(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t borderWidth)
{
    // An odd width puts its extra pixel at the bottom and right. With width 1 the halves are 0 and
    // 1, so a horizontal line at y 7 spans 7 to 8 and is not empty.
    const int h = borderWidth / 2, h2 = borderWidth - h;
    // The sums are made in 64 bits, so that coordinates near the 32-bit limits cannot overflow
    // before they are clamped.
    return Rect{Clamp16(int64_t(std::min(y1, y2)) - h), Clamp16(int64_t(std::min(x1, x2)) - h),
                Clamp16(int64_t(std::max(y1, y2)) + h2), Clamp16(int64_t(std::max(x1, x2)) + h2)};
}

extern "C" {

OMBRIX_API void RectCreatePane(RuntimeObject* o)
{
    auto* r = reinterpret_cast<RectangleObject*>(o);
    EditRect* pane = Place(&r->control, GetPassivePaneServices().newRectControl, r->control.mBounds);
    // The new pane starts with copies of the control's fields. Later changes reach both copies
    // through paneIntSetter and paneShortSetter.
    pane->mFillColor = r->fillColor;
    pane->mTopLeftColor = r->topLeftColor;
    pane->mBottomRightColor = r->bottomRightColor;
    pane->mBorderWidth = r->borderWidth;
    pane->mControl = &r->control;
}

OMBRIX_API void RoundRectCreatePane(RuntimeObject* o)
{
    auto* r = reinterpret_cast<RoundRectObject*>(o);
    EditRoundRect* pane = Place(&r->control, GetPassivePaneServices().newRoundRectControl, r->control.mBounds);
    pane->mFillColor = r->fillColor;
    pane->mBorderColor = r->borderColor;
    pane->mBorderWidth = r->borderWidth;
    // The corner sizes are extra to this shape and are copied like the rest, as the pane draws
    // from its own fields.
    pane->mOvalWidth = r->ovalWidth;
    pane->mOvalHeight = r->ovalHeight;
    pane->mControl = &r->control;
}

OMBRIX_API void OvalCreatePane(RuntimeObject* o)
{
    auto* r = reinterpret_cast<OvalObject*>(o);
    EditOval* pane = Place(&r->control, GetPassivePaneServices().newOvalControl, r->control.mBounds);
    pane->mFillColor = r->fillColor;
    pane->mBorderColor = r->borderColor;
    pane->mBorderWidth = r->borderWidth;
    pane->mControl = &r->control;
}

OMBRIX_API void LineCreatePane(RuntimeObject* o)
{
    auto* l = reinterpret_cast<LineObject*>(o);
    const Rect bounds = LineBounds(l->x1, l->y1, l->x2, l->y2, l->borderWidth);
    // A line's rectangle follows from its end points and width, so whatever bounds the control had
    // are replaced before the pane is built with the same ones.
    l->control.mBounds = bounds;
    EditLine* pane = Place(&l->control, GetPassivePaneServices().newLineControl, bounds);
    pane->mX1 = l->x1, pane->mY1 = l->y1, pane->mX2 = l->x2, pane->mY2 = l->y2;
    pane->mBorderWidth = l->borderWidth;
    pane->mLineColor = l->lineColor;
    pane->mControl = &l->control;
}

OMBRIX_API void linePosSetter(RuntimeObject* o, intptr_t param, int32_t value)
{
    // Nil raises here, unlike in the pane accessors of the other shape properties, which ignore
    // it.
    if (!o) {
        RaiseNilObjectException();
        return;
    }
    auto* l = reinterpret_cast<LineObject*>(o);
    // The cast is unchecked. It holds because LineCreatePane is what puts the pane of a line
    // there, so this setter must serve no other class.
    auto* pane = static_cast<EditLine*>(l->control.mImp);
    // The old place is marked first, so that it is redrawn without the line.
    if (pane) pane->InvalidatePane(true);
    *ControlField<int32_t>(o, param) = value;
    // Has to follow the write above, since it reads all four end points, including the one just
    // changed.
    const Rect bounds = LineBounds(l->x1, l->y1, l->x2, l->y2, l->borderWidth);
    if (pane) {
        // The parameter gives an offset in the control and does not say which pane member matches,
        // so all four are copied again.
        pane->mX1 = l->x1, pane->mY1 = l->y1, pane->mX2 = l->x2, pane->mY2 = l->y2;
        pane->InvalidatePane(true);
    }
    // Without a pane, storing the new bounds completes the change; LineCreatePane will work them
    // out again from the end points.
    l->control.mBounds = bounds;
    if (pane) pane->MovePane(bounds, true);
}

} // extern "C"

extern "C" {
// A const at namespace scope has internal linkage in C++, so extern is needed on these definitions
// for other modules to link to them.
OMBRIX_API extern const int32_t kRectangleInstanceSize = int32_t(sizeof(RectangleObject));
OMBRIX_API extern const int32_t kRoundRectangleInstanceSize = int32_t(sizeof(RoundRectObject));
OMBRIX_API extern const int32_t kOvalInstanceSize = int32_t(sizeof(OvalObject));
OMBRIX_API extern const int32_t kLineInstanceSize = int32_t(sizeof(LineObject));
// ShapeParam joins the field's offset in the object with the pane's name for the same field. The
// offset must stay below 1024 to fit its ten bits.
OMBRIX_API extern const intptr_t kRectangleFillColorParam = ShapeParam(offsetof(RectangleObject, fillColor), kShapeFillColor);
OMBRIX_API extern const intptr_t kRectangleTopLeftColorParam =
    ShapeParam(offsetof(RectangleObject, topLeftColor), kShapeTopLeftColor);
OMBRIX_API extern const intptr_t kRectangleBottomRightColorParam =
    ShapeParam(offsetof(RectangleObject, bottomRightColor), kShapeBottomRightColor);
OMBRIX_API extern const intptr_t kRectangleBorderWidthParam =
    ShapeParam(offsetof(RectangleObject, borderWidth), kShapeBorderWidth);
OMBRIX_API extern const intptr_t kOvalFillColorParam = ShapeParam(offsetof(OvalObject, fillColor), kShapeFillColor);
OMBRIX_API extern const intptr_t kOvalBorderColorParam = ShapeParam(offsetof(OvalObject, borderColor), kShapeBorderColor);
OMBRIX_API extern const intptr_t kOvalBorderWidthParam = ShapeParam(offsetof(OvalObject, borderWidth), kShapeBorderWidth);
// The end points are plain offsets without a pane field, because linePosSetter updates the pane's
// copies itself.
OMBRIX_API extern const intptr_t kLineX1Param = offsetof(LineObject, x1);
OMBRIX_API extern const intptr_t kLineX2Param = offsetof(LineObject, x2);
OMBRIX_API extern const intptr_t kLineY1Param = offsetof(LineObject, y1);
OMBRIX_API extern const intptr_t kLineY2Param = offsetof(LineObject, y2);
OMBRIX_API extern const intptr_t kLineBorderWidthParam = ShapeParam(offsetof(LineObject, borderWidth), kShapeBorderWidth);
OMBRIX_API extern const intptr_t kLineColorParam = ShapeParam(offsetof(LineObject, lineColor), kShapeLineColor);
}

namespace {

#define OX_SHAPE_INT(n, Object, member, field)                                                          \
    {.name = n, .type = &colourType, OX_GETTER(paneIntGetter), OX_SETTER(paneIntSetter),              \
     .param = ShapeParam(offsetof(Object, member), field)}
// The field has 16 bits although the property is an Integer, so a pane's copy keeps the low 16
// bits of a value: 70000 becomes 4464.
#define OX_SHAPE_SHORT(n, Object, member, field)                                                        \
    {.name = n, .type = &integerType, OX_GETTER(paneShortGetter), OX_SETTER(paneShortSetter),         \
     .param = ShapeParam(offsetof(Object, member), field)}
// The order of these rows must match ShapeEventRow, which ShapeEventCode uses as an index. Each
// class gets an array of its own, since a row also carries that class's hook.
#define OX_SHAPE_EVENTS(rows)                                                                     \
    EventRow rows[] = {                                                                           \
        {.name = "MouseDown", .params = "X As Integer, Y As Integer", .returnType = "Boolean"},   \
        {.name = "MouseDrag", .params = "X As Integer, Y As Integer"},                            \
        {.name = "MouseUp", .params = "X As Integer, Y As Integer"},                              \
    }

PropertyRow sRectProperties[] = {
    OX_SHAPE_INT("FillColor", RectangleObject, fillColor, kShapeFillColor),
    OX_SHAPE_SHORT("BorderWidth", RectangleObject, borderWidth, kShapeBorderWidth),
    OX_SHAPE_INT("TopLeftColor", RectangleObject, topLeftColor, kShapeTopLeftColor),
    OX_SHAPE_INT("BottomRightColor", RectangleObject, bottomRightColor, kShapeBottomRightColor),
};
PropertyRow sRoundRectProperties[] = {
    OX_SHAPE_INT("FillColor", RoundRectObject, fillColor, kShapeFillColor),
    OX_SHAPE_SHORT("BorderWidth", RoundRectObject, borderWidth, kShapeBorderWidth),
    OX_SHAPE_INT("BorderColor", RoundRectObject, borderColor, kShapeBorderColor),
    OX_SHAPE_SHORT("OvalWidth", RoundRectObject, ovalWidth, kShapeOvalWidth),
    OX_SHAPE_SHORT("OvalHeight", RoundRectObject, ovalHeight, kShapeOvalHeight),
};
PropertyRow sOvalProperties[] = {
    OX_SHAPE_INT("FillColor", OvalObject, fillColor, kShapeFillColor),
    OX_SHAPE_SHORT("BorderWidth", OvalObject, borderWidth, kShapeBorderWidth),
    OX_SHAPE_INT("BorderColor", OvalObject, borderColor, kShapeBorderColor),
};
// X1 to Y2 use linePosSetter so that the bounds follow; the other two use the ordinary pane
// accessors.
PropertyRow sLineProperties[] = {
    {.name = "X1", .type = &integerType, OX_FIELD(intGetter, linePosSetter, LineObject, x1)},
    {.name = "X2", .type = &integerType, OX_FIELD(intGetter, linePosSetter, LineObject, x2)},
    {.name = "Y1", .type = &integerType, OX_FIELD(intGetter, linePosSetter, LineObject, y1)},
    {.name = "Y2", .type = &integerType, OX_FIELD(intGetter, linePosSetter, LineObject, y2)},
    OX_SHAPE_SHORT("BorderWidth", LineObject, borderWidth, kShapeBorderWidth),
    OX_SHAPE_INT("LineColor", LineObject, lineColor, kShapeLineColor),
};

OX_SHAPE_EVENTS(sRectEvents);
OX_SHAPE_EVENTS(sRoundRectEvents);
OX_SHAPE_EVENTS(sOvalEvents);
OX_SHAPE_EVENTS(sLineEvents);

// CreatePane is an event inherited from a base class; this row supplies the class's own handler
// for it.
EventInstanceRow sRectHooks[] = {{.name = "CreatePane", .handler = OX_IMPL(RectCreatePane)}};
EventInstanceRow sRoundRectHooks[] = {{.name = "CreatePane", .handler = OX_IMPL(RoundRectCreatePane)}};
EventInstanceRow sOvalHooks[] = {{.name = "CreatePane", .handler = OX_IMPL(OvalCreatePane)}};
EventInstanceRow sLineHooks[] = {{.name = "CreatePane", .handler = OX_IMPL(LineCreatePane)}};

#undef OX_SHAPE_INT
#undef OX_SHAPE_SHORT
#undef OX_SHAPE_EVENTS

// Registers the class on the first call and afterwards just returns it. The definition must have
// static storage, as its address is handed out for good.
ObjectDefinition* Define(ObjectDefinition& d, const char* name, int32_t size, std::span<PropertyRow> properties,
                         std::span<EventRow> events, std::span<EventInstanceRow> hooks)
{
    if (!d.IsDefined())
        DefineClass(d, {.name = name, .super = RectControlClass(), .objectSize = size, .properties = properties,
                        .events = events, .eventInstances = hooks});
    return &d;
}

} // namespace

ObjectDefinition* RectangleClass()
{
    static ObjectDefinition d;
    return Define(d, "Rectangle", sizeof(RectangleObject), sRectProperties, sRectEvents, sRectHooks);
}

ObjectDefinition* RoundRectClass()
{
    static ObjectDefinition d;
    return Define(d, "RoundRectangle", sizeof(RoundRectObject), sRoundRectProperties, sRoundRectEvents,
                  sRoundRectHooks);
}

ObjectDefinition* OvalClass()
{
    static ObjectDefinition d;
    return Define(d, "Oval", sizeof(OvalObject), sOvalProperties, sOvalEvents, sOvalHooks);
}

ObjectDefinition* LineClass()
{
    static ObjectDefinition d;
    return Define(d, "Line", sizeof(LineObject), sLineProperties, sLineEvents, sLineHooks);
}

// Finds the code that handles a mouse event for this control, or nil without a control. The kind
// must be the control's real class, because hooks are looked up by class.
RuntimeCode ShapeEventCode(ShapeKind kind, RuntimeControl* control, ShapeEventRow row)
{
    if (!control) return nullptr;
    EventRow* rows = nullptr;
    switch (kind) {
    // The class function is called for its effect and its result is dropped: it makes sure the
    // class is defined before a hook is read from its event rows.
    case ShapeKind::kRectangle: RectangleClass(), rows = sRectEvents; break;
    case ShapeKind::kRoundRectangle: RoundRectClass(), rows = sRoundRectEvents; break;
    case ShapeKind::kOval: OvalClass(), rows = sOvalEvents; break;
    case ShapeKind::kLine: LineClass(), rows = sLineEvents; break;
    }
    return FindObjectCode(&control->header, rows[row].hook);
}
