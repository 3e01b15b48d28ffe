/*
 * Fills class definitions from row tables through DefineClass and checks the linked lists, indexes
 * and vtables that come out. The accessor functions keep one static definition apiece, fill it on
 * the first call and hand back the same pointer afterwards, so the tests share those records and
 * the row arrays behind them. A test that alters a shared record has to put it back. The vtable
 * test builds local definitions for the classes it changes and takes just its interfaces from
 * accessors.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AssertRecorder.h"
#include "core/classes/ClassDefinition.h"

namespace {

// Follows the next links from the head, so the result shows list order, and a null head gives an
// empty vector.
template <typename Item>
std::vector<std::string> Names(const Item* item)
{
    std::vector<std::string> names;
    for (; item; item = item->next) names.emplace_back(TextOf(item->name));
    return names;
}

// Handler records carry eventName instead of name, so the template above cannot serve them.
std::vector<std::string> EventNames(const ObjectHookInstance* item)
{
    std::vector<std::string> names;
    for (; item; item = item->next) names.emplace_back(TextOf(item->eventName));
    return names;
}

// The bodies are empty because the tests compare addresses and link names and do not call them.
extern "C" void TestShapeDraw() {}
extern "C" void TestShapeOpen() {}
extern "C" void TestShapeClose() {}
extern "C" void TestShapeReset() {}

// These two rows take event indexes 0 and 1, which is why the derived class's events are expected
// to start at 2.
EventRow sBaseEvents[] = {{.name = "Open"}, {.name = "Close"}};
// The array is not const: defining the class writes the hook field of its rows.
EventRow sShapeEvents[] = {{.name = "Paint", .params = "g As Graphics", .returnType = nullptr},
                           {.name = "MouseDown", .params = "X As Integer, Y As Integer", .returnType = "Boolean"}};
EventInstanceRow sShapeHandlers[] = {{"A", OX_IMPL(TestShapeOpen)}, {"B", OX_IMPL(TestShapeClose)},
                                     {"C", OX_IMPL(TestShapeDraw)}};
// The three flag values cover the access cases: none gives access 0, while 0x14000 and 0x4000 both
// give kAccessPrivate.
MethodRow sShapeMethods[] = {
    {.name = "Draw", .method = OX_IMPL(TestShapeDraw)},
    {.name = "Secret", .flags = 0x14000},
    {.name = "Hidden", .flags = 0x4000},
};
// Five rows, so the base's property table has size 5 and a subclass's first slot is 5. The param
// values climb by 4 from 48 to 64, and the derived rows carry on at 68.
PropertyRow sBaseProperties[] = {
    {.name = "A", .type = &integerType, OX_GETTER(intGetter), OX_SETTER(intSetter), .param = 48},
    {.name = "B", .type = &integerType, OX_GETTER(intGetter), OX_SETTER(intSetter), .param = 52},
    {.name = "C", .type = &integerType, OX_GETTER(intGetter), .param = 56},
    {.name = "D", .type = &integerType, OX_GETTER(intGetter), OX_SETTER(intSetter), .param = 60},
    {.name = "E", .type = &integerType, OX_GETTER(intGetter), OX_SETTER(intSetter), .param = 64},
};
// Left carries the flag behind HasDefaultValue. Computed is the row without a setter, and is
// expected to come out private and read-only. The last param, 76, stays below the objectSize of 80
// given to the class.
PropertyRow sShapeProperties[] = {
    {.flags = 0x2000, .name = "Left", .type = &integerType, OX_GETTER(intGetter), OX_SETTER(intSetter), .param = 68},
    {.flags = 0x10000, .name = "Computed", .type = &integerType, OX_GETTER(intGetter), .param = 72},
    {.name = "Top", .type = &integerType, OX_GETTER(intGetter), OX_SETTER(intSetter), .param = 76},
};

// Counts runs of the prepare callback, so a second fill of Shape would show as 2.
int sShapeFills = 0;

ObjectDefinition* BaseShapeClass()
{
    // The IsDefined test keeps later calls from filling the record again, and static storage keeps
    // its address valid for subclasses that point to it.
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {.name = "BaseShape", .super = ObjectClass(), .properties = sBaseProperties,
                                  .events = sBaseEvents});
    return &sDefinition;
}

ObjectDefinition* ShapeClass()
{
    static ObjectDefinition sDefinition;
    // The super argument is evaluated before DefineClass is entered, so the base is already filled
    // when Shape's event indexes are worked out from it.
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "Shape",
                                     .super = BaseShapeClass(),
                                     .objectSize = 80,
                                     .initializer = OX_IMPL(TestShapeReset),
                                     .methods = sShapeMethods,
                                     .properties = sShapeProperties,
                                     .events = sShapeEvents,
                                     .eventInstances = sShapeHandlers,
                                     .prepare = [] { ++sShapeFills; },
                                 });
    return &sDefinition;
}

TEST(ClassDefinition, ClassFunctionFillsOnceAndReturnsTheSameDefinition)
{
    ObjectDefinition* first = ShapeClass();
    EXPECT_EQ(ShapeClass(), first);
    // Holds whichever test ran first in the process, since the count belongs to the one static
    // definition.
    EXPECT_EQ(sShapeFills, 1);
    EXPECT_EQ(first->kind, kPropertyTypeClass);
    EXPECT_EQ(TextOf(first->className), "Shape");
    EXPECT_EQ(first->super, BaseShapeClass());
    EXPECT_EQ(first->objectSize, 80);
    EXPECT_EQ(first->isStatic, 1);
    EXPECT_EQ(first->initializer.toc, reinterpret_cast<RuntimeCode>(&TestShapeReset));
    EXPECT_STREQ(first->initializer.linkName, "TestShapeReset");
    // BaseShape's row names no objectSize, so it gets the bare header size.
    EXPECT_EQ(BaseShapeClass()->objectSize, kObjectHeaderSize);
    EXPECT_TRUE(IsA(first, ObjectClass()));
    EXPECT_TRUE(IsA(first, first));
    // Membership runs from derived to base, not back, and a null definition belongs to nothing.
    EXPECT_FALSE(IsA(BaseShapeClass(), first));
    EXPECT_FALSE(IsA(nullptr, first));
}

TEST(ClassDefinition, MethodsKeepRowOrderAndPrivacy)
{
    ObjectDefinition* shape = ShapeClass();
    EXPECT_EQ(Names(shape->methods), (std::vector<std::string>{"Draw", "Secret", "Hidden"}));
    EXPECT_EQ(shape->methods->access, 0u);
    EXPECT_EQ(shape->methods->next->access, uint32_t(kAccessPrivate));
    EXPECT_EQ(shape->methods->next->next->access, uint32_t(kAccessPrivate));
}

TEST(ClassDefinition, EventsContinueTheBasesIndexesAndPointBackFromTheirRows)
{
    ObjectDefinition* shape = ShapeClass();
    ASSERT_EQ(Names(shape->hooks), (std::vector<std::string>{"Paint", "MouseDown"}));
    EXPECT_EQ(shape->hooks->index, 2);
    EXPECT_EQ(shape->hooks->next->index, 3);
    // The row and the list must lead to the same record, so code holding the row can reach its
    // hook without a search by name.
    EXPECT_EQ(sShapeEvents[0].hook, shape->hooks);
    EXPECT_EQ(sShapeEvents[1].hook, shape->hooks->next);
    EXPECT_EQ(TextOf(shape->hooks->next->paramText), "X As Integer, Y As Integer");
    EXPECT_EQ(TextOf(shape->hooks->next->returnText), "Boolean");
    // Paint's returnType is null, which reads back as empty text.
    EXPECT_EQ(TextOf(shape->hooks->returnText), "");
    EXPECT_EQ(BaseShapeClass()->hooks->index, 0);
}

TEST(ClassDefinition, EventHandlersRunInReverseRowOrder)
{
    // The order is read from the links; no handler is called here.
    EXPECT_EQ(EventNames(ShapeClass()->hookInstances), (std::vector<std::string>{"C", "B", "A"}));
}

TEST(ClassDefinition, PropertiesAndTheirTableIndexes)
{
    ObjectDefinition* shape = ShapeClass();
    InstanceVariable* left = shape->GetPropertyListHead();
    ASSERT_EQ(Names(left), (std::vector<std::string>{"Left", "Computed", "Top"}));
    InstanceVariable* computed = left->next;
    InstanceVariable* top = computed->next;
    EXPECT_EQ(shape->GetPropertyListTail(), top);
    EXPECT_TRUE(left->HasDefaultValue());
    EXPECT_EQ(computed->access & kAccessPrivate, uint32_t(kAccessPrivate));
    EXPECT_EQ(computed->propertyBits & kPropertyReadOnly, uint32_t(kPropertyReadOnly));
    EXPECT_EQ(left->propertyBits, 0u);
    EXPECT_STREQ(left->getterLinkName, "intGetter");
    EXPECT_EQ(left->param, 68);

    // A property without a slot must get index -1 and use up no number: Left takes 5, Computed is
    // passed over, Top takes 6, and the size ends at 7.
    computed->storageKind = kStorageNoSlot;
    shape->CalculatePropertyTableIndexes();
    EXPECT_EQ(BaseShapeClass()->mPropertyTableSize, 5);
    EXPECT_EQ(left->mPropertyTableIndex, 5);
    EXPECT_EQ(computed->mPropertyTableIndex, -1);
    EXPECT_EQ(top->mPropertyTableIndex, 6);
    EXPECT_EQ(shape->mPropertyTableSize, 7);
    // The definition is static and shared, so the changed storage kind is undone for tests that
    // use it later.
    computed->storageKind = 0;

    // A record that never went through DefineClass has no property list, and a count of zero
    // yields a null list even when the row pointer is valid.
    ObjectDefinition empty;
    EXPECT_EQ(empty.GetPropertyListHeadPtr(), nullptr);
    EXPECT_EQ(empty.GetPropertyListTail(), nullptr);
    EXPECT_EQ(FillInstances(sShapeProperties, 0), nullptr);
}

// An interface and two classes that implement it, one of them only through
// its base.
extern "C" void TestStreamRead() {}
extern "C" void TestStreamEOF() {}
extern "C" void TestStreamEOFOverride() {}

// Row order here fixes the slots: Read goes to 1 and EOF to 2. The rows give no method, since the
// implementing class supplies the code.
MethodRow sStreamInterfaceMethods[] = {{.name = "Read", .flags = 0x4}, {.name = "EOF", .flags = 0x4}};
// Listed in the opposite order to the interface, so the slot checks would fail if the table
// followed the class's rows.
MethodRow sStreamMethods[] = {{.name = "EOF", .method = OX_IMPL(TestStreamEOF)},
                              {.name = "Read", .method = OX_IMPL(TestStreamRead)}};
MethodRow sBufferedMethods[] = {{.name = "eof", .method = OX_IMPL(TestStreamEOFOverride)}};

ObjectDefinition* StreamInterface()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {.name = "Stream", .methods = sStreamInterfaceMethods, .isInterface = true});
    return &sDefinition;
}

TEST(ClassDefinition, RebuildVTableFindsMethodsOverTheChainOnce)
{
    // Declared before buffered, which keeps a pointer to it, so it is destroyed after it.
    ObjectDefinition base;
    DefineClass(base, {.name = "PlainStream", .methods = sStreamMethods});
    ObjectDefinition buffered;
    DefineClass(buffered, {.name = "BufferedStream", .super = &base, .methods = sBufferedMethods,
                           .interfaces = {StreamInterface(), ReadableInterface()}});
    // The interface list runs in reverse order of addition.
    ASSERT_NE(buffered.interfaces, nullptr);
    EXPECT_EQ(buffered.interfaces->interface, ReadableInterface());
    ASSERT_NE(buffered.interfaces->next, nullptr);
    ObjectDefinitionInterface* stream = buffered.interfaces->next;
    EXPECT_EQ(stream->interface, StreamInterface());

    // Readable's methods exist nowhere in the chain: reported, and the build stops.
    {
        // Catches the report so that it can be counted; exactly one condition is expected from the
        // failed build.
        AssertRecorder recorder;
        EXPECT_FALSE(buffered.RebuildVTable());
        EXPECT_EQ(recorder.conditions.size(), 1u);
    }
    // Without Readable the table is complete; names match without regard to
    // case, and the class's own method comes before its base's.
    ObjectDefinitionInterface* readable = buffered.interfaces;
    buffered.interfaces = stream;
    // Readable is already off the list; clearing its link first means the deleted record no longer
    // refers to stream, which stays in use.
    readable->next = nullptr;
    delete readable;
    // Marks the table as built for no generation, so the next call does the work again.
    buffered.vtableGeneration = ObjectDefinition::kNoGeneration;
    {
        AssertRecorder recorder;
        EXPECT_TRUE(buffered.RebuildVTable());
        EXPECT_TRUE(recorder.conditions.empty());
    }
    // Two methods give three slots because the methods start at index 1.
    ASSERT_EQ(stream->slotCount, 3);
    EXPECT_EQ(stream->vtable[1], reinterpret_cast<RuntimeCode>(&TestStreamRead));
    EXPECT_EQ(stream->vtable[2], reinterpret_cast<RuntimeCode>(&TestStreamEOFOverride));

    // A second call must succeed and keep the same table, as the pointer comparison shows.
    RuntimeCode* built = stream->vtable;
    EXPECT_TRUE(buffered.RebuildVTable());
    EXPECT_EQ(stream->vtable, built);
    // An interface has no code of its own to find, yet rebuilding it counts as success.
    EXPECT_TRUE(StreamInterface()->RebuildVTable());
}

TEST(ClassDefinition, CoreClasses)
{
    ObjectDefinition* object = ObjectClass();
    EXPECT_EQ(TextOf(object->className), "Object");
    EXPECT_EQ(object->super, nullptr);
    EXPECT_EQ(object->methods, nullptr);
    EXPECT_TRUE(object->consoleSafe);
    EXPECT_EQ(object->objectSize, kObjectHeaderSize);
    for (ObjectDefinition* interface : {ReadableInterface(), WriteableInterface()}) {
        EXPECT_TRUE(interface->isAnInterface);
        EXPECT_TRUE(interface->consoleSafe);
        EXPECT_EQ(interface->isStatic, 1);
        // Interface methods are declarations: each has a null code address and flags of exactly
        // 0x4.
        for (const ObjectMethod* m = interface->methods; m; m = m->next) {
            EXPECT_EQ(m->row.method.toc, nullptr);
            EXPECT_EQ(m->row.flags, 0x4u);
        }
    }
    EXPECT_EQ(Names(ReadableInterface()->methods), (std::vector<std::string>{"Read", "EOF", "ReadError"}));
    EXPECT_EQ(Names(WriteableInterface()->methods), (std::vector<std::string>{"Write", "Flush", "WriteError"}));
    const ObjectMethod* write = WriteableInterface()->methods;
    EXPECT_EQ(TextOf(write->paramText), "text As String");
    EXPECT_EQ(TextOf(write->returnText), "");
    EXPECT_EQ(TextOf(write->next->next->returnText), "Boolean");
}

} // namespace
