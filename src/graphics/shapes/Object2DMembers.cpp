// The shape classes' initializers and destructors, their property
// accessors of their own, Contains, the PixmapShape constructor from a
// picture and the CurveShape control points.
#include <ombrix/exceptions.h>
#include <ombrix/shapes.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <new>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "graphics/language/GraphicsHooks.h"
#include "graphics/shapes/ShapeProperties.h"

namespace {

// Sets up, tears down and edits the runtime's two-dimensional shape objects. Each derived
// initializer relies on the base values already being in place and overrides some of them. Pixmap,
// string and group shapes hold references to other runtime objects, which their destructors give
// up. The accessors take a field as a byte offset into the object, check the object for nil first,
// and then scale, wrap or range-check the value. The picture constructor and the control point
// functions work on the same structures under the same nil check.
double& DoubleField(RuntimeObject* object, intptr_t field)
{
    return *reinterpret_cast<double*>(reinterpret_cast<char*>(object) + field);
}

// The object as a shape; a nil object raises NilObjectException.
Object2DObject* Checked(RuntimeObject* object)
{
    // Callers still test the result for null after the raise, so no field is touched through a nil
    // object.
    if (!object) RaiseNilObjectException();
    return AsShape(object);
}

} // namespace

Object2DObject* NewShape(ObjectDefinition* definition)
{
    RuntimeClass* cls = LookupObjectDefinition(definition);
    // A definition that the lookup does not find gives null, so the result has to be tested before
    // use.
    return cls ? AsShape(RuntimeNewObject(cls)) : nullptr;
}

