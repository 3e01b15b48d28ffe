// The class definitions of the ten shape classes and their registration.
#include <ombrix/shapes.h>

#include <cstddef>

#include "app/startup/ClassRows.h"
#include "core/classes/ClassDefinition.h"
#include "core/classes/IntrinsicClasses.h"
#include "graphics/shapes/Object2D.h"

namespace {

// Describes the shape classes to the runtime as tables of property and method rows, and builds one
// definition from them per class. A class function builds its definition on the first call, after
// its superclass, and returns the same static object from then on. Rows that name another class as
// a type cannot be complete at compile time, so the class function fills them in just before
// building. The last function gathers all the definitions and registers them. The tables are
// static and writable, so a change to a shared one reaches every class that uses it.
#define OX_SHAPE_FIELD(label, fieldType, getter, setter, Object, member) \
    {.flags = 4, .name = label, .type = &fieldType, OX_FIELD(getter, setter, Object, member)}

// X, Y, Rotation and Scale have a setter of their own, since storing the number alone would leave
// a group's children and a curve's points behind. The remaining fields concern only the shape
// itself. The last row has no getter or setter.
PropertyRow sObject2DProperties[] = {
    OX_SHAPE_FIELD("X", doubleType, doubleGetter, Object2DDoubleSetter, Object2DObject, x),
    OX_SHAPE_FIELD("Y", doubleType, doubleGetter, Object2DDoubleSetter, Object2DObject, y),
    OX_SHAPE_FIELD("Rotation", doubleType, doubleGetter, Object2DDoubleSetter, Object2DObject, rotation),
    OX_SHAPE_FIELD("Scale", doubleType, doubleGetter, Object2DDoubleSetter, Object2DObject, scale),
    OX_SHAPE_FIELD("Fill", doubleType, doublePercentGetter, doublePercentSetter, Object2DObject, fill),
    OX_SHAPE_FIELD("Border", doubleType, doublePercentGetter, doublePercentSetter, Object2DObject, border),
    OX_SHAPE_FIELD("FillColor", colourType, intGetter, intSetter, Object2DObject, fillColor),
    OX_SHAPE_FIELD("BorderColor", colourType, intGetter, intSetter, Object2DObject, borderColor),
    OX_SHAPE_FIELD("BorderWidth", doubleType, doubleGetter, doubleSetter, Object2DObject, borderWidth),
    {.flags = 4, .name = "__oxf_mImp", .type = &integerType},
};

// Plain field access is enough: the reference point is the centre, so a new width or height grows
// the rectangle equally on both sides.
PropertyRow sRectShapeProperties[] = {
    OX_SHAPE_FIELD("Width", doubleType, doubleGetter, doubleSetter, RectShapeObject, width),
    OX_SHAPE_FIELD("Height", doubleType, doubleGetter, doubleSetter, RectShapeObject, height),
};

PropertyRow sRoundRectShapeProperties[] = {
    OX_SHAPE_FIELD("Segments", integerType, intGetter, intSetter, RoundRectShapeObject, segments),
    OX_SHAPE_FIELD("CornerWidth", doubleType, doubleGetter, doubleSetter, RoundRectShapeObject, cornerWidth),
    OX_SHAPE_FIELD("CornerHeight", doubleType, doubleGetter, doubleSetter, RoundRectShapeObject, cornerHeight),
};

// Oval and rounded rectangle each have a Segments row because the field sits at a different offset
// in each, after different members. An arc inherits this one.
PropertyRow sOvalShapeProperties[] = {
    OX_SHAPE_FIELD("Segments", integerType, intGetter, intSetter, OvalShapeObject, segments),
};

// StartAngle has its own setter, which keeps the stored angle in one turn. ArcAngle is stored as
// given, because its sign is the direction of the sweep.
PropertyRow sArcShapeProperties[] = {
    OX_SHAPE_FIELD("StartAngle", doubleType, doubleGetter, ArcStartAngleSetter, ArcShapeObject, startAngle),
    OX_SHAPE_FIELD("ArcAngle", doubleType, doubleGetter, doubleSetter, ArcShapeObject, arcAngle),
};

// The Image row's type is filled with the Picture class when it is built.
PropertyRow sPixmapShapeProperties[] = {
    {.flags = 0, .name = "Image", .type = nullptr, OX_FIELD(objGetter, objSetter, PixmapShapeObject, image)},
    {.flags = 0, .name = "SourceLeft", .type = &integerType, OX_FIELD(intGetter, intSetter, PixmapShapeObject, sourceLeft)},
    {.flags = 0, .name = "SourceTop", .type = &integerType, OX_FIELD(intGetter, intSetter, PixmapShapeObject, sourceTop)},
    {.flags = 0, .name = "SourceWidth", .type = &integerType,
     OX_FIELD(intGetter, intSetter, PixmapShapeObject, sourceWidth)},
    {.flags = 0, .name = "SourceHeight", .type = &integerType,
     OX_FIELD(intGetter, intSetter, PixmapShapeObject, sourceHeight)},
};

// Text and TextFont need the string accessors because the fields are held references. The
// alignments and the text unit are fields of the shape without a row here.
PropertyRow sStringShapeProperties[] = {
    OX_SHAPE_FIELD("Text", stringType, stringGetter, stringSetter, StringShapeObject, text),
    OX_SHAPE_FIELD("TextFont", stringType, stringGetter, stringSetter, StringShapeObject, textFont),
    OX_SHAPE_FIELD("TextSize", doubleType, doubleGetter, doubleSetter, StringShapeObject, textSize),
    OX_SHAPE_FIELD("Bold", booleanType, boolGetter, boolSetter, StringShapeObject, bold),
    OX_SHAPE_FIELD("Italic", booleanType, boolGetter, boolSetter, StringShapeObject, italic),
    OX_SHAPE_FIELD("Underline", booleanType, boolGetter, boolSetter, StringShapeObject, underline),
};

// Setting X2 or Y2 moves only the end point, whereas the inherited X and Y carry the end and
// control points along.
PropertyRow sCurveShapeProperties[] = {
    OX_SHAPE_FIELD("X2", doubleType, doubleGetter, doubleSetter, CurveShapeObject, x2),
    OX_SHAPE_FIELD("Y2", doubleType, doubleGetter, doubleSetter, CurveShapeObject, y2),
    OX_SHAPE_FIELD("Order", integerType, intGetter, CurveOrderSetter, CurveShapeObject, order),
    OX_SHAPE_FIELD("Segments", integerType, intGetter, intSetter, CurveShapeObject, segments),
};

// Count has a getter and no setter; the number changes only through the methods that add and
// remove children.
PropertyRow sGroupProperties[] = {
    {.flags = 4, .name = "Count", .type = &integerType, OX_GETTER(Group2DCount)},
};
PropertyRow sFigureProperties[] = {
    {.flags = 4, .name = "Count", .type = &integerType, OX_GETTER(Group2DCount)},
};

#undef OX_SHAPE_FIELD

ParamRow sPointParams[] = {{.name = "x", .parameterType = &doubleType}, {.name = "y", .parameterType = &doubleType}};
// Declared on RectShape alone and inherited by the rounded rectangle, oval, arc and pixmap, whose
// differing outlines are told apart by the kind tag and not by overriding.
MethodRow sRectShapeMethods[] = {
    {.name = "Contains", .returnType = &booleanType, OX_PARAMS(sPointParams), .method = OX_IMPL(RectShapeContains),
     .flags = 4},
};

// The null type is a placeholder that PixmapShapeClass replaces with the Picture class before the
// rows are used.
ParamRow sImageParams[] = {{.name = "image", .parameterType = nullptr}};
// Two overloads, told apart by their parameters: one takes nothing, the other an image.
MethodRow sPixmapShapeMethods[] = {
    {.name = "Constructor", .method = OX_IMPL(PixmapShapeConstructor), .flags = 0},
    {.name = "Constructor", OX_PARAMS(sImageParams), .method = OX_IMPL(PixmapShapeImageCtor), .flags = 0},
};

// Shared by the control point methods and by Item and Remove of both groups and figures, so its
// name and type must suit all of them.
ParamRow sIndexParams[] = {{.name = "index", .parameterType = &integerType}};
// Each row is a value with an index: the method reads it, and the setter handles an assignment to
// it.
MethodRow sCurveShapeMethods[] = {
    {.name = "ControlX", .returnType = &doubleType, OX_PARAMS(sIndexParams), .method = OX_IMPL(CurveGetControlX),
     .setter = OX_IMPL(CurveSetControlX), .extendsAssigns = kMethodAssigns, .flags = 4},
    {.name = "ControlY", .returnType = &doubleType, OX_PARAMS(sIndexParams), .method = OX_IMPL(CurveGetControlY),
     .setter = OX_IMPL(CurveSetControlY), .extendsAssigns = kMethodAssigns, .flags = 4},
};

// The child rows of a group and of a figure; the object types are filled
// when the class is built (Object2D for a group, CurveShape for a figure).
struct ChildRows {
    // The name stays null until Make fills the row in.
    ParamRow object[1] = {{.name = nullptr}};
    // The index is the same for every class; only the second row depends on the child type.
    ParamRow indexObject[2] = {{.name = "index", .parameterType = &integerType}, {.name = nullptr}};
    // FigureShapeClass copies exactly this many rows, so a change of size has to be made there and
    // in sFigureMethods too.
    MethodRow methods[5];
    // The method rows point into this object's own parameter arrays. The object must therefore
    // live as long as the definition and must not be moved, and a second Make with another type
    // would change the parameters of the class built first. That is why groups and figures each
    // have a static one.
    MethodRow* Make(const char* name, const PropertyType* type)
    {
        object[0] = {.name = name, .parameterType = type};
        indexObject[1] = {.name = name, .parameterType = type};
        methods[0] = {.name = "Append", OX_PARAMS(object), .method = OX_IMPL(Group2DAppend), .flags = 4};
        methods[1] = {.name = "Insert", OX_PARAMS(indexObject), .method = OX_IMPL(Group2DInsert), .flags = 4};
        methods[2] = {.name = "Item", .returnType = type, OX_PARAMS(sIndexParams), .method = OX_IMPL(Group2DGetItem),
                      .setter = OX_IMPL(Group2DSetItem), .extendsAssigns = kMethodAssigns, .flags = 4};
        // The two Remove rows are overloads: one finds the child by object, the other by index.
        methods[3] = {.name = "Remove", OX_PARAMS(object), .method = OX_IMPL(Group2DRemoveByObject), .flags = 4};
        methods[4] = {.name = "Remove", OX_PARAMS(sIndexParams), .method = OX_IMPL(Group2DRemoveByIndex), .flags = 4};
        return methods;
    }
};

ChildRows sGroupRows;
ChildRows sFigureRows;

// Figures take coordinates as singles, while the curves store doubles.
ParamRow sLineParams[] = {
    {.name = "x1", .parameterType = &singleType}, {.name = "y1", .parameterType = &singleType},
    {.name = "x2", .parameterType = &singleType}, {.name = "y2", .parameterType = &singleType},
};
// Both end points come first and the control point last, so the first four parameters match those
// of a line.
ParamRow sQuadParams[] = {
    {.name = "x1", .parameterType = &singleType},  {.name = "y1", .parameterType = &singleType},
    {.name = "x2", .parameterType = &singleType},  {.name = "y2", .parameterType = &singleType},
    {.name = "cx1", .parameterType = &singleType}, {.name = "cy1", .parameterType = &singleType},
};
ParamRow sCubicParams[] = {
    {.name = "x1", .parameterType = &singleType},  {.name = "y1", .parameterType = &singleType},
    {.name = "x2", .parameterType = &singleType},  {.name = "y2", .parameterType = &singleType},
    {.name = "cx1", .parameterType = &singleType}, {.name = "cy1", .parameterType = &singleType},
    {.name = "cx2", .parameterType = &singleType}, {.name = "cy2", .parameterType = &singleType},
};
// Five child rows followed by three for adding edges. They are empty until FigureShapeClass is
// first called.
MethodRow sFigureMethods[8];

// One definition, built once from its spec.
template <ObjectDefinition* (*Super)()>
ObjectDefinition* Shape(ObjectDefinition& definition, ClassSpec spec)
{
    // The superclass is fetched only while the definition is still missing, and that call builds
    // it if need be. A first call to ArcShapeClass thus goes through OvalShape, RectShape and
    // Object2D, and the definitions are completed from the root downwards. The spec is taken by
    // value so the superclass can be filled in here.
    if (!definition.IsDefined()) {
        spec.super = Super();
        DefineClass(definition, spec);
    }
    return &definition;
}

} // namespace

