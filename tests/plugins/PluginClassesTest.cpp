// The classes the shapes plug-in registers, as the library finalized them:
// layout, members, events, handlers and interfaces, and the records it
// survived.
#include <gtest/gtest.h>

#include <string>

#include <ombrix/plugin.h>

#include "PluginTestSupport.h"
#include "core/classes/ClassDefinition.h"
#include "plugins/DeclarationParser.h"
#include "plugins/PluginClasses.h"

namespace {

using plugin_test::LoadApplication;

// Checks what the runtime made of the classes and interfaces that the test application's plug-ins
// register. Tests that look classes up call LoadApplication first and then inspect two views of a
// class: the definition, with its linked lists of hooks, methods and interfaces, and the runtime
// class that instances point to. Field values go through Get and Set, which find a property in the
// object's runtime class and call its accessor with the parameter stored beside it. The final test
// instead feeds one declaration straight to the method builder.
const RuntimeProperty* PropertyNamed(const RuntimeClass* cls, const char* name)
{
    for (int32_t i = 0; i < cls->properties.count; ++i)
        if (string(cls->properties.entries[i].name) == name) return &cls->properties.entries[i];
    return nullptr;
}

// T has to be the accessor's real value type, since the cast is unchecked. A missing getter is
// recorded as a failure and gives T{}, so the test goes on. A string getter returns a reference
// that the caller must adopt or unlock.
template <typename T>
T Get(RuntimeObject* object, const char* name)
{
    const RuntimeProperty* property = PropertyNamed(object->classPtr, name);
    EXPECT_TRUE(property && property->getter) << name;
    if (!property || !property->getter) return T{};
    return reinterpret_cast<T (*)(RuntimeObject*, intptr_t)>(property->getter)(object, property->accessorParameter);
}

// The value is the last argument, after the accessor parameter. A failed ASSERT_TRUE leaves only
// this function, not the test that called it.
template <typename T>
void Set(RuntimeObject* object, const char* name, T value)
{
    const RuntimeProperty* property = PropertyNamed(object->classPtr, name);
    ASSERT_TRUE(property && property->setter) << name;
    reinterpret_cast<void (*)(RuntimeObject*, intptr_t, T)>(property->setter)(object, property->accessorParameter,
                                                                             value);
}

// Searches the definition's own hooks; those of its superclass are not followed.
const ObjectHook* HookNamed(const ObjectDefinition& defn, const char* name)
{
    for (const ObjectHook* hook = defn.hooks; hook; hook = hook->next)
        if (hook->name == string(name)) return hook;
    return nullptr;
}

// Only methods the class itself declares count, not inherited ones.
bool HasMethod(const ObjectDefinition& defn, const char* name)
{
    for (const ObjectMethod* method = defn.methods; method; method = method->next)
        if (method->name == string(name)) return true;
    return false;
}

TEST(PluginClasses, LayoutFollowsTheSuperclass)
{
    LoadApplication();
    LoadedClass* shape = FindLoadedClass(string("OXTestShape"));
    // The name is given in lower case on purpose: lookup ignores case.
    LoadedClass* square = FindLoadedClass(string("oxtestsquare"));
    ASSERT_TRUE(shape && square);
    EXPECT_EQ(shape->record->dataOffset, kObjectHeaderSize);
    EXPECT_EQ(shape->definition.super, ObjectClass());
    EXPECT_EQ(square->definition.super, &shape->definition);
    // A subclass's data starts where the superclass's object ends, so inherited fields keep their
    // offsets. If a shape took 40 bytes and a square added 8, the square's data would start at 40
    // and its object would be 48 long.
    EXPECT_EQ(square->record->dataOffset, shape->definition.objectSize);
    EXPECT_EQ(square->definition.objectSize, shape->definition.objectSize + square->record->dataSize);

    RuntimeClass* cls = RuntimeLookupClass(string("OXTestSquare").Storage());
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->instanceSize, square->definition.objectSize);
    EXPECT_EQ(PluginGetClassRef("oxtestsquare"), cls);
}