extern "C" {

// ---- Initializers, root class first: the last tag written stays.

OMBRIX_API void Object2DConstructor(RuntimeObject* object)
{
    Object2DObject* shape = AsShape(object);
    if (!shape) return;
    shape->mImp = 0;
    shape->kind = kKindObject2D;
    shape->fillColor = shape->borderColor = 0;
    shape->x = shape->y = shape->rotation = 0;
    shape->scale = 1.0;
    shape->fill = 1.0;
    shape->border = 0.0;
    shape->borderWidth = 1.0;
}

OMBRIX_API void RectShapeConstructor(RuntimeObject* object)
{
    if (!object) return;
    auto* rect = As<RectShapeObject>(AsShape(object));
    rect->base.kind = kKindRect;
    rect->width = rect->height = 100.0;
}

OMBRIX_API void RoundRectShapeConstructor(RuntimeObject* object)
{
    if (!object) return;
    auto* round = As<RoundRectShapeObject>(AsShape(object));
    round->rect.base.kind = kKindRoundRect;
    // Corners of 0 make GetRoundRectPolyPoints fall back to the plain rectangle.
    round->cornerWidth = round->cornerHeight = 0.0;
    round->segments = 0;
}

OMBRIX_API void OvalShapeConstructor(RuntimeObject* object)
{
    if (!object) return;
    auto* oval = As<OvalShapeObject>(AsShape(object));
    oval->rect.base.kind = kKindOval;
    // A count below 3 lets GetOvalPolyPoints choose the number of segments from the shape's size.
    oval->segments = 0;
}

OMBRIX_API void ArcShapeConstructor(RuntimeObject* object)
{
    if (!object) return;
    auto* arc = As<ArcShapeObject>(AsShape(object));
    arc->oval.rect.base.kind = kKindArc;
    arc->startAngle = 0.0;
    arc->arcAngle = M_PI / 2;
}

OMBRIX_API void PixmapShapeConstructor(RuntimeObject* object)
{
    if (!object) return;
    auto* pixmap = As<PixmapShapeObject>(AsShape(object));
    pixmap->rect.base.kind = kKindPixmap;
    // Replaces the 100 by 100 set by the rectangle initializer, so a pixmap without a picture has
    // no area.
    pixmap->rect.width = pixmap->rect.height = 0.0;
    // Must be null before PixmapShapeImageCtor runs, since that unlocks whatever the field holds.
    pixmap->image = nullptr;
    pixmap->sourceLeft = pixmap->sourceTop = pixmap->sourceWidth = pixmap->sourceHeight = 0;
}

OMBRIX_API void PixmapShapeDestructor(RuntimeObject* object)
{
    if (!object) return;
    auto* pixmap = As<PixmapShapeObject>(AsShape(object));
    RuntimeObject* image = pixmap->image;
    // The field is cleared before the release, so code run by the release cannot reach the image
    // through this shape.
    pixmap->image = nullptr;
    RuntimeUnlockObject(image);
}

OMBRIX_API void StringShapeConstructor(RuntimeObject* object)
{
    if (!object) return;
    auto* text = As<StringShapeObject>(AsShape(object));
    text->base.kind = kKindString;
    text->textSize = 12.0;
    text->text = nullptr;
    // The shape owns this string; StringShapeDestructor unlocks it together with the text.
    text->textFont = StringFromCString("System");
    text->horizontalAlignment = 2;
    text->verticalAlignment = 3;
    text->bold = text->italic = text->underline = 0;
    text->textUnit = 0;
}

OMBRIX_API void StringShapeDestructor(RuntimeObject* object)
{
    if (!object) return;
    auto* text = As<StringShapeObject>(AsShape(object));
    RuntimeUnlockString(text->text);
    RuntimeUnlockString(text->textFont);
    text->text = text->textFont = nullptr;
}

OMBRIX_API void CurveShapeConstructor(RuntimeObject* object)
{
    if (!object) return;
    auto* curve = As<CurveShapeObject>(AsShape(object));
    curve->base.kind = kKindCurve;
    curve->x2 = curve->y2 = 100.0;
    curve->control[0] = curve->control[1] = PointXY{};
    // Order 0 is a straight line from the base x, y to x2, y2; the control points matter only from
    // order 1 on.
    curve->order = 0;
    curve->segments = 0;
    // Reverses the base defaults of fill 1 and border 0, so this has to run after
    // Object2DConstructor.
    curve->base.fill = 0.0;
    curve->base.border = 1.0;
}

OMBRIX_API void Group2DConstructor(RuntimeObject* object)
{
    if (!object) return;
    auto* group = As<Group2DObject>(AsShape(object));
    group->base.kind = kKindGroup;
    // The list is built in place inside the object's memory, so it needs the explicit destructor
    // call in Group2DDestructor.
    new (&group->children) SimpleVector<Object2DObject*>();
    group->children.setGrowBy(16);
}

OMBRIX_API void Group2DDestructor(RuntimeObject* object)
{
    if (!object) return;
    auto* group = As<Group2DObject>(AsShape(object));
    // The list is emptied before the children go, so nothing their
    // destruction does can reach it half torn down.
    SimpleVector<Object2DObject*> children(std::move(group->children));
    // The group holds one reference to each child; a child locked elsewhere outlives the group.
    for (Object2DObject* child : children) RuntimeUnlockObject(AsObject(child));
    children.deleteAll();
    group->children.~SimpleVector();
}

OMBRIX_API void FigureShapeConstructor(RuntimeObject* object)
{
    Group2DConstructor(object);
    // Group2DConstructor writes kKindGroup, so the figure's tag has to be set after it.
    if (object) AsShape(object)->kind = kKindFigure;
}

OMBRIX_API void FigureShapeDestructor(RuntimeObject* object) { Group2DDestructor(object); }

// ---- Accessors

OMBRIX_API double doublePercentGetter(RuntimeObject* object, intptr_t field)
{
    if (!Checked(object)) return 0;
    // The field holds a fraction: a stored 0.25 reads as 25.
    return DoubleField(object, field) * 100;
}

OMBRIX_API void doublePercentSetter(RuntimeObject* object, intptr_t field, double value)
{
    // The inverse of the getter: 50 is stored as 0.5. The value is not clamped, so 150 becomes
    // 1.5.
    if (Checked(object)) DoubleField(object, field) = value * 0.01;
}

// Routes each property through the shape's own setter instead of writing the field directly. The
// cases are byte offsets within Object2DObject, so they follow the structure if its layout
// changes; other offsets are ignored.
OMBRIX_API void Object2DDoubleSetter(RuntimeObject* object, intptr_t field, double value)
{
    Object2DObject* shape = Checked(object);
    if (!shape) return;
    switch (field) {
    // SetXY takes both coordinates, so the one not being changed is passed back as it stands.
    case offsetof(Object2DObject, x): shape->SetXY(value, shape->y); break;
    case offsetof(Object2DObject, y): shape->SetXY(shape->x, value); break;
    case offsetof(Object2DObject, scale): shape->SetScale(value); break;
    case offsetof(Object2DObject, rotation): shape->SetRotation(value); break;
    default: break;
    }
}

OMBRIX_API void ArcStartAngleSetter(RuntimeObject* object, intptr_t field, double value)
{
    if (!Checked(object)) return;
    double angle = std::fmod(value, 2 * M_PI);
    // fmod keeps the sign of its argument, so a negative remainder is moved up by one turn: -pi/2
    // becomes 3 pi/2, while 5 pi/2 has already become pi/2.
    if (angle < 0) angle += 2 * M_PI;
    DoubleField(object, field) = angle;
}

OMBRIX_API void CurveOrderSetter(RuntimeObject* object, intptr_t field, int32_t value)
{
    if (!Checked(object)) return;
    // The orders are 0 for a line, 1 for a quadratic and 2 for a cubic curve. Other values raise
    // and leave the field unchanged.
    if (value < 0 || value > 2) {
        RaiseOutOfBoundsException();
        return;
    }
    std::memcpy(reinterpret_cast<char*>(object) + field, &value, sizeof value);
}

// ---- Methods

OMBRIX_API bool RectShapeContains(RuntimeObject* object, double x, double y)
{
    Object2DObject* shape = Checked(object);
    return shape && ShapeContains(shape, x, y);
}

OMBRIX_API void PixmapShapeImageCtor(RuntimeObject* object, RuntimeObject* image)
{
    if (!Checked(object)) return;
    auto* pixmap = As<PixmapShapeObject>(AsShape(object));
    pixmap->rect.base.kind = kKindPixmap;
    PictureParts parts;
    auto* describe = GetGraphicsHooks().pictureParts;
    // The parts are read only after the hook has reported success, because nothing initializes
    // them here. A missing image, hook or pixel store leads to the empty size below.
    if (image && describe && describe(image, &parts) && parts.pixels) {
        // The new image is locked before the old one is released, so passing the image the shape
        // already holds cannot destroy it in between.
        RuntimeLockObject(image);
        RuntimeUnlockObject(pixmap->image);
        pixmap->image = image;
        pixmap->rect.width = parts.pixelWidth;
        pixmap->rect.height = parts.pixelHeight;
        // The source rectangle covers the whole picture, with its left and top still at the 0 from
        // PixmapShapeConstructor.
        pixmap->sourceWidth = parts.pixelWidth;
        pixmap->sourceHeight = parts.pixelHeight;
        return;
    }
    pixmap->rect.width = pixmap->rect.height = 0;
}

} // extern "C"