ObjectDefinition* Object2DClass()
{
    // The static gives the definition a fixed address, so the pointer can be kept and compared.
    static ObjectDefinition sDefinition;
    return Shape<ObjectClass>(sDefinition, {.name = "Object2D",
                                            .objectSize = sizeof(Object2DObject),
                                            .initializer = OX_IMPL(Object2DConstructor),
                                            .properties = sObject2DProperties});
}

// Each object struct begins with its superclass's struct, so the offsets in inherited rows are
// right for the subclass too. Keep that order when adding fields, and keep objectSize tied to the
// same struct.
ObjectDefinition* RectShapeClass()
{
    static ObjectDefinition sDefinition;
    return Shape<Object2DClass>(sDefinition, {.name = "RectShape",
                                              .objectSize = sizeof(RectShapeObject),
                                              .initializer = OX_IMPL(RectShapeConstructor),
                                              .methods = sRectShapeMethods,
                                              .properties = sRectShapeProperties});
}

ObjectDefinition* RoundRectShapeClass()
{
    static ObjectDefinition sDefinition;
    return Shape<RectShapeClass>(sDefinition, {.name = "RoundRectShape",
                                               .objectSize = sizeof(RoundRectShapeObject),
                                               .initializer = OX_IMPL(RoundRectShapeConstructor),
                                               .properties = sRoundRectShapeProperties});
}