TEST(PluginClasses, InstancesKeepTheirFieldsApart)
{
    LoadApplication();
    RuntimeObject* square = PluginNewInstance("OXTestSquare");
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(Get<int32_t>(square, "Width"), 10);  // the superclass's constructor ran
    // Side, Width and Scale are all written before they are read back, so fields sharing memory
    // would show up as overwritten values. The Area of 4.5 checked below is Width 3 times Scale
    // 1.5.
    Set<int32_t>(square, "Side", 7);
    Set<int32_t>(square, "Width", 3);
    Set<double>(square, "Scale", 1.5);
    EXPECT_EQ(Get<int32_t>(square, "Side"), 7);
    EXPECT_EQ(Get<int32_t>(square, "Width"), 3);
    EXPECT_DOUBLE_EQ(Get<double>(square, "Scale"), 1.5);
    EXPECT_DOUBLE_EQ(Get<double>(square, "Area"), 4.5);
    // The temporary string lives only until the call returns, so the value can be read back only
    // if the setter took its own reference.
    Set<stringStorage*>(square, "Title", string("Hello").Storage());
    EXPECT_EQ(string::Adopt(Get<stringStorage*>(square, "Title")), string("Hello"));
    Set<int32_t>(square, "Visible", 1);
    EXPECT_EQ(Get<int32_t>(square, "Visible"), 1);
    EXPECT_EQ(PropertyNamed(square->classPtr, "Broken"), nullptr);  // unknown type: left out

    // The class comes from the object passed in, not from a name; a nil object gives nil.
    RuntimeObject* again = PluginNewOfSameClass(square);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->classPtr, square->classPtr);
    OMBRUnlockObject(again);
    OMBRUnlockObject(square);
    EXPECT_EQ(PluginNewOfSameClass(nullptr), nullptr);
}

TEST(PluginClasses, MembersAndEvents)
{
    LoadApplication();
    const ObjectDefinition& shape = FindLoadedClass(string("OXTestShape"))->definition;
    EXPECT_TRUE(HasMethod(shape, "Grow"));
    EXPECT_TRUE(HasMethod(shape, "SetWidthTwice"));
    EXPECT_TRUE(HasMethod(shape, "Declared"));
    EXPECT_FALSE(HasMethod(shape, "Bad"));  // its parameter type is unknown
    EXPECT_TRUE(HasMethod(shape, "Diagonal"));  // from the tools plug-in's extension

    const ObjectHook* resized = HookNamed(shape, "Resized");
    const ObjectHook* closed = HookNamed(shape, "Closed");
    ASSERT_TRUE(resized && closed);
    // Events are numbered from 0 in the order they are declared.
    EXPECT_EQ(resized->index, 0);
    EXPECT_EQ(closed->index, 1);
    EXPECT_EQ(ListLength(shape.hooks), 2);  // the second "resized" was left out

    const ObjectDefinition& square = FindLoadedClass(string("OXTestSquare"))->definition;
    EXPECT_TRUE(HasMethod(square, "Draw"));
    EXPECT_TRUE(HasMethod(square, "Shrink"));  // three-word rows of a version-6 record
    // The handler of the superclass's event is what the object holds for it.
    RuntimeObject* object = PluginNewInstance("OXTestSquare");
    ASSERT_NE(object, nullptr);
    OMBRproc handler = GetEventInstance(object, const_cast<ObjectHook*>(resized));
    ASSERT_NE(handler, nullptr);
    // The looked-up handler is called directly with the object and the event's argument. That 33
    // lands in Side, a field of the square, shows that the subclass's handler was found.
    reinterpret_cast<void (*)(RuntimeObject*, int32_t)>(handler)(object, 33);
    EXPECT_EQ(Get<int32_t>(object, "Side"), 33);
    EXPECT_EQ(GetEventInstance(object, nullptr), nullptr);
    EXPECT_EQ(GetEventInstance(nullptr, const_cast<ObjectHook*>(resized)), nullptr);
    OMBRUnlockObject(object);
}

