// Built-in classes described by static rows, turned into run-time classes,
// instantiated, and used through their property entries and event tables.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "common/FreshProcess.h"
#include "core/AssertRecorder.h"
#include "core/ObjectTestSupport.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"

using namespace testsupport;

namespace {

// Describes a gauge class and a dial class derived from it in static rows, then checks the
// run-time classes, instances, accessors and event handlers that result. DefineClass fills a
// definition from rows, PluginLookupObjectDefinition builds its run-time class, and
// LookupObjectDefinition only finds one that exists. A base has to be built before its subclass,
// so the suite's set-up goes from Object to gauge to dial. The test functions append to sCalls,
// which is cleared before each test. The object structs put their base first, so a RuntimeObject
// pointer can be cast to them.
struct GaugeObject {
    RuntimeObject header;
    int32_t level;
    bool frozen;
    double scale;
    stringStorage* label;
};

// Begins with the whole GaugeObject, so the gauge's field offsets hold for a dial too and the
// inherited accessors work on it unchanged.
struct DialObject {
    GaugeObject gauge;
    int16_t notch;
};

// Each entry ends in a space, so expected texts do as well.
std::string sCalls;

extern "C" void GaugeTestConstructor(RuntimeObject* o)
{
    // A value other than zero, so that reading Level shows the initializer ran.
    reinterpret_cast<GaugeObject*>(o)->level = 7;
    sCalls += "construct ";
}
extern "C" void GaugeTestDestructor(RuntimeObject* o)
{
    // Storing null through the setter lets go of the string the label holds; the reference would
    // otherwise outlive the object.
    stringSetter(o, offsetof(GaugeObject, label), nullptr);
    sCalls += "destruct ";
}
extern "C" int32_t GaugeTestReset(RuntimeObject* o)
{
    intSetter(o, offsetof(GaugeObject, level), 0);
    return 1;
}
extern "C" void DialTestChanged(RuntimeObject*) { sCalls += "changed "; }
extern "C" void DialTestOpened(RuntimeObject*) { sCalls += "opened "; }
extern "C" void DialTestStray(RuntimeObject*) { sCalls += "stray "; }

MethodRow sGaugeMethods[] = {{.name = "Reset", .returnType = &booleanType, .method = OX_IMPL(GaugeTestReset)}};
// Each accessor must match its field's width: the int pair for level, the bool pair for frozen and
// so on. Scale has only a getter, so its run-time entry carries a null setter. The order of the
// rows is the order of the entries the tests index.
PropertyRow sGaugeProperties[] = {
    {.name = "Level", .type = &integerType, OX_FIELD(intGetter, intSetter, GaugeObject, level)},
    {.name = "Frozen", .type = &booleanType, OX_FIELD(boolGetter, boolSetter, GaugeObject, frozen)},
    {.name = "Scale", .type = &doubleType, OX_READONLY_FIELD(doubleGetter, GaugeObject, scale)},
    {.name = "Label", .type = &stringType, OX_FIELD(stringGetter, stringSetter, GaugeObject, label)},
};
// Row order fixes the event indexes: Changed is 0 and Open is 1, in the gauge and in classes
// derived from it.
EventRow sGaugeEvents[] = {{.name = "Changed"}, {.name = "Open"}};

EventRow sDialEvents[] = {{.name = "Turned", .params = "by As Integer"}};
// Handlers are matched to inherited events by name. The third names an event that no class
// declares and must end up in no slot.
EventInstanceRow sDialHandlers[] = {{"Changed", OX_IMPL(DialTestChanged)},
                                    {"Open", OX_IMPL(DialTestOpened)},
                                    {"NoSuchEvent", OX_IMPL(DialTestStray)}};
PropertyRow sDialProperties[] = {
    {.name = "Notch", .type = &integerType, OX_FIELD(shortGetter, shortSetter, DialObject, notch)},
};

// Filled on the first call; later calls return the same object. The address has to stay the same,
// because the dial's definition and the lookups refer to this class by pointer.
ObjectDefinition* GaugeClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "TestGauge",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(GaugeObject),
                                     .initializer = OX_IMPL(GaugeTestConstructor),
                                     .finalizer = OX_IMPL(GaugeTestDestructor),
                                     .methods = sGaugeMethods,
                                     .properties = sGaugeProperties,
                                     .events = sGaugeEvents,
                                 });
    return &sDefinition;
}