ObjectDefinition* OvalShapeClass()
{
    static ObjectDefinition sDefinition;
    return Shape<RectShapeClass>(sDefinition, {.name = "OvalShape",
                                               .objectSize = sizeof(OvalShapeObject),
                                               .initializer = OX_IMPL(OvalShapeConstructor),
                                               .properties = sOvalShapeProperties});
}

// The superclass is OvalShape, matching ArcShapeObject, which starts with an OvalShapeObject.
ObjectDefinition* ArcShapeClass()
{
    static ObjectDefinition sDefinition;
    return Shape<OvalShapeClass>(sDefinition, {.name = "ArcShape",
                                               .objectSize = sizeof(ArcShapeObject),
                                               .initializer = OX_IMPL(ArcShapeConstructor),
                                               .properties = sArcShapeProperties});
}

ObjectDefinition* PixmapShapeClass()
{
    static ObjectDefinition sDefinition;
    // The Picture type is looked up only on the first call, and it must be stored in both tables
    // before the spec below is put together, because KeepResolvedRows reads them there.
    if (!sDefinition.IsDefined()) {
        const PropertyType* picture = ClassTypeOr(GetClassServices().pictureClass);
        sPixmapShapeProperties[0].type = picture;
        sImageParams[0].parameterType = picture;
    }
    return Shape<RectShapeClass>(sDefinition, {.name = "PixmapShape",
                                               .objectSize = sizeof(PixmapShapeObject),
                                               .initializer = OX_IMPL(PixmapShapeConstructor),
                                               .finalizer = OX_IMPL(PixmapShapeDestructor),
                                               .methods = KeepResolvedRows(sPixmapShapeMethods),
                                               .properties = KeepResolvedRows(sPixmapShapeProperties)});
}

