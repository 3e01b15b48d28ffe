// The link-name resolver and the registries of built-in classes and modules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "common/FreshProcess.h"
#include "core/AssertRecorder.h"
#include "core/ObjectTestSupport.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "core/classes/IntrinsicClasses.h"
#include "core/classes/Resolver.h"

namespace {

// Brings a function of any signature to the one pointer type the resolver stores. The tests
// register and compare the result but do not call through it.
RuntimeCode Code(auto* function)
{
    return reinterpret_cast<RuntimeCode>(function);
}

TEST(Resolver, TableNamesResolveWithoutRegardToCase)
{
    for (const char* name : {"stringGetter", "STRINGGETTER", "stringgetter"})
        EXPECT_EQ(ResolveLinkName(string(name)), Code(&stringGetter)) << name;
    EXPECT_EQ(ResolveLinkName(string("RuntimeLockString")), Code(&RuntimeLockString));
    EXPECT_EQ(ResolveLinkName(string("NoSuchEntryPoint")), nullptr);
    // A renamed row leads to its function.
    EXPECT_EQ(ResolveLinkName(string("CreateInstance")), Code(&RuntimeNewObject));
    // Unbound rows are not in the resolver (in a build where every row binds
    // there is none to ask about).
    std::span<const RelocEntry> rows = HardCodedRelocTable();
    // A name may stand in more than one row. It counts as bound when any of them has code, so an
    // empty row is expected to resolve to nil only if no row of the same name is filled.
    auto bound = [&](std::string_view name) {
        return std::any_of(rows.begin(), rows.end(), [&](const RelocEntry& row) { return row.code && name == row.name; });
    };
    for (const RelocEntry& row : rows)
        if (!bound(row.name)) {
            EXPECT_EQ(ResolveLinkName(string(row.name)), nullptr) << row.name;
        }
}

extern "C" void ResolverTestOne() {}
extern "C" void ResolverTestTwo() {}

TEST(Resolver, AddedNamesKeepTheirFirstFunction)
{
    // The names added here go into a resolver shared by the whole process, so the test runs apart
    // from the others.
    test_support::InFreshProcess([&] {
        AddRelocEntry("ResolverTestOne", nullptr); // nothing
        EXPECT_EQ(ResolveLinkName(string("ResolverTestOne")), nullptr);
        const uint32_t before = GetResolver().Count();
        // Adding the same pair again is allowed and silent: three calls raise the count by one.
        for (int i = 0; i < 3; ++i) AddRelocEntry("ResolverTestOne", Code(&ResolverTestOne));
        EXPECT_EQ(GetResolver().Count(), before + 1);
        EXPECT_EQ(ResolveLinkName(string("resolvertestone")), Code(&ResolverTestOne));

        AssertRecorder recorder;
        // The name differs only in case, so it meets the existing entry. The different function is
        // reported and the first one stays.
        AddRelocEntry("RESOLVERTESTONE", Code(&ResolverTestTwo));
        EXPECT_EQ(recorder.conditions, (std::vector<std::string>{"functionPtr == oldEntry->code"}));
        EXPECT_EQ(ResolveLinkName(string("ResolverTestOne")), Code(&ResolverTestOne));
        // A table name too keeps its function.
        AddRelocEntry("intGetter", Code(&intGetter));
        // Still one: giving a table name the function it already has is no conflict. The next
        // call, with another function, brings the second report.
        EXPECT_EQ(recorder.conditions.size(), 1u);
        AddRelocEntry("intGetter", Code(&ResolverTestTwo));
        EXPECT_EQ(recorder.conditions.size(), 2u);
        EXPECT_EQ(ResolveLinkName(string("intGetter")), Code(&intGetter));
        // Neither the refused functions nor the repeated ones made a new entry.
        EXPECT_EQ(GetResolver().Count(), before + 1);
    });
}

// A class whose members' link names the registry binds.
struct CounterObject {
    // The header comes first so that a RuntimeObject pointer is also a pointer to the
    // CounterObject, and field offsets count from the same address.
    RuntimeObject header;
    int32_t count;
};

extern "C" void CounterTestConstructor(RuntimeObject*) {}
extern "C" void CounterTestDestructor(RuntimeObject*) {}
extern "C" void CounterTestIncrement(RuntimeObject*) {}
extern "C" int32_t CounterTestValueGetter(RuntimeObject*, intptr_t) { return 0; }
extern "C" void CounterTestValueSetter(RuntimeObject*, intptr_t, int32_t) {}

// Value brings two functions, a getter and a setter, and both must become resolvable. Abstract has
// no function, so registration has to get past a row with nothing to bind.
MethodRow sCounterMethods[] = {
    {.name = "Increment", .method = OX_IMPL(CounterTestIncrement)},
    {.name = "Value", .method = OX_IMPL(CounterTestValueGetter), .setter = OX_IMPL(CounterTestValueSetter)},
    {.name = "Abstract"},
};
PropertyRow sCounterProperties[] = {
    {.name = "Count", .type = &integerType, OX_FIELD(intGetter, intSetter, CounterObject, count)},
};

// Defined once and kept in a static, because the registry hands back the very pointer it was given
// and the tests compare against it.
ObjectDefinition* CounterClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "ResolverTestCounter",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(CounterObject),
                                     .initializer = OX_IMPL(CounterTestConstructor),
                                     .finalizer = OX_IMPL(CounterTestDestructor),
                                     .methods = sCounterMethods,
                                     .properties = sCounterProperties,
                                 });
    return &sDefinition;
}

