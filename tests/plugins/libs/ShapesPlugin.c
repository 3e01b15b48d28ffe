/* A plug-in that adds classes: a shape with properties kept by the library's
   field accessors and by functions of its own, methods, events, a handler of
   its superclass's event, an interface, and classes whose records are wrong
   in the ways the library must survive. Written in plain C against
   <ombrix/plugin.h> alone. */
#include <ombrix/plugin.h>

#include <stddef.h>
#include <string.h>

typedef struct ShapeData {
    int32_t width;
    stringStorage* title;
    double scale;
    int32_t visible; /* Boolean through the library's accessor */
    int32_t grown;
} ShapeData;

typedef struct SquareData {
    int32_t side;
} SquareData;

static OMBRclassDefinition sShape;
static OMBRclassDefinition sSquare;
static int32_t sConstructed = 0;
static int32_t sDestroyed = 0;

static ShapeData* Shape(RuntimeObject* object)
{
    return (ShapeData*)((char*)object + sShape.dataOffset);
}

static void ShapeConstructor(RuntimeObject* object)
{
    Shape(object)->width = 10;
    ++sConstructed;
}

static void (*sUnlockString)(stringStorage*);

static void ShapeDestructor(RuntimeObject* object)
{
    /* The plug-in's data holds a reference to its title, given back here. */
    sUnlockString(Shape(object)->title);
    Shape(object)->title = 0;
    ++sDestroyed;
}

static double ShapeAreaGetter(RuntimeObject* object, intptr_t param)
{
    (void)param;
    return Shape(object)->width * Shape(object)->scale;
}

static int32_t ShapeGrow(RuntimeObject* object, int32_t by)
{
    Shape(object)->width += by;
    ++Shape(object)->grown;
    return Shape(object)->width;
}

static void ShapeSetWidthTwice(RuntimeObject* object, int32_t value)
{
    Shape(object)->width = 2 * value;
}

static int32_t ShapeCounts(void)
{
    return sConstructed * 1000 + sDestroyed;
}

static void SquareDraw(RuntimeObject* object)
{
    ((SquareData*)((char*)object + sSquare.dataOffset))->side += 1;
}

static void SquareResized(RuntimeObject* object, int32_t width)
{
    ((SquareData*)((char*)object + sSquare.dataOffset))->side = width;
}

static OMBRproperty sShapeProperties[] = {
    {"", "Width", "Integer", 0, OMBRnoImplementation, OMBRnoImplementation, offsetof(ShapeData, width), 0, {0, 0}},
    {"", "Title", "String", 0, OMBRnoImplementation, OMBRnoImplementation, offsetof(ShapeData, title), 0, {0, 0}},
    {"", "Scale", "Double", 0, OMBRnoImplementation, OMBRnoImplementation, offsetof(ShapeData, scale), 0, {0, 0}},
    {"", "Visible", "Boolean", 0, OMBRnoImplementation, OMBRnoImplementation, offsetof(ShapeData, visible), 0, {0, 0}},
    {"", "Area", "Double", 0, (OMBRproc)ShapeAreaGetter, 0, 0, 0, {0, 0}},
    {"", "Broken", "NoSuchType", 0, OMBRnoImplementation, 0, 0, 0, {0, 0}},
};

static OMBRmethodDefinition sShapeMethods[] = {
    {(OMBRproc)ShapeGrow, 0, "Function Grow(by As Integer) As Integer", 0},
    {(OMBRproc)ShapeSetWidthTwice, 0, "Sub SetWidthTwice(value As Integer)", 0},
    {(OMBRproc)ShapeGrow, 0, "Function Bad(x As NoSuchType) As Integer", 0},
    {OMBRnoImplementation, 0, "Sub Declared()", 0},
};

static OMBRevent sShapeEvents[] = {
    {"Resized(width As Integer)", 0},
    {"Closed()", 0},
    {"resized()", 0}, /* a second event of the same name is left out */
};