// The finalizer is needed for the two strings the shape holds.
ObjectDefinition* StringShapeClass()
{
    static ObjectDefinition sDefinition;
    return Shape<Object2DClass>(sDefinition, {.name = "StringShape",
                                              .objectSize = sizeof(StringShapeObject),
                                              .initializer = OX_IMPL(StringShapeConstructor),
                                              .finalizer = OX_IMPL(StringShapeDestructor),
                                              .properties = sStringShapeProperties});
}

// No finalizer: the points are stored by value and the curve holds no references.
ObjectDefinition* CurveShapeClass()
{
    static ObjectDefinition sDefinition;
    return Shape<Object2DClass>(sDefinition, {.name = "CurveShape",
                                              .objectSize = sizeof(CurveShapeObject),
                                              .initializer = OX_IMPL(CurveShapeConstructor),
                                              .methods = sCurveShapeMethods,
                                              .properties = sCurveShapeProperties});
}

ObjectDefinition* Group2DClass()
{
    static ObjectDefinition sDefinition;
    // Object2DClass is called for the child's type, which also builds the superclass before the
    // group itself. The guard keeps the rows from being rewritten once the definition uses them.
    if (!sDefinition.IsDefined()) sGroupRows.Make("object2D", Object2DClass());
    return Shape<Object2DClass>(sDefinition, {.name = "Group2D",
                                              .objectSize = sizeof(Group2DObject),
                                              .initializer = OX_IMPL(Group2DConstructor),
                                              .finalizer = OX_IMPL(Group2DDestructor),
                                              .methods = sGroupRows.methods,
                                              .properties = sGroupProperties});
}

