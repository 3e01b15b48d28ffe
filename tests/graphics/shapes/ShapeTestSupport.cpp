/*
 * Gives the shape tests their classes, shape objects and access to properties by name.
 * Registration runs once per process and comes before Held makes a shape. The typed accessors find
 * an object's class definition by its name, search it and its ancestors for the property row, and
 * call the getter or setter stored there. A property that is not found is reported as a test
 * failure.
 */
#include "ShapeTestSupport.h"

#include <ombrix/shapes.h>

#include <gtest/gtest.h>

#include "../GraphicsTestSupport.h"
#include "common/ExceptionClassMaker.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "core/classes/IntrinsicClasses.h"
#include "graphics/shapes/ShapeProperties.h"

namespace shape_test {

void RegisterShapeClasses()
{
    // The static's initialiser runs on the first call only, so fixtures and Held can both call
    // this freely. The language classes come first because RuntimeException is looked up as the
    // base of the exception class made here.
    static bool made = [] {
        graphics_test::RegisterLanguageClasses();
        stringStorage* name = StringFromCString("RuntimeException");
        RuntimeClass* base = RuntimeLookupClass(name);
        RuntimeUnlockString(name);
        test_support::MakeExceptionClass("InvalidParentException", base);
        CreateObject2DClasses();
        // Definitions already registered are passed over, so none is registered twice.
        for (ObjectDefinition* definition :
             {ObjectClass(), Object2DClass(), RectShapeClass(), RoundRectShapeClass(), OvalShapeClass(), ArcShapeClass(),
              PixmapShapeClass(), StringShapeClass(), CurveShapeClass(), Group2DClass(), FigureShapeClass()})
            if (!LookupObjectDefinition(definition)) PluginLookupObjectDefinition(definition);
        return true;
    }();
    (void)made;
}

Held::Held(ObjectDefinition* definition)
{
    RegisterShapeClasses();
    object_ = AsObject(NewShape(definition));
    EXPECT_NE(object_, nullptr);
}

namespace {

InstanceVariable* Row(ObjectDefinition* definition, const char* name)
{
    // Going from the object's own class up through super lets a subclass row win over an inherited
    // one of the same name.
    for (ObjectDefinition* d = definition; d; d = d->super)
        for (InstanceVariable* p = d->properties; p; p = p->next)
            if (p->name == string(name)) return p;
    return nullptr;
}

ObjectDefinition* DefinitionOf(RuntimeObject* object)
{
    for (ObjectDefinition* d : {FigureShapeClass(), Group2DClass(), CurveShapeClass(), StringShapeClass(),
                                PixmapShapeClass(), ArcShapeClass(), OvalShapeClass(), RoundRectShapeClass(),
                                RectShapeClass(), Object2DClass()})
        if (string(object->classPtr->name) == d->className) return d;
    // A class outside the list is treated as Object2D, so only the common properties are found for
    // it.
    return Object2DClass();
}

InstanceVariable* RowOf(RuntimeObject* object, const char* name)
{
    InstanceVariable* row = Row(DefinitionOf(object), name);
    EXPECT_NE(row, nullptr) << name;
    return row;
}

} // namespace

double GetDouble(RuntimeObject* object, const char* name)
{
    InstanceVariable* row = RowOf(object, name);
    // The getter is cast without a check, so the caller must pick the accessor that matches the
    // property's type.
    return row ? reinterpret_cast<double (*)(RuntimeObject*, intptr_t)>(row->getter)(object, row->param) : 0;
}

void SetDouble(RuntimeObject* object, const char* name, double value)
{
    if (InstanceVariable* row = RowOf(object, name))
        reinterpret_cast<void (*)(RuntimeObject*, intptr_t, double)>(row->setter)(object, row->param, value);
}

int32_t GetInteger(RuntimeObject* object, const char* name)
{
    InstanceVariable* row = RowOf(object, name);
    return row ? reinterpret_cast<int32_t (*)(RuntimeObject*, intptr_t)>(row->getter)(object, row->param) : 0;
}

void SetInteger(RuntimeObject* object, const char* name, int32_t value)
{
    if (InstanceVariable* row = RowOf(object, name))
        reinterpret_cast<void (*)(RuntimeObject*, intptr_t, int32_t)>(row->setter)(object, row->param, value);
}

std::string GetText(RuntimeObject* object, const char* name)
{
    InstanceVariable* row = RowOf(object, name);
    if (!row) return "";
    stringStorage* s = reinterpret_cast<stringStorage* (*)(RuntimeObject*, intptr_t)>(row->getter)(object, row->param);
    std::string text = StringToCString(s) ? StringToCString(s) : "";
    // Unlocked only after the characters have been copied into text.
    RuntimeUnlockString(s);
    return text;
}

bool HasProperty(ObjectDefinition* definition, const char* name) { return Row(definition, name) != nullptr; }

std::string KindText(const Object2DObject* shape)
{
    uint32_t k = shape->kind;  // most significant character first
    // Shifting makes the order independent of the machine's byte order: 0x41424344 gives "ABCD".
    return std::string{char(k >> 24), char(k >> 16), char(k >> 8), char(k)};
}

uint32_t References(RuntimeObject* object) { return object ? object->refCount : 0; }

} // namespace shape_test