// Naming GaugeClass() as the base defines the gauge first if that has not happened yet.
ObjectDefinition* DialClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "TestDial",
                                     .super = GaugeClass(),
                                     .objectSize = sizeof(DialObject),
                                     .properties = sDialProperties,
                                     .events = sDialEvents,
                                     .eventInstances = sDialHandlers,
                                 });
    return &sDefinition;
}

// Returns the first entry with that name, or null. The comparison ignores case, so "level" finds
// "Level".
const RuntimeProperty* PropertyNamed(const RuntimeClass* cls, const char* name)
{
    for (int32_t i = 0; i < cls->properties.count; ++i)
        if (string(cls->properties.entries[i].name) == name) return &cls->properties.entries[i];
    return nullptr;
}

// The run-time classes of the static definitions live for the process, as
// the application's do; classes made inside a test go with it.
class BuiltinClass : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        InstallExceptionClasses();
        PluginLookupObjectDefinition(ObjectClass());
        PluginLookupObjectDefinition(GaugeClass());
        // Recording starts just before the dial is built, because that is the class with the
        // handler for an unknown event: it must be passed over without an assertion.
        AssertRecorder recorder;
        PluginLookupObjectDefinition(DialClass());
        EXPECT_TRUE(recorder.conditions.empty());
    }
    void SetUp() override { sCalls.clear(); }
    ClassScope scope;
};

TEST_F(BuiltinClass, StaticRowsBecomeARunTimeClassWithProperties)
{
    RuntimeClass* object = LookupObjectDefinition(ObjectClass());
    RuntimeClass* gauge = LookupObjectDefinition(GaugeClass());
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->super, object);
    EXPECT_EQ(string(gauge->name), "TestGauge");
    // The size includes the object header, not just the fields added to it.
    EXPECT_EQ(gauge->instanceSize, int32_t(sizeof(GaugeObject)));
    EXPECT_EQ(gauge->events.count, 2);
    EXPECT_EQ(string(gauge->events.entries[1].name), "Open");
    ASSERT_EQ(gauge->properties.count, 4);
    EXPECT_EQ(string(gauge->properties.entries[2].typeCode), "f8");
    // Entry 2 is Scale, the read-only row. Code that writes properties has to check for a null
    // setter.
    EXPECT_EQ(gauge->properties.entries[2].setter, nullptr);
    // Found again, not built twice.
    EXPECT_EQ(PluginLookupObjectDefinition(GaugeClass()), gauge);
    EXPECT_EQ(LookupObjectDefinition(GaugeClass()), gauge);

    RuntimeObject* g = CreateInstance(GaugeClass());
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(sCalls, "construct ");

    // Compiled code reads and writes properties through the entries' accessors.
    using Getter = int32_t (*)(RuntimeObject*, intptr_t);
    using Setter = void (*)(RuntimeObject*, intptr_t, int32_t);
    using StringSetter = void (*)(RuntimeObject*, intptr_t, stringStorage*);
    using StringGetter = stringStorage* (*)(RuntimeObject*, intptr_t);
    const RuntimeProperty* level = PropertyNamed(gauge, "level");
    ASSERT_NE(level, nullptr);
    // An accessor takes the object and the entry's accessorParameter, which is how one intGetter
    // can serve many fields. The 7 was stored by GaugeTestConstructor.
    EXPECT_EQ(reinterpret_cast<Getter>(level->getter)(g, level->accessorParameter), 7);
    reinterpret_cast<Setter>(level->setter)(g, level->accessorParameter, 42);
    // Read straight from the struct, so a getter and setter that agreed on a wrong field would not
    // pass.
    EXPECT_EQ(reinterpret_cast<GaugeObject*>(g)->level, 42);
    const RuntimeProperty* frozen = PropertyNamed(gauge, "Frozen");
    reinterpret_cast<Setter>(frozen->setter)(g, frozen->accessorParameter, 1);
    EXPECT_EQ(reinterpret_cast<Getter>(frozen->getter)(g, frozen->accessorParameter), 1);
    const RuntimeProperty* label = PropertyNamed(gauge, "Label");
    stringStorage* text = StringFromCString("full");
    reinterpret_cast<StringSetter>(label->setter)(g, label->accessorParameter, text);
    // The test gives up its own reference at once; the label has taken one, as the read below
    // still finds the text.
    RuntimeUnlockString(text);
    // The getter hands back a reference of its own, to be unlocked after use.
    stringStorage* read = reinterpret_cast<StringGetter>(label->getter)(g, label->accessorParameter);
    EXPECT_STREQ(StringToCString(read), "full");
    RuntimeUnlockString(read);

    // The last reference goes, so the finalizer runs and releases the label.
    RuntimeUnlockObject(g);
    EXPECT_EQ(sCalls, "construct destruct ");
}