TEST(PluginClasses, InterfacesByNameWithoutSpaces)
{
    LoadApplication();
    const ObjectDefinition& square = FindLoadedClass(string("OXTestSquare"))->definition;
    ASSERT_EQ(ListLength(square.interfaces), 1);  // the name after ", " begins with a space
    EXPECT_EQ(std::string(TextOf(square.interfaces->interface->className)), "OXTestDrawable");
    EXPECT_TRUE(square.interfaces->interface->isAnInterface);

    RuntimeObject* object = PluginNewInstance("OXTestSquare");
    ASSERT_NE(object, nullptr);
    // The result is a plain function that takes the object first; calling it leaves 1 in Side. The
    // nil answers below cover a method the interface lacks, an unknown interface, and a class that
    // does not implement the interface.
    OMBRproc draw = GetInterfaceRoutine(object, "OXTestDrawable", "Draw");
    ASSERT_NE(draw, nullptr);
    reinterpret_cast<void (*)(RuntimeObject*)>(draw)(object);
    EXPECT_EQ(Get<int32_t>(object, "Side"), 1);
    EXPECT_EQ(GetInterfaceRoutine(object, "OXTestDrawable", "Missing"), nullptr);
    EXPECT_EQ(GetInterfaceRoutine(object, "NoSuchInterface", "Draw"), nullptr);
    RuntimeObject* shape = PluginNewInstance("OXTestShape");
    EXPECT_EQ(GetInterfaceRoutine(shape, "OXTestDrawable", "Draw"), nullptr);
    OMBRUnlockObject(shape);
    OMBRUnlockObject(object);
}

TEST(PluginClasses, BadRecordsAreSurvived)
{
    const auto& app = LoadApplication();
    // Superclasses naming each other: one of them is taken as having none.
    LoadedClass* a = FindLoadedClass(string("OXTestLoopA"));
    LoadedClass* b = FindLoadedClass(string("OXTestLoopB"));
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(!a->definition.super || !b->definition.super);
    // Both classes were still laid out: breaking the loop at one of them gives the other a
    // superclass with a known size.
    EXPECT_NE(a->record->dataOffset, 0);
    EXPECT_NE(b->record->dataOffset, 0);
    EXPECT_NE(app.messages.find("is its own superclass"), std::string::npos) << app.messages;

    LoadedClass* broken = FindLoadedClass(string("OXTestBroken"));
    // The class is filed even though its superclass and members were rejected.
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->definition.super, nullptr);  // unknown superclass
    EXPECT_EQ(broken->definition.properties, nullptr);
    EXPECT_EQ(broken->definition.methods, nullptr);
    EXPECT_NE(app.messages.find("a nil list of properties"), std::string::npos) << app.messages;
    EXPECT_NE(app.messages.find("Duplicate name"), std::string::npos) << app.messages;
    EXPECT_NE(app.messages.find("Unknown type \"NoSuchType\""), std::string::npos) << app.messages;

    // Named like a built-in class, or a second time: not filed.
    EXPECT_EQ(pluginObjectType("object"), ObjectClass());
    EXPECT_NE(FindLoadedClass(string("OXTestShape"))->record->dataSize, 100);
    // Two names lead to one and the same definition.
    EXPECT_EQ(pluginObjectType("DatabaseCursor"), pluginObjectType("RecordSet"));
}

} // namespace

namespace {

TEST(PluginClasses, ProcedureInformationWhenAsked)
{
    LoadedPlugin plugin;
    plugin.needsProcInfo = 1;
    // Any function address will do here, since neither entry is called; only the declaration text
    // matters.
    OMBRmethodDefinition6 row{reinterpret_cast<OMBRproc>(&PluginNewInstance),
                              reinterpret_cast<OMBRproc>(&PluginNewInstance), "F(b As Boolean, i As Integer) As Boolean"};
    MethodRow method{};
    string name;
    // The type codes are two bits wide, with the result at bit 4 and the parameters from bit 6 up,
    // the object first. The method comes to 0xDD5. The setter leaves the result bits clear and
    // adds the Boolean value at bit 12, giving 0x1DC5.
    ASSERT_TRUE(BuildPropertyMethod(&plugin, name, &method, &row, true));
    // 5, result Boolean (1 << 4), object (3 << 6), Boolean (1 << 8), Integer (3 << 10).
    EXPECT_EQ(method.method.procInfo, 0x5u | 1u << 4 | 3u << 6 | 1u << 8 | 3u << 10);
    EXPECT_EQ(method.method.mixedMode, 1u);
    // The setter returns nothing and takes the value last.
    EXPECT_EQ(method.setter.procInfo, 0x5u | 3u << 6 | 1u << 8 | 3u << 10 | 1u << 12);
    // The builder allocated this list, and method is filled again below, so it has to be freed
    // first or its pointer would be lost.
    FreeParsedParams(method.params, method.paramCount);
    plugin.needsProcInfo = 0;
    ASSERT_TRUE(BuildPropertyMethod(&plugin, name, &method, &row, false));
    EXPECT_EQ(method.method.procInfo, 0u);
    FreeParsedParams(method.params, method.paramCount);
}

} // namespace