ObjectDefinition* FigureShapeClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined()) {
        // Children of a figure are typed as curves, where a group takes any Object2D. The call
        // also makes sure that CurveShape is defined.
        MethodRow* children = sFigureRows.Make("curveShape", CurveShapeClass());
        // The copies still point to the parameter arrays inside sFigureRows. All eight rows must
        // be in place before the definition is built below.
        for (int i = 0; i < 5; ++i) sFigureMethods[i] = children[i];
        sFigureMethods[5] = {.name = "AddLine", OX_PARAMS(sLineParams), .method = OX_IMPL(FigureShapeAddLine), .flags = 4};
        sFigureMethods[6] = {.name = "AddQuad", OX_PARAMS(sQuadParams), .method = OX_IMPL(FigureShapeAddQuad), .flags = 4};
        sFigureMethods[7] = {.name = "AddCubic", OX_PARAMS(sCubicParams), .method = OX_IMPL(FigureShapeAddCubic),
                             .flags = 4};
    }
    // A figure has the same layout as a group, so the walks can treat both as a Group2DObject. Its
    // superclass is Object2D all the same, which means a figure does not count as a Group2D in the
    // class tree.
    return Shape<Object2DClass>(sDefinition, {.name = "FigureShape",
                                              .objectSize = sizeof(Group2DObject),
                                              .initializer = OX_IMPL(FigureShapeConstructor),
                                              .finalizer = OX_IMPL(FigureShapeDestructor),
                                              .methods = sFigureMethods,
                                              .properties = sFigureProperties});
}

// The exported sizes use the same sizeof expressions as the definitions, so the two cannot drift
// apart. The extern "C" gives the constants external linkage, which a const at namespace level
// would otherwise lack.
extern "C" OMBRIX_API const int32_t kObject2DInstanceSize = int32_t(sizeof(Object2DObject));
extern "C" OMBRIX_API const int32_t kRectShapeInstanceSize = int32_t(sizeof(RectShapeObject));
extern "C" OMBRIX_API const int32_t kRoundRectShapeInstanceSize = int32_t(sizeof(RoundRectShapeObject));
extern "C" OMBRIX_API const int32_t kOvalShapeInstanceSize = int32_t(sizeof(OvalShapeObject));
extern "C" OMBRIX_API const int32_t kArcShapeInstanceSize = int32_t(sizeof(ArcShapeObject));
extern "C" OMBRIX_API const int32_t kPixmapShapeInstanceSize = int32_t(sizeof(PixmapShapeObject));
extern "C" OMBRIX_API const int32_t kStringShapeInstanceSize = int32_t(sizeof(StringShapeObject));
extern "C" OMBRIX_API const int32_t kCurveShapeInstanceSize = int32_t(sizeof(CurveShapeObject));
extern "C" OMBRIX_API const int32_t kGroup2DInstanceSize = int32_t(sizeof(Group2DObject));

extern "C" OMBRIX_API void CreateObject2DClasses()
{
    // The braced list is evaluated from left to right and in full before the loop starts, so all
    // ten definitions exist when the first is registered. Superclasses stand before their
    // subclasses, and that is also the order of registration.
    for (ObjectDefinition* definition :
         {Object2DClass(), RectShapeClass(), RoundRectShapeClass(), OvalShapeClass(), ArcShapeClass(),
          PixmapShapeClass(), StringShapeClass(), CurveShapeClass(), Group2DClass(), FigureShapeClass()})
        addIntrinsicClass(definition);
}
