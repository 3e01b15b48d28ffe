// Class tables, membership, casts, interfaces and per-object event tables.
#include <gtest/gtest.h>

#include "core/AssertRecorder.h"
#include "core/ObjectTestSupport.h"

using namespace testsupport;

namespace {

// Googletest builds a new fixture for each test, so scope is created and destroyed around every
// one of them. As a member it exists before SetUp runs, so the exception classes are installed
// inside it.
class Classes : public ::testing::Test {
protected:
    void SetUp() override { InstallExceptionClasses(); }
    ClassScope scope;
};

// The class of an exception raised by the call, or "" when none was.
template <typename F>
std::string RaisedBy(F call)
{
    // Declared outside the guarded block so that the name outlives the handler; it stays empty
    // when the call returns normally.
    std::string raised;
    OMBRIX_TRY { call(); }
    OMBRIX_CATCH(e) { raised = ClassName(e); }
    return raised;
}

// Two functions so that a first and a second handler have different names in the source; the tests
// pass their addresses and do not call them.
void NoOp() {}
void OtherOp() {}

TEST_F(Classes, SubclassStartsWithItsBasesTablesAndReferencesTheirStrings)
{
    // The last four numbers ask for one event, no interfaces, one method and one property.
    RuntimeClass* base = MakeClass({"Base", nullptr, 0, false, 1, 0, 1, 1});
    // A new string starts with one reference. Storing the bare pointer hands that reference to the
    // base's entry, which is why the counts below go from 1 to 2 and back.
    stringStorage* method = StringFromCString("Run");
    stringStorage* link = StringFromCString("Run%%o<Base>");
    stringStorage* event = StringFromCString("Action");
    stringStorage* property = StringFromCString("Count");
    stringStorage* type = StringFromCString("i4");
    base->methods.entries[0].name = method;
    base->methods.entries[0].linkName = link;
    base->methods.entries[0].function = NoOp;
    base->events.entries[0].name = event;
    base->properties.entries[0].name = property;
    base->properties.entries[0].typeCode = type;
    base->properties.entries[0].accessorParameter = 48;

    // The counts are totals that include what is inherited: with 2 methods, entry 0 is the base's
    // and entry 1 is blank for the class to fill.
    RuntimeClass* derived = RuntimeNewClass(base, 2, 0, 2, 0, 2, 0);
    EXPECT_EQ(derived->super, base);
    // New classes go to the front of the class list, so the base follows as next.
    EXPECT_EQ(RuntimeGetClassList(), derived);
    EXPECT_EQ(derived->next, base);
    ASSERT_EQ(derived->methods.count, 2);
    EXPECT_EQ(derived->methods.entries[0].name, method);
    EXPECT_EQ(derived->methods.entries[0].function, reinterpret_cast<RuntimeCode>(NoOp));
    EXPECT_EQ(derived->methods.entries[1].name, nullptr);
    EXPECT_EQ(derived->events.entries[0].name, event);
    EXPECT_EQ(derived->properties.entries[0].accessorParameter, 48);
    // Copied entries share the string storage and add one reference per string.
    for (stringStorage* s : {method, link, event, property, type}) EXPECT_EQ(s->refCount, 2);

    // Destroying the subclass must drop just its own references and take it off the list, leaving
    // the base's tables usable.
    RuntimeDestroyClass(derived);
    for (stringStorage* s : {method, link, event, property, type}) EXPECT_EQ(s->refCount, 1);
    EXPECT_EQ(RuntimeGetClassList(), base);
}

TEST_F(Classes, VtablesAndAttributeTables)
{
    // Zero and negative counts give null instead of an empty table.
    EXPECT_EQ(RuntimeNewVtable(0), nullptr);
    EXPECT_EQ(RuntimeNewVtable(-3), nullptr);
    RuntimeClass* cls = MakeClass({"WithTables", nullptr, 0, false});
    cls->vtable = RuntimeNewVtable(3);
    cls->vtableCount = 3;
    ASSERT_NE(cls->vtable, nullptr);

    RuntimeAttribute* attributes =
        RuntimeAllocateAttributeTable(cls, static_cast<int32_t>(offsetof(RuntimeClass, properties)), 2);
    // The call both returns the table and stores it, with its count, in the class; new entries
    // start blank.
    EXPECT_EQ(cls->attributes.count, 2);
    EXPECT_EQ(cls->attributes.entries, attributes);
    EXPECT_EQ(attributes[1].name, nullptr);
    // The table belongs to the caller's record; the block's own stays in place.
    cls->attributes.count = 0;
    // The test releases this table itself, so it has to come from the C allocator.
    std::free(attributes);
}

TEST_F(Classes, IsAFollowsBasesAndInterfacesDerivedFromTheAskedOne)
{
    RuntimeClass* i = MakeClass({"I", nullptr, 0, false, 0, 0, 0, 0, true});
    RuntimeClass* j = MakeClass({"J", i, 0, false, 0, 0, 0, 0, true});
    RuntimeClass* other = MakeClass({"K", nullptr, 0, false, 0, 0, 0, 0, true});
    RuntimeClass* root = MakeClass({"Root", nullptr, 0, false});
    RuntimeClass* leaf = MakeClass({"Leaf", root, 0, false, 0, 1});
    RuntimeCode slots[1] = {reinterpret_cast<RuntimeCode>(NoOp)};
    // The entry holds the interface, its slot count and the slots array, which the lookup below
    // must return by the same address.
    leaf->interfaces[0] = {j, 1, slots};
    RuntimeClass* unrelated = MakeClass({"Unrelated", nullptr, 0, false});
    RuntimeObject* o = RuntimeNewObject(leaf);

    // A null object is an instance of nothing, while a null class accepts any object that is not
    // null.
    struct Case {
        RuntimeObject* object;
        RuntimeClass* cls;
        bool isa;
    } cases[] = {
        {nullptr, root, false}, {o, nullptr, true}, {o, leaf, true},   {o, root, true},
        {o, unrelated, false},  {o, j, true},       {o, i, true},      {o, other, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RuntimeObjectIsa(c.object, c.cls), c.isa) << ClassName(c.object) << " / "
                                                             << (c.cls ? StringToCString(c.cls->name) : "nil");
    EXPECT_EQ(RuntimeClassOf(o), leaf);
    EXPECT_EQ(RuntimeClassOf(nullptr), nullptr);

    // The vtable lookup wants the interface the class lists itself.
    EXPECT_EQ(RuntimeLookupInterfaceVtable(o, j), slots);
    // Membership accepts I, but the lookup raises because the class has no slots listed under I.
    // Root fails too, as it is a base and not a listed interface.
    EXPECT_EQ(RaisedBy([&] { RuntimeLookupInterfaceVtable(o, i); }), "IllegalCastException");
    EXPECT_EQ(RaisedBy([&] { RuntimeLookupInterfaceVtable(o, root); }), "IllegalCastException");
    // A null object or a null interface raises the nil exception, not the cast one.
    EXPECT_EQ(RaisedBy([&] { RuntimeLookupInterfaceVtable(nullptr, j); }), "NilObjectException");
    EXPECT_EQ(RaisedBy([&] { RuntimeLookupInterfaceVtable(o, nullptr); }), "NilObjectException");
    RuntimeUnlockObject(o);
}

TEST_F(Classes, CheckCastAddsAReferenceOrRaises)
{
    RuntimeClass* root = MakeClass({"Root", nullptr, 0, false});
    RuntimeClass* leaf = MakeClass({"Leaf", root, 0, false});
    RuntimeObject* o = RuntimeNewObject(root);

    // The inner check covers the null result and the outer one proves that nothing was raised.
    EXPECT_EQ(RaisedBy([&] { EXPECT_EQ(RuntimeCheckCast(nullptr, leaf), nullptr); }), "");
    // With no class to check, the object comes back without an added reference, so the count stays
    // 1 and there is nothing extra to release.
    EXPECT_EQ(RuntimeCheckCast(o, nullptr), o);
    EXPECT_EQ(o->refCount, 1);
    EXPECT_EQ(RuntimeCheckCast(o, root), o);
    // A successful cast gives the caller a reference of its own, released on the next line.
    EXPECT_EQ(o->refCount, 2);
    RuntimeUnlockObject(o);
    // Preset to o so that an assignment of any other value after the failed cast would show.
    RuntimeObject* result = o;
    EXPECT_EQ(RaisedBy([&] { result = RuntimeCheckCast(o, leaf); }), "IllegalCastException");
    EXPECT_EQ(result, o);  // the raise left the call before it returned
    EXPECT_EQ(o->refCount, 1);
    RuntimeUnlockObject(o);
}

TEST_F(Classes, OLEObjectsCastToSubclassesOfOLEObject)
{
    RuntimeClass* ole = MakeClass({"OLEObject", nullptr, 0, false});
    RuntimeClass* sheet = MakeClass({"Sheet", ole, 0, false});
    RuntimeObject* o = RuntimeNewObject(ole);
    // The same downcast from a base object to a subclass raises for Root and Leaf above; for an
    // OLEObject it passes and adds a reference, hence the two unlocks.
    EXPECT_EQ(RuntimeCheckCast(o, sheet), o);
    EXPECT_EQ(o->refCount, 2);
    RuntimeUnlockObject(o);
    RuntimeUnlockObject(o);
}

TEST_F(Classes, InstanceEventHandlersGetAPrivateTable)
{
    RuntimeClass* cls = MakeClass({"Button", nullptr, 0, false, 2});
    stringStorage* open = StringFromCString("Open");
    stringStorage* action = StringFromCString("Action");
    cls->events.entries[0].name = open;
    cls->events.entries[1].name = action;
    RuntimeObject* a = RuntimeNewObject(cls);
    RuntimeObject* b = RuntimeNewObject(cls);

    stringStorage* asked = StringFromCString("ACTION");
    // The name is matched without regard to case: ACTION finds entry 1, declared as Action.
    RuntimeInstallInstanceEventHandler(a, asked, reinterpret_cast<RuntimeCode>(NoOp));
    // Installing gives the object its own copy of the event table, so neither the class nor b sees
    // the handler.
    EXPECT_NE(a->eventTable, cls->events.entries);
    EXPECT_EQ(a->eventTable[1].vector, reinterpret_cast<RuntimeCode>(NoOp));
    EXPECT_EQ(cls->events.entries[1].vector, nullptr);
    EXPECT_EQ(b->eventTable, cls->events.entries);
    // One reference is the class's entry and the other the private copy's.
    EXPECT_EQ(action->refCount, 2);

    {
        AssertRecorder recorder;
        // A second handler for the same event is reported once, and the message uses the spelling
        // asked for, not the declared one.
        RuntimeInstallInstanceEventHandler(a, asked, reinterpret_cast<RuntimeCode>(OtherOp));
        ASSERT_EQ(recorder.messages.size(), 1u);
        EXPECT_EQ(recorder.messages[0],
                  "Attempting to implement an event that was already implemented. Class Button, Event ACTION");
    }
    RuntimeUnlockObject(a);
    EXPECT_EQ(action->refCount, 1);  // the private copy went with the object
    RuntimeUnlockObject(b);
    RuntimeUnlockString(asked);
}

} // namespace