TEST_F(BuiltinClass, EventsAreFoundOnObjectsThroughTheirRows)
{
    RuntimeClass* gauge = LookupObjectDefinition(GaugeClass());
    RuntimeClass* dial = LookupObjectDefinition(DialClass());
    ASSERT_NE(dial, nullptr);
    EXPECT_EQ(dial->super, gauge);
    // Two events come from the gauge and one from the dial's own row, which is therefore placed at
    // index 2.
    ASSERT_EQ(dial->events.count, 3);
    EXPECT_EQ(string(dial->events.entries[2].name), "Turned");
    // Building the dial wrote this index into the row's hook. A hook looked up before its class is
    // built would not have its proper index.
    EXPECT_EQ(sDialEvents[0].hook->index, 2);
    // The gauge's four properties come first, so Notch is entry 4.
    ASSERT_EQ(dial->properties.count, 5);
    EXPECT_EQ(string(dial->properties.entries[4].name), "Notch");

    RuntimeObject* g = CreateInstance(GaugeClass());
    RuntimeObject* d = CreateInstance(DialClass());
    // The base declares the events and handles none; the subclass handles both.
    EXPECT_EQ(FindObjectCode(g, sGaugeEvents[0].hook), nullptr);
    EXPECT_EQ(FindObjectCode(g, sGaugeEvents[1].hook), nullptr);
    // The same hook found nothing on the gauge: it supplies only an index, and the object's own
    // class supplies the table.
    EXPECT_EQ(FindObjectCode(d, sGaugeEvents[0].hook), reinterpret_cast<RuntimeCode>(&DialTestChanged));
    EXPECT_EQ(FindObjectCode(d, sGaugeEvents[1].hook), reinterpret_cast<RuntimeCode>(&DialTestOpened));
    // The dial declares Turned but has no handler for it, so the slot exists and is empty.
    EXPECT_EQ(FindObjectCode(d, sDialEvents[0].hook), nullptr);
    // The Dial's own event lies beyond a Gauge's table.
    EXPECT_EQ(FindObjectCode(g, sDialEvents[0].hook), nullptr);
    EXPECT_EQ(FindObjectCode(nullptr, sGaugeEvents[0].hook), nullptr);

    // A handler for an event no base declares changes nothing.
    for (int32_t i = 0; i < dial->events.count; ++i)
        EXPECT_NE(dial->events.entries[i].vector, reinterpret_cast<RuntimeCode>(&DialTestStray)) << i;
    RuntimeUnlockObject(d);
    RuntimeUnlockObject(g);
}

TEST_F(BuiltinClass, ClassWithoutEventsHasNoHandlers)
{
    RuntimeClass* plain = MakeClass({"PlainThing", nullptr, 0, false});
    RuntimeObject* o = RuntimeNewObject(plain);
    ObjectHook hook;
    // With no events even index 0 lies outside the table, so each lookup must stop at the count
    // and not read an entry.
    for (int32_t index : {0, 1, 5}) {
        hook.index = index;
        EXPECT_EQ(FindObjectCode(o, &hook), nullptr);
    }
    RuntimeUnlockObject(o);
}

TEST_F(BuiltinClass, MethodsAreFoundByName)
{
    // The final 2 asks for two method entries, which MakeClass leaves for the test to fill in.
    RuntimeClass* cls = MakeClass({"WithMethods", nullptr, 0, false, 0, 0, 2});
    cls->methods.entries[0].name = StringFromCString("Reset");
    cls->methods.entries[0].function = reinterpret_cast<RuntimeCode>(&GaugeTestReset);
    // Differs from the first name only in case, so a search for "RESET" matches both and must
    // return the earlier entry.
    cls->methods.entries[1].name = StringFromCString("reset");
    cls->methods.entries[1].function = reinterpret_cast<RuntimeCode>(&DialTestOpened);
    RuntimeObject* o = RuntimeNewObject(cls);
    EXPECT_EQ(FindMethodByName(o, string("RESET")), reinterpret_cast<RuntimeCode>(&GaugeTestReset));
    EXPECT_EQ(FindMethodByName(o, string("Other")), nullptr);
    EXPECT_EQ(FindMethodByName(nullptr, string("Reset")), nullptr);
    RuntimeUnlockObject(o);
}

