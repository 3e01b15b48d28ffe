// The language's vector shapes as the library holds them: the fields of
// Object2D and its nine subclasses in order, the kind tags that every
// shape operation dispatches on, the member operations that move, scale
// and turn a shape (and a group's or curve's points with it), and the
// class definitions.
#pragma once

#include <ombrix/objects.h>
#include <ombrix/shapes.h>
#include <ombrix/strings.h>

#include <cstddef>
#include <cstdint>

#include "core/classes/ObjectDefinition.h"
#include "core/util/SimpleVector.h"

// A point of the vector geometry.
struct PointXY {
    double x = 0;
    double y = 0;
};

// The four-character kind tags, as the numbers their characters spell.
constexpr uint32_t Tag(const char (&text)[5])
{
    return uint32_t(uint8_t(text[0])) << 24 | uint32_t(uint8_t(text[1])) << 16 | uint32_t(uint8_t(text[2])) << 8 |
           uint32_t(uint8_t(text[3]));
}
constexpr uint32_t kKindObject2D = Tag("ob2D");
constexpr uint32_t kKindRect = Tag("rect");
constexpr uint32_t kKindRoundRect = Tag("roun");
constexpr uint32_t kKindOval = Tag("oval");
constexpr uint32_t kKindArc = Tag("arc ");
constexpr uint32_t kKindPixmap = Tag("pix ");
constexpr uint32_t kKindString = Tag("strn");
constexpr uint32_t kKindCurve = Tag("curv");
constexpr uint32_t kKindGroup = Tag("grup");
constexpr uint32_t kKindFigure = Tag("figr");

struct Object2DObject {
    RuntimeObject header;
    int32_t mImp;          // the hidden word of the class table; unused
    uint32_t kind;         // one of the kind tags
    uint32_t fillColor;    // 0x00RRGGBB
    uint32_t borderColor;  // 0x00RRGGBB
    double x;              // the reference point
    double y;
    double rotation;       // radians, clockwise on the screen
    double scale;
    double fill;           // opacity of the interior, 0..1
    double border;         // opacity of the outline, 0..1
    double borderWidth;    // before the scale

    // The only ways positions, scales and rotations change: a group's
    // children and a curve's points follow.
    void SetXY(double newX, double newY);
    void SetScale(double newScale);
    void SetRotation(double newRotation);
    // From drawing coordinates into the shape's frame (origin at (x, y),
    // unturned, unscaled).
    void TransformWorldToObject(PointXY* pt) const;
    // Every field but the kind tag and mImp onto another shape.
    void CopyObject2DProperties(const Object2DObject& from);

    bool IsGroupLike() const { return kind == kKindGroup || kind == kKindFigure; }
};

// The public layouts of include/ombrix/shapes.h are these fields.
#define OX_SAME_FIELD(Public, publicField, Ours, ourField) \
    static_assert(offsetof(Public, publicField) == offsetof(Ours, ourField), #ourField)
OX_SAME_FIELD(Object2DFields, kind, Object2DObject, kind);
OX_SAME_FIELD(Object2DFields, X, Object2DObject, x);
OX_SAME_FIELD(Object2DFields, BorderWidth, Object2DObject, borderWidth);
static_assert(sizeof(Object2DFields) == sizeof(Object2DObject));

struct RectShapeObject {
    Object2DObject base;
    double width;
    double height;
};

struct RoundRectShapeObject {
    RectShapeObject rect;
    double cornerWidth;
    double cornerHeight;
    int32_t segments;  // below 4: chosen from the size
};

struct OvalShapeObject {
    RectShapeObject rect;
    int32_t segments;  // below 3: chosen from the size
};

struct ArcShapeObject {
    OvalShapeObject oval;
    double startAngle;  // in [0, 2 pi) when set through the property
    double arcAngle;
};

struct PixmapShapeObject {
    RectShapeObject rect;
    RuntimeObject* image;  // a Picture, held; nil after construction
    int32_t sourceLeft;
    int32_t sourceTop;
    int32_t sourceWidth;
    int32_t sourceHeight;
};

struct StringShapeObject {
    Object2DObject base;
    double textSize;
    stringStorage* text;      // held
    stringStorage* textFont;  // held
    int32_t horizontalAlignment;
    int32_t verticalAlignment;
    uint8_t bold;
    uint8_t italic;
    uint8_t underline;
    uint8_t textUnit;
};

struct CurveShapeObject {
    Object2DObject base;
    double x2;  // the end point
    double y2;
    PointXY control[2];
    int32_t order;     // 0 line, 1 quadratic, 2 cubic
    int32_t segments;  // below 3: chosen from the length
};

OX_SAME_FIELD(RectShapeFields, Height, RectShapeObject, height);
OX_SAME_FIELD(StringShapeFields, TextSize, StringShapeObject, textSize);
OX_SAME_FIELD(StringShapeFields, Text, StringShapeObject, text);
OX_SAME_FIELD(StringShapeFields, mTextUnit, StringShapeObject, textUnit);
#undef OX_SAME_FIELD

// Group2D and FigureShape: the children, each held (nil ones allowed).
struct Group2DObject {
    Object2DObject base;
    SimpleVector<Object2DObject*> children;
};

inline Object2DObject* AsShape(RuntimeObject* object) { return reinterpret_cast<Object2DObject*>(object); }
inline RuntimeObject* AsObject(Object2DObject* shape) { return reinterpret_cast<RuntimeObject*>(shape); }
template <typename T>
T* As(Object2DObject* shape)
{
    return reinterpret_cast<T*>(shape);
}
template <typename T>
const T* As(const Object2DObject* shape)
{
    return reinterpret_cast<const T*>(shape);
}

// Whether the shape holds target in its subtree (itself included), through
// nested groups and figures.
bool SubtreeHolds(Object2DObject* shape, const Object2DObject* target);

// The class definitions.
ObjectDefinition* Object2DClass();
ObjectDefinition* RectShapeClass();
ObjectDefinition* RoundRectShapeClass();
ObjectDefinition* OvalShapeClass();
ObjectDefinition* ArcShapeClass();
ObjectDefinition* PixmapShapeClass();
ObjectDefinition* StringShapeClass();
ObjectDefinition* CurveShapeClass();
ObjectDefinition* Group2DClass();
ObjectDefinition* FigureShapeClass();