static OMBRmethodDefinition sShapeEntries[] = {
    {(OMBRproc)ShapeCounts, 0, "Function Counts() As Integer", 0},
};

static OMBRclassDefinition sShape = {
    .version = 9,
    .name = "OXTestShape",
    .superName = "Object",
    .dataSize = sizeof(ShapeData),
    .constructor = (OMBRproc)ShapeConstructor,
    .destructor = (OMBRproc)ShapeDestructor,
    .properties = sShapeProperties,
    .propertyCount = sizeof sShapeProperties / sizeof sShapeProperties[0],
    .methods = sShapeMethods,
    .methodCount = sizeof sShapeMethods / sizeof sShapeMethods[0],
    .events = sShapeEvents,
    .eventCount = sizeof sShapeEvents / sizeof sShapeEvents[0],
    .methods2 = sShapeEntries,
    .methodCount2 = 1,
};

static OMBRmethodDefinition sDrawableMethods[] = {
    {0, 0, "Sub Draw()", 0},
};

static OMBRinterfaceDefinition sDrawable = {7, "OXTestDrawable", sDrawableMethods, 1};

static OMBRproperty sSquareProperties[] = {
    {"", "Side", "Integer", 0, OMBRnoImplementation, OMBRnoImplementation, offsetof(SquareData, side), 0, {0, 0}},
};

/* Three-word rows: a record of version 6. */
static OMBRmethodDefinition6 sSquareMethods[] = {
    {(OMBRproc)SquareDraw, 0, "Sub Draw()"},
    {(OMBRproc)ShapeGrow, 0, "Function Shrink(by As Integer) As Integer"},
};

static OMBReventInstance sSquareHandlers[] = {
    {"Resized", (OMBRproc)SquareResized},
};

static OMBRclassDefinition sSquare = {
    .version = 6,
    .name = "OXTestSquare",
    .superName = "OXTestShape",
    .dataSize = sizeof(SquareData),
    .properties = sSquareProperties,
    .propertyCount = 1,
    .methods = sSquareMethods,
    .methodCount = 2,
    .eventInstances = sSquareHandlers,
    .eventInstanceCount = 1,
    .interfaces = "OXTestDrawable,OXTestMissing, OXTestDrawable",
};

/* Superclasses that name each other. */
static OMBRclassDefinition sLoopA = {.version = 7, .name = "OXTestLoopA", .superName = "OXTestLoopB", .dataSize = 4};
static OMBRclassDefinition sLoopB = {.version = 7, .name = "OXTestLoopB", .superName = "OXTestLoopA", .dataSize = 8};

/* Lists that are nil while their counts say otherwise, and a negative count. */
static OMBRclassDefinition sBroken = {
    .version = 7,
    .name = "OXTestBroken",
    .superName = "NoSuchClass",
    .dataSize = 4,
    .propertyCount = 3,
    .methodCount = 2,
    .eventCount = -5,
};

/* Named like a built-in class: ignored. */
static OMBRclassDefinition sObjectAgain = {.version = 7, .name = "object", .dataSize = 4};

void OMBRPluginMain(OMBRresolver resolver)
{
    OMBR_RESOLVE(resolver, RegisterPluginVersion)(7);
    sUnlockString = OMBR_RESOLVE(resolver, OMBRUnlockString);
    void (*registerClass)(OMBRclassDefinition*) = OMBR_RESOLVE(resolver, PluginRegisterClass);
    registerClass(&sShape);
    OMBR_RESOLVE(resolver, PluginRegisterInterface)(&sDrawable);
    registerClass(&sSquare);
    registerClass(&sLoopA);
    registerClass(&sLoopB);
    registerClass(&sBroken);
    registerClass(&sObjectAgain);
    registerClass(0);
    /* A second class of a name already filed is ignored. */
    static OMBRclassDefinition again = {.version = 7, .name = "OXTESTSHAPE", .dataSize = 100};
    registerClass(&again);
}