TEST_F(BuiltinClass, LookupFindsTheNewestClassAndKeepsIt)
{
    ObjectDefinition defn;
    DefineClass(defn, {.name = "Twice"});
    // No class of that name has been made yet, and looking one up does not build it.
    EXPECT_EQ(LookupObjectDefinition(&defn), nullptr);
    RuntimeClass* older = MakeClass({"Twice", nullptr, 0, false});
    // Matches the definition although it is in lower case, and as the newer of the two it is the
    // one found.
    RuntimeClass* newer = MakeClass({"twice", nullptr, 0, false});
    // A miss is not remembered, so the classes made since are found.
    EXPECT_EQ(LookupObjectDefinition(&defn), newer);
    // Newer still, but the definition already remembers its answer, so the next lookup returns the
    // same class as before.
    MakeClass({"Twice", nullptr, 0, false});
    EXPECT_EQ(LookupObjectDefinition(&defn), newer);
    (void)older;
}

TEST_F(BuiltinClass, MissingBaseIsReportedAndTheClassBuiltWithoutOne)
{
    // Run apart so that the class built here does not stay among those other tests look up.
    test_support::InFreshProcess([&] {
        ObjectDefinition base;
        DefineClass(base, {.name = "UnbuiltBase"});
        ObjectDefinition derived;
        // The base is defined but never built, so there is no run-time class for the derived one
        // to point to.
        DefineClass(derived, {.name = "OrphanDerived", .super = &base});
        AssertRecorder recorder;
        RuntimeClass* cls = PluginLookupObjectDefinition(&derived);
        ASSERT_NE(cls, nullptr);
        // Exactly one report is expected, and building still goes on to return a usable pointer
        // with a null super.
        EXPECT_EQ(recorder.conditions, (std::vector<std::string>{"super"}));
        EXPECT_EQ(cls->super, nullptr);
    });
}

TEST_F(BuiltinClass, CreatingAnInstanceWithoutARunTimeClassRaises)
{
    // Defined only, with no run-time class made for it. CreateInstance must raise here, not return
    // null.
    ObjectDefinition defn;
    DefineClass(defn, {.name = "NeverMadeByTheApplication"});
    std::string raised;
    OMBRIX_TRY { (void)CreateInstance(&defn); }
    OMBRIX_CATCH(e) { raised = ClassName(e); }
    EXPECT_EQ(raised, "NilObjectException");
}

// An interface whose methods a plug-in class implements.
extern "C" void TestSinkWrite() {}
extern "C" void TestSinkFlush() {}
// Interface rows name no function. Their order sets the slots: Write is 0 and Flush is 1.
MethodRow sSinkInterfaceMethods[] = {{.name = "Write", .flags = 0x4}, {.name = "Flush", .flags = 0x4}};
// Listed in the opposite order to the interface, so a table filled by position instead of by name
// would come out swapped.
MethodRow sSinkMethods[] = {{.name = "Flush", .method = OX_IMPL(TestSinkFlush)},
                            {.name = "Write", .method = OX_IMPL(TestSinkWrite)}};

TEST_F(BuiltinClass, PluginClassGetsItsInterfaceTables)
{
    ObjectDefinition sinkInterface;
    DefineClass(sinkInterface, {.name = "TestSinkInterface", .methods = sSinkInterfaceMethods, .isInterface = true});
    ObjectDefinition sink;
    DefineClass(sink, {.name = "TestSink", .methods = sSinkMethods, .interfaces = {&sinkInterface}});
    sink.isStatic = 0; // as a plug-in's definition
    // Built before the class, whose interface entry has to point at this run-time class.
    RuntimeClass* interface = PluginLookupObjectDefinition(&sinkInterface);
    ASSERT_NE(interface, nullptr);
    EXPECT_EQ(interface->isAnInterface, 1);
    RuntimeClass* cls = PluginLookupObjectDefinition(&sink);
    ASSERT_EQ(cls->interfaceCount, 1);
    EXPECT_EQ(cls->interfaces[0].interface, interface);
    ASSERT_EQ(cls->interfaces[0].slotCount, 2);
    // Slot 0 holds Write although the class lists it second, because calls through the interface
    // use the interface's numbering.
    EXPECT_EQ(cls->interfaces[0].vtable[0], reinterpret_cast<RuntimeCode>(&TestSinkWrite));
    EXPECT_EQ(cls->interfaces[0].vtable[1], reinterpret_cast<RuntimeCode>(&TestSinkFlush));
    RuntimeObject* o = RuntimeNewObject(cls);
    // The type test accepts an interface the class implements, not only its base classes.
    EXPECT_TRUE(RuntimeObjectIsa(o, interface));
    RuntimeUnlockObject(o);
    sink.isStatic = 1;
}

} // namespace
