// The class definition of Graphics: its properties, methods and constants.
#include "app/startup/ClassRows.h"
#include "core/classes/ClassDefinition.h"
#include "graphics/language/RuntimeGraphics.h"

// The classes of pictures and vector shapes; the rows that name them join
// the class once those are part of the build.
ObjectDefinition* PictureClass() __attribute__((weak));
// Weak, like PictureClass: the program links without a definition, and the function's address is
// then null. GraphicsClass therefore passes the function itself to ClassTypeOr and does not call
// it directly.
ObjectDefinition* Object2DClass() __attribute__((weak));

namespace {

// Marks a size the caller left out. DrawPictureParts compares against a constant of its own with
// the same value, so the two must change together. For a picture 64 pixels wide, leaving out w1
// and w2 draws all 64; with w1 = 32 and w2 left out, the source width follows w1, so 32 pixels are
// drawn unscaled.
constexpr intptr_t kOwnSize = -10000;

// Shared by ClearRect, the plain oval and rectangle methods and _DrawFocusRing, so a change to a
// row changes the signature of each of them.
ParamRow sRectParams[] = {{.name = "x", .parameterType = &integerType},
                          {.name = "y", .parameterType = &integerType},
                          {.name = "width", .parameterType = &integerType},
                          {.name = "height", .parameterType = &integerType}};
// Two end points, unlike the rectangle rows, which give a corner and a size.
ParamRow sLineParams[] = {{.name = "x1", .parameterType = &integerType},
                          {.name = "y1", .parameterType = &integerType},
                          {.name = "x2", .parameterType = &integerType},
                          {.name = "y2", .parameterType = &integerType}};
// One table for DrawRoundRect and FillRoundRect, which keeps the outline and the filled form
// callable with the same arguments.
ParamRow sRoundRectParams[] = {{.name = "x", .parameterType = &integerType},
                               {.name = "y", .parameterType = &integerType},
                               {.name = "width", .parameterType = &integerType},
                               {.name = "height", .parameterType = &integerType},
                               {.name = "arcWidth", .parameterType = &integerType},
                               {.name = "arcHeight", .parameterType = &integerType}};
// The rows stand in the order of the arguments RuntimeGraphicsDrawPicture takes after the object
// and must stay in step with it. The image row has no type yet: GraphicsClass writes it through
// index 0, so that row has to stay first and the table cannot be const. The source offsets default
// to 0, the picture's top left corner.
ParamRow sPictureParams[] = {
    {.name = "image"},
    {.name = "x", .parameterType = &integerType},
    {.name = "y", .parameterType = &integerType},
    {.name = "w1", .parameterType = &integerType, .hasDefault = 1, .defaultValue = kOwnSize},
    {.name = "h1", .parameterType = &integerType, .hasDefault = 1, .defaultValue = kOwnSize},
    {.name = "sx", .parameterType = &integerType, .hasDefault = 1, .defaultValue = 0},
    {.name = "sy", .parameterType = &integerType, .hasDefault = 1, .defaultValue = 0},
    {.name = "w2", .parameterType = &integerType, .hasDefault = 1, .defaultValue = kOwnSize},
    {.name = "h2", .parameterType = &integerType, .hasDefault = 1, .defaultValue = kOwnSize}};
// A call with just str, x and y passes width 0 and condense false; the boolean default is written
// as a number because defaultValue serves every type.
ParamRow sStringParams[] = {{.name = "str", .parameterType = &stringType},
                            {.name = "x", .parameterType = &integerType},
                            {.name = "y", .parameterType = &integerType},
                            {.name = "width", .parameterType = &integerType, .hasDefault = 1, .defaultValue = 0},
                            {.name = "condense", .parameterType = &booleanType, .hasDefault = 1, .defaultValue = 0}};
// The type of object2D is filled in by GraphicsClass through index 0, so this row must stay first.
// With both deltas left out the call equals RuntimeGraphicsDrawObject, which passes 0 and 0.
ParamRow sObjectParams[] = {{.name = "object2D"},
                            {.name = "deltaX", .parameterType = &integerType, .hasDefault = 1, .defaultValue = 0},
                            {.name = "deltaY", .parameterType = &integerType, .hasDefault = 1, .defaultValue = 0}};
// Shared by StringWidth and StringDirection; StringHeight needs a wrap width as well and has its
// own table below.
ParamRow sTextParams[] = {{.name = "Text", .parameterType = &stringType}};
ParamRow sWrapParams[] = {{.name = "Text", .parameterType = &stringType},
                          {.name = "WrapWidth", .parameterType = &integerType}};
// Serves the three icon methods and Pixel. For Pixel the rows hold the position alone; the colour
// being assigned is not one of them.
ParamRow sPointParams[] = {{.name = "x", .parameterType = &integerType}, {.name = "y", .parameterType = &integerType}};
// Has static storage because the polygon row below keeps its address.
const PropertyType kIntegerArrayType{kPropertyTypeArray, {.elementType = &integerType}, 1};
ParamRow sPolygonParams[] = {{.name = "points", .parameterType = &kIntegerArrayType}};
// The HandleType constants further down give names to the values 1 to 4 for this argument.
ParamRow sHandleParams[] = {{.name = "type", .parameterType = &integerType}};

// A row without returnType belongs to a method that gives nothing back, and one without OX_PARAMS
// takes no arguments. Where trailing arguments have defaults, the row is bound to the function
// that takes them all: DrawObject goes to RuntimeGraphicsDrawObjectXY, not to the two-argument
// form. Pixel is the one row with a setter, so it can be read and assigned at a position.
MethodRow sGraphicsMethods[] = {
    {.name = "ClearRect", OX_PARAMS(sRectParams), .method = OX_IMPL(RuntimeGraphicsClearRect)},
    {.name = "DrawLine", OX_PARAMS(sLineParams), .method = OX_IMPL(RuntimeGraphicsDrawLine)},
    {.name = "DrawOval", OX_PARAMS(sRectParams), .method = OX_IMPL(RuntimeGraphicsDrawOval)},
    {.name = "DrawRect", OX_PARAMS(sRectParams), .method = OX_IMPL(RuntimeGraphicsDrawRect)},
    {.name = "DrawRoundRect", OX_PARAMS(sRoundRectParams), .method = OX_IMPL(RuntimeGraphicsDrawRoundRect)},
    {.name = "FillOval", OX_PARAMS(sRectParams), .method = OX_IMPL(RuntimeGraphicsFillOval)},
    {.name = "FillRect", OX_PARAMS(sRectParams), .method = OX_IMPL(RuntimeGraphicsFillRect)},
    {.name = "FillRoundRect", OX_PARAMS(sRoundRectParams), .method = OX_IMPL(RuntimeGraphicsFillRoundRect)},
    {.name = "DrawPicture", OX_PARAMS(sPictureParams), .method = OX_IMPL(RuntimeGraphicsDrawPicture)},
    {.name = "DrawString", OX_PARAMS(sStringParams), .method = OX_IMPL(RuntimeGraphicsDrawStringCondensed)},
    {.name = "DrawObject", OX_PARAMS(sObjectParams), .method = OX_IMPL(RuntimeGraphicsDrawObjectXY)},
    {.name = "StringWidth", .returnType = &integerType, OX_PARAMS(sTextParams),
     .method = OX_IMPL(RuntimeGraphicsStringWidth)},
    {.name = "StringHeight", .returnType = &integerType, OX_PARAMS(sWrapParams),
     .method = OX_IMPL(RuntimeGraphicsStringHeight)},
    {.name = "StringDirection", .returnType = &integerType, OX_PARAMS(sTextParams),
     .method = OX_IMPL(RuntimeGraphicsStringDirection)},
    {.name = "TextHeight", .returnType = &integerType, .method = OX_IMPL(RuntimeGraphicsTextHeight)},
    {.name = "TextAscent", .returnType = &integerType, .method = OX_IMPL(RuntimeGraphicsTextAscent)},
    {.name = "NextPage", .method = OX_IMPL(RuntimeGraphicsNextPage)},
    {.name = "DrawStopIcon", OX_PARAMS(sPointParams), .method = OX_IMPL(graphicsDrawStopIcon)},
    {.name = "DrawNoteIcon", OX_PARAMS(sPointParams), .method = OX_IMPL(graphicsDrawNoteIcon)},
    {.name = "DrawCautionIcon", OX_PARAMS(sPointParams), .method = OX_IMPL(graphicsDrawCautionIcon)},
    {.name = "Pixel", .returnType = &colourType, OX_PARAMS(sPointParams), .method = OX_IMPL(graphicsPixelGetter),
     .setter = OX_IMPL(graphicsPixelSetter), .extendsAssigns = kMethodAssigns},
    {.name = "DrawPolygon", OX_PARAMS(sPolygonParams), .method = OX_IMPL(graphicsDrawPolygon)},
    {.name = "FillPolygon", OX_PARAMS(sPolygonParams), .method = OX_IMPL(graphicsFillPolygon)},
    {.name = "_DrawFocusRing", OX_PARAMS(sRectParams), .method = OX_IMPL(RuntimeGraphicsDrawFocusRing)},
    {.name = "Handle", .returnType = &integerType, OX_PARAMS(sHandleParams),
     .method = OX_IMPL(RuntimeGraphicsHandleGetter)},
};

// The type in a row has to agree with what its accessors pass: uint32_t for a colour, int32_t for
// an integer, stringStorage* for a string and bool for a boolean. Width, Height, Copies, FirstPage
// and LastPage have no setter, and __oxf_mImp has neither accessor.
PropertyRow sGraphicsProperties[] = {
    {.name = "ForeColor", .type = &colourType, OX_GETTER(graphicsForeColorGetter), OX_SETTER(graphicsForeColorSetter)},
    {.name = "Width", .type = &integerType, OX_GETTER(graphicsWidthGetter)},
    {.name = "Height", .type = &integerType, OX_GETTER(graphicsHeightGetter)},
    {.name = "TextFont", .type = &stringType, OX_GETTER(graphicsTextFontGetter), OX_SETTER(graphicsTextFontSetter)},
    {.name = "TextSize", .type = &integerType, OX_GETTER(graphicsTextSizeGetter), OX_SETTER(graphicsTextSizeSetter)},
    {.name = "Copies", .type = &integerType, OX_GETTER(graphicsCopiesGetter)},
    {.name = "FirstPage", .type = &integerType, OX_GETTER(graphicsFirstPageGetter)},
    {.name = "LastPage", .type = &integerType, OX_GETTER(graphicsLastPageGetter)},
    {.name = "Bold", .type = &booleanType, OX_GETTER(graphicsBoldGetter), OX_SETTER(graphicsBoldSetter)},
    {.name = "Italic", .type = &booleanType, OX_GETTER(graphicsItalicGetter), OX_SETTER(graphicsItalicSetter)},
    {.name = "Underline", .type = &booleanType, OX_GETTER(graphicsUnderlineGetter), OX_SETTER(graphicsUnderlineSetter)},
    {.name = "PenWidth", .type = &integerType, OX_GETTER(graphicsPenWidthGetter), OX_SETTER(graphicsPenWidthSetter)},
    {.name = "PenHeight", .type = &integerType, OX_GETTER(graphicsPenHeightGetter),
     OX_SETTER(graphicsPenHeightSetter)},
    {.name = "UseOldRenderer", .type = &booleanType, OX_GETTER(graphicsUseOldRendererGetter),
     OX_SETTER(graphicsUseOldRendererSetter)},
    {.name = "__oxf_mImp", .type = &integerType},
};

// Values are written as text, so -1 is the string "-1". GraphicsClass takes the count from the
// array itself, and a new row needs no change there.
ConstantRow sGraphicsConstants[] = {
    {0, "TextDirectionUnknown", 1, "-1"}, {0, "TextDirectionLeftToRight", 1, "0"},
    {0, "TextDirectionRightToLeft", 1, "1"}, {0, "HandleTypeHDC", 1, "1"},
    {0, "HandleTypeCGrafPtr", 1, "2"},    {0, "HandleTypeGdkDrawablePtr", 1, "3"},
    {0, "HandleTypeGdkGCPtr", 1, "4"},
};

} // namespace

// Gives the one definition of the class. The first call fills it in; later calls find it defined
// and return the same pointer, which stays valid because the definition is static.
ObjectDefinition* GraphicsClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined()) {
        // Both types are set before DefineClass receives the method rows, since these refer to the
        // two parameter tables. They are found at run time because either class may be absent from
        // the build.
        sPictureParams[0].parameterType = ClassTypeOr(PictureClass);
        sObjectParams[0].parameterType = ClassTypeOr(Object2DClass);
        // The size comes from sizeof, so a field added to RuntimeGraphics enlarges new objects
        // without a change here. The method rows pass through KeepResolvedRows first, while the
        // property rows are handed over as they are.
        DefineClass(sDefinition, {
                                     .name = "Graphics",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(RuntimeGraphics),
                                     .finalizer = OX_IMPL(RuntimeGraphicsDestructor),
                                     .methods = KeepResolvedRows(sGraphicsMethods),
                                     .properties = sGraphicsProperties,
                                 });
        // Constants are not part of the description above and are added to the definition in a
        // step of their own, inside the same guard, so they too are filled in once.
        FillConstants(&sDefinition, sGraphicsConstants, int32_t(std::size(sGraphicsConstants)));
    }
    return &sDefinition;
}