TEST(IntrinsicClasses, RegisteringAClassBindsItsMembers)
{
    test_support::InFreshProcess([&] {
        EXPECT_EQ(getIntrinsicClass(string("ResolverTestCounter")), nullptr);
        // One call must make the method, getter, setter, constructor, destructor and property
        // accessor names resolvable; the loop below asks for them one by one.
        addIntrinsicClass(CounterClass());
        EXPECT_EQ(getIntrinsicClass(string("resolvertestcounter")), CounterClass());
        for (auto [name, function] : std::initializer_list<std::pair<const char*, RuntimeCode>>{
                 {"CounterTestIncrement", Code(&CounterTestIncrement)},
                 {"CounterTestValueGetter", Code(&CounterTestValueGetter)},
                 {"CounterTestValueSetter", Code(&CounterTestValueSetter)},
                 {"CounterTestConstructor", Code(&CounterTestConstructor)},
                 {"CounterTestDestructor", Code(&CounterTestDestructor)},
                 {"intSetter", Code(&intSetter)},
             })
            EXPECT_EQ(ResolveLinkName(string(name)), function) << name;

        // A later definition of the same name replaces the earlier.
        ObjectDefinition other;
        DefineClass(other, {.name = "ResolverTestCounter"});
        addIntrinsicClass(&other);
        EXPECT_EQ(getIntrinsicClass(string("ResolverTestCounter")), &other);
        // The registry now points at a local variable, so the static definition is put back before
        // other goes out of scope.
        addIntrinsicClass(CounterClass());
        EXPECT_EQ(getIntrinsicClass(string("ResolverTestCounter")), CounterClass());
    });
}

extern "C" int32_t ModuleTestAnswer() { return 42; }
MethodRow sModuleMethods[] = {{.name = "Answer", .returnType = &integerType, .method = OX_IMPL(ModuleTestAnswer)}};

TEST(IntrinsicClasses, ModulesAreCheckedAndRegistered)
{
    ObjectDefinition module;
    // The zero size has to be written out. The definition further down leaves it out and fails the
    // size check.
    DefineClass(module, {.name = "ResolverTestModule", .objectSize = 0, .methods = sModuleMethods});
    {
        AssertRecorder recorder;
        AddIntrinsicModule(&module);
        EXPECT_TRUE(recorder.conditions.empty());
    }
    EXPECT_EQ(getIntrinsicModule(string("ResolverTestModule")), &module);
    EXPECT_EQ(ResolveLinkName(string("ModuleTestAnswer")), Code(&ModuleTestAnswer));

    ObjectDefinition notAModule;
    // Breaks every module rule at once: no zero size, a superclass, an initializer, an interface
    // and a name already taken. The reports must come in the order the checks are made, and a
    // failed check does not stop the later ones.
    DefineClass(notAModule, {.name = "ResolverTestModule", .super = ObjectClass(),
                             .initializer = OX_IMPL(ModuleTestAnswer), .interfaces = {ReadableInterface()}});
    AssertRecorder recorder;
    AddIntrinsicModule(&notAModule);
    EXPECT_EQ(recorder.conditions,
              (std::vector<std::string>{"0 == defn->objectSize", "NULL == defn->super", "NULL == defn->initializer.toc",
                                        "NULL == defn->interfaces",
                                        "not gIntrinsicModuleMap->HasEntry( defn->className )"}));
    // Registered all the same.
    EXPECT_EQ(getIntrinsicModule(string("ResolverTestModule")), &notAModule);
    // The map still points at a definition local to this test, so it is emptied before that goes
    // out of scope.
    DisposeIntrinsicModuleMap();
    EXPECT_EQ(getIntrinsicModule(string("ResolverTestModule")), nullptr);
}

TEST(IntrinsicClasses, RuntimeLookupClassRemembersOnlyClassesFound)
{
    test_support::InFreshProcess([&] {
        testsupport::InstallExceptionClasses();
        ObjectDefinition* object = ObjectClass();
        // The late class derives from this one, so its run-time class is made first unless it
        // already exists.
        if (!LookupObjectDefinition(object)) PluginLookupObjectDefinition(object);

        static ObjectDefinition sLate;
        DefineClass(sLate, {.name = "ResolverTestLate", .super = ObjectClass()});
        // Lower case on purpose: each lookup through this name also shows that case does not
        // matter.
        stringStorage* name = StringFromCString("resolvertestlate");

        // Unknown name: nil, and asked again next time.
        EXPECT_EQ(RuntimeLookupClass(name), nullptr);
        addIntrinsicClass(&sLate);
        // Known, but the application has not made its run-time class yet.
        EXPECT_EQ(RuntimeLookupClass(name), nullptr);
        // Asked twice while the class is registered but not yet made. If the nil answer were
        // remembered, the lookup after the class is made would still return nil.
        EXPECT_EQ(RuntimeLookupClass(name), nullptr);
        RuntimeClass* made = PluginLookupObjectDefinition(&sLate);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(RuntimeLookupClass(name), made);
        stringStorage* upper = StringFromCString("RESOLVERTESTLATE");
        // A second spelling must lead to the same class, not to a second one.
        EXPECT_EQ(RuntimeLookupClass(upper), made);
        RuntimeObject* instance = RuntimeNewObject(RuntimeLookupClass(upper));
        ASSERT_NE(instance, nullptr);
        EXPECT_EQ(RuntimeClassOf(instance), made);
        RuntimeUnlockObject(instance);
        RuntimeUnlockString(upper);
        RuntimeUnlockString(name);
        // A nil name gives nil and does not raise.
        EXPECT_EQ(RuntimeLookupClass(nullptr), nullptr);
    });
}

} // namespace