namespace {

// Control point index of ControlX/ControlY: 0 or 1, else OutOfBoundsException.
PointXY* ControlPoint(RuntimeObject* object, int32_t index)
{
    if (!Checked(object)) return nullptr;
    if (index != 0 && index != 1) {
        RaiseOutOfBoundsException();
        return nullptr;
    }
    // Points into the object itself, so the setters change the curve directly; the pointer is good
    // only while the object lives.
    return &As<CurveShapeObject>(AsShape(object))->control[index];
}

} // namespace

extern "C" {

OMBRIX_API double CurveGetControlX(RuntimeObject* curve, int32_t index)
{
    PointXY* p = ControlPoint(curve, index);
    // After a raise for a nil curve or a bad index the result is 0.
    return p ? p->x : 0;
}

OMBRIX_API double CurveGetControlY(RuntimeObject* curve, int32_t index)
{
    PointXY* p = ControlPoint(curve, index);
    return p ? p->y : 0;
}

OMBRIX_API void CurveSetControlX(RuntimeObject* curve, int32_t index, double value)
{
    if (PointXY* p = ControlPoint(curve, index)) p->x = value;
}

OMBRIX_API void CurveSetControlY(RuntimeObject* curve, int32_t index, double value)
{
    if (PointXY* p = ControlPoint(curve, index)) p->y = value;
}

} // extern "C"
