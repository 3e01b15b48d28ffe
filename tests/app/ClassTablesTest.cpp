// The application layer's built-in classes as compiled code meets them:
// found by name, instantiated, their properties read and written through
// their class's entries, their events and interfaces found through the
// class tables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "LanguageClasses.h"
#include "app/AppClasses.h"
#include "app/ObjectCursor.h"
#include "app/Pollable.h"
#include "app/RuntimeObjectPoll.h"
#include "app/Timer.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "core/classes/IntrinsicClasses.h"
#include "core/classes/Resolver.h"

namespace {

using app_test::ClassMaker;

// The handlers append to this log and SetUp clears it, so a test can compare both which handlers
// ran and in what order.
std::vector<std::string> gLog;

void TimerAction(RuntimeObject*) { gLog.push_back("action"); }
void ReceiverPerformAction(RuntimeObject*) { gLog.push_back("receiver"); }
void PollHandler(RuntimeObject*) { gLog.push_back("poll"); }

// How many objects the handler below still has to deliver. A test sets it before the cursor first
// asks for an object.
int gDeliver = 0;
RuntimeObject* NextObjectHandler(RuntimeObject*)
{
    // The test reads the value before lowering it. With gDeliver at 3, the calls see 3, 2 and 1
    // and deliver; the fourth sees 0 and returns nil, which ends the cursor. Further calls push
    // the count below zero and still return nil.
    if (gDeliver-- <= 0) return nullptr;
    return RuntimeNewObject(LookupObjectDefinition(ObjectClass()));
}

// Walks the class's own property entries in order and answers the first one with this name, or
// null when there is none. The pointer leads into the class's table, so it is good only while the
// class exists.
const RuntimeProperty* PropertyNamed(const RuntimeClass* cls, const char* name)
{
    for (int32_t i = 0; i < cls->properties.count; ++i)
        if (string(cls->properties.entries[i].name) == name) return &cls->properties.entries[i];
    return nullptr;
}

// Reads a property the way its table entry describes it: the getter takes the object and the
// entry's accessorParameter. The cast fixes the result as a 32-bit integer, so use this only for
// properties whose getter fits that signature.
int32_t ReadInt(RuntimeObject* object, const char* name)
{
    const RuntimeProperty* property = PropertyNamed(object->classPtr, name);
    // An odd value instead of a crash: a missing property or getter then fails the caller's
    // comparison.
    if (!property || !property->getter) return -12345;
    return reinterpret_cast<int32_t (*)(RuntimeObject*, intptr_t)>(property->getter)(object,
                                                                                   property->accessorParameter);
}

// The counterpart of ReadInt, passing the value as the third argument. It returns void because the
// ASSERT macros need that; a failed one leaves only this helper, and the calling test carries on.
void WriteInt(RuntimeObject* object, const char* name, int32_t value)
{
    const RuntimeProperty* property = PropertyNamed(object->classPtr, name);
    ASSERT_NE(property, nullptr) << name;
    ASSERT_NE(property->setter, nullptr) << name;
    reinterpret_cast<void (*)(RuntimeObject*, intptr_t, int32_t)>(property->setter)(object,
                                                                                   property->accessorParameter, value);
}

// The run-time classes the application would supply for the built-in
// definitions, built here from the definitions themselves and destroyed
// when the test ends (with the interface tables built for them).
class BuiltinClasses : public testing::Test {
protected:
    void SetUp() override
    {
        gLog.clear();
        // The order matters: the object class and the interfaces come before the Timer and the
        // cursor, so what a class builds on is already registered when its own run-time class is
        // made.
        for (ObjectDefinition* defn : {ObjectClass(), ActionNotificationReceiverClass(), ActionSourceClass(),
                                       PollableInterface(), TimerClass(), ObjectCursorClass()}) {
            addIntrinsicClass(defn);
            made_.push_back(PluginLookupObjectDefinition(defn));
        }
    }
    // Takes things down in the reverse order of making. The test's subclasses point at the
    // built-in classes, so they go first; then the built-in classes go from the newest to the
    // oldest.
    void TearDown() override
    {
        subclasses_.reset();
        while (!made_.empty()) {
            RuntimeClass* cls = made_.back();
            made_.pop_back();
            // A class's interface rows begin with those of its super, whose tables are freed when
            // the super's own turn comes. Starting after them avoids freeing a table twice: for a
            // class with one interface over a super with none, only row 0 is freed. This must
            // happen before the class itself is destroyed.
            const int32_t inherited = cls->super ? cls->super->interfaceCount : 0;
            for (int32_t i = inherited; i < cls->interfaceCount; ++i) std::free(cls->interfaces[i].vtable);
            RuntimeDestroyClass(cls);
        }
    }
    static RuntimeClass* Lookup(const char* name) { return RuntimeLookupClass(string(name).Storage()); }

    // Kept in the order of making, which TearDown relies on when it works from the back.
    std::vector<RuntimeClass*> made_;
    // Held by pointer so that TearDown can destroy the subclasses while their bases still exist. A
    // plain member would outlive TearDown.
    std::unique_ptr<ClassMaker> subclasses_ = std::make_unique<ClassMaker>();
};

TEST_F(BuiltinClasses, TimerIsFoundByNameAndItsPropertiesReadAndWrite)
{
    // Lower case on purpose: other tests here look up "Timer" and get the class as well, so the
    // lookup does not depend on case.
    RuntimeClass* timerClass = Lookup("timer");
    ASSERT_NE(timerClass, nullptr);
    EXPECT_EQ(timerClass, LookupObjectDefinition(TimerClass()));
    // RuntimeNewObject goes by this size, and the casts to TimerControl below need the whole
    // structure to be there.
    EXPECT_EQ(timerClass->instanceSize, int32_t(sizeof(TimerControl)));
    ASSERT_EQ(timerClass->events.count, 1);
    EXPECT_EQ(string(timerClass->events.entries[0].name), "Action");
    EXPECT_EQ(TimerActionHook()->index, 0);

    RuntimeObject* timer = RuntimeNewObject(timerClass);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(TimerList(), reinterpret_cast<TimerControl*>(timer)) << "the constructor ran";
    EXPECT_EQ(ReadInt(timer, "Period"), 1000);
    EXPECT_EQ(ReadInt(timer, "Enabled"), 1);
    EXPECT_EQ(ReadInt(timer, "Mode"), kTimerModeOff);
    // A period of 0 is not stored as given but comes back as 1, which shows that the write went
    // through the setter and not straight into the field.
    WriteInt(timer, "Period", 0);
    EXPECT_EQ(ReadInt(timer, "Period"), 1) << "through the Period setter";
    // Enabled is cleared before the mode is changed, and both values must hold: giving the Timer a
    // running mode does not enable it again.
    WriteInt(timer, "Enabled", 0);
    WriteInt(timer, "Mode", kTimerModeMultiple);
    EXPECT_EQ(ReadInt(timer, "Mode"), kTimerModeMultiple);
    EXPECT_EQ(ReadInt(timer, "Enabled"), 0);
    WriteInt(timer, "Mode", kTimerModeOff);
    EXPECT_EQ(reinterpret_cast<TimerControl*>(timer)->timerDelegate, nullptr);
    // Written through the table and read from the structure, so the entry is shown to reach this
    // very field.
    WriteInt(timer, "__oxf_mImp", 9);
    EXPECT_EQ(reinterpret_cast<TimerControl*>(timer)->__oxf_mImp, 9);
    // The test holds the only reference, so the unlock destroys the Timer and takes it off the
    // list.
    RuntimeUnlockObject(timer);
    EXPECT_EQ(TimerList(), nullptr) << "the destructor ran";

    // Compiled code calls the methods by link name.
    for (auto [name, function] : {std::pair{"RuntimeTimerReset", reinterpret_cast<RuntimeCode>(&RuntimeTimerReset)},
                                  {"TimerAddActionNotificationReceiver",
                                   reinterpret_cast<RuntimeCode>(&TimerAddActionNotificationReceiver)},
                                  {"timerModeSetter", reinterpret_cast<RuntimeCode>(&timerModeSetter)}})
        EXPECT_EQ(ResolveLinkName(string(name)), function) << name;
}

TEST_F(BuiltinClasses, TimerDeclaresItsMethodsAndImplementsActionSource)
{
    // The methods form a linked list in order of declaration, so this is the second one.
    const ObjectMethod* add = TimerClass()->methods->next;
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->name, "addActionNotificationReceiver");
    EXPECT_EQ(add->BuildPrototypeParams(), "receiver As actionNotificationReceiver");

    // The interface table the class tables built points at the Timer's own methods.
    RuntimeClass* timerClass = Lookup("Timer");
    RuntimeClass* source = Lookup("actionSource");
    ASSERT_NE(source, nullptr);
    ASSERT_EQ(timerClass->interfaceCount, 1);
    EXPECT_EQ(timerClass->interfaces[0].interface, source);
    ASSERT_EQ(timerClass->interfaces[0].slotCount, 2);
    // The slots follow the interface's order, not the Timer's: the add method is second in the
    // Timer's own list but sits in slot 0 here, with the remove method in slot 1.
    EXPECT_EQ(timerClass->interfaces[0].vtable[0], reinterpret_cast<RuntimeCode>(&TimerAddActionNotificationReceiver));
    EXPECT_EQ(timerClass->interfaces[0].vtable[1],
              reinterpret_cast<RuntimeCode>(&TimerRemoveActionNotificationReceiver));
}

TEST_F(BuiltinClasses, TheTimersActionAndItsReceiversAreFoundThroughTheClassTables)
{
    RuntimeClass* myTimer =
        subclasses_->Subclass("MyTimer", Lookup("Timer"), {{"Action", reinterpret_cast<RuntimeCode>(&TimerAction)}});
    // A receiver's PerformAction is found by name on its class.
    const auto perform = reinterpret_cast<RuntimeCode>(&ReceiverPerformAction);
    // The same function is given twice, once as slot 0 of the interface's table and once as a
    // named method, so the class qualifies as a receiver and its method can also be found by name.
    RuntimeClass* receiverClass = subclasses_->Subclass("Receiver", Lookup("Object"), {},
                                                        {{Lookup("actionNotificationReceiver"), {perform}}},
                                                        {{"PerformAction", perform}});
    // An interface of another identity, though of the same shape, is not the receiver interface.
    RuntimeClass* lookalike = subclasses_->Interface("SomethingElse", 1);
    // Has the same handler, slot count and method name as Receiver. Only the interface's identity
    // differs, so nothing else can explain a different outcome.
    RuntimeClass* strangerClass =
        subclasses_->Subclass("Stranger", Lookup("Object"), {}, {{lookalike, {perform}}}, {{"PerformAction", perform}});

    RuntimeObject* timer = RuntimeNewObject(myTimer);
    RuntimeObject* receiver = RuntimeNewObject(receiverClass);
    RuntimeObject* stranger = RuntimeNewObject(strangerClass);
    TimerAddActionNotificationReceiver(timer, receiver);
    TimerAddActionNotificationReceiver(timer, stranger);
    CallTimerAction(reinterpret_cast<TimerControl*>(timer));
    // The receivers are told before the Timer's own Action event runs. A single "receiver" entry
    // also shows that the stranger was not called, since it would have logged the same word.
    EXPECT_EQ(gLog, (std::vector<std::string>{"receiver", "action"}));

    // A Timer of the built-in class itself has no Action handler.
    gLog.clear();
    // The built-in class has the Action row, but no handler in it, and the call must cope with
    // that.
    RuntimeObject* plain = RuntimeNewObject(Lookup("Timer"));
    CallTimerAction(reinterpret_cast<TimerControl*>(plain));
    EXPECT_TRUE(gLog.empty());
    for (RuntimeObject* o : {timer, receiver, stranger, plain}) RuntimeUnlockObject(o);
}

TEST_F(BuiltinClasses, ObjectCursorIsFoundByNameAndCountsWhatItsEventDelivers)
{
    ObjectDefinition* defn = ObjectCursorClass();
    ASSERT_NE(defn->hooks, nullptr);
    EXPECT_EQ(defn->hooks->returnText, "Object");
    EXPECT_EQ(defn->methods->BuildPrototypeReturn(), "Object");
    EXPECT_EQ(defn->methods->next->BuildPrototypeParams(), "Value As Integer");

    RuntimeClass* cursorClass = Lookup("ObjectCursor");
    ASSERT_NE(cursorClass, nullptr);
    RuntimeClass* myCursor = subclasses_->Subclass(
        "MyCursor", cursorClass, {{"NextObject", reinterpret_cast<RuntimeCode>(&NextObjectHandler)}});
    // Must be set before Count is read, because the getter fetches until the event answers nil.
    gDeliver = 3;
    RuntimeObject* cursor = RuntimeNewObject(myCursor);
    const RuntimeProperty* count = PropertyNamed(cursorClass, "Count");
    ASSERT_NE(count, nullptr);
    // No setter: Count can be read but not written by way of the table.
    EXPECT_EQ(count->setter, nullptr);
    EXPECT_EQ(ReadInt(cursor, "Count"), 3);
    // Found by link name, as compiled code would find it, so the cast has to repeat the function's
    // real signature.
    auto getItem = reinterpret_cast<RuntimeObject* (*)(RuntimeObject*, int32_t)>(ResolveLinkName(string("objectCursorGetItem")));
    ASSERT_NE(getItem, nullptr);
    // Items count from one, so 3 is the last of the three delivered. The caller gets a reference
    // of its own and gives it back below.
    RuntimeObject* third = getItem(cursor, 3);
    EXPECT_NE(third, nullptr);
    RuntimeUnlockObject(third);
    RuntimeUnlockObject(cursor);

    // Without a handler the cursor is empty.
    RuntimeObject* plain = RuntimeNewObject(cursorClass);
    EXPECT_EQ(ReadInt(plain, "Count"), 0);
    RuntimeUnlockObject(plain);
}

TEST_F(BuiltinClasses, OnlyObjectsOfThePollableInterfaceArePolled)
{
    RuntimeClass* pollable = Lookup("_Pollable");
    ASSERT_NE(pollable, nullptr);
    EXPECT_EQ(pollable->isAnInterface, 1);
    ASSERT_NE(PollableInterface()->methods, nullptr);
    EXPECT_EQ(PollableInterface()->methods->name, "_Poll");

    // The handler stands in slot 0, the place of the interface's first method, _Poll.
    RuntimeClass* poller = subclasses_->Subclass("Poller", Lookup("Object"), {},
                                                 {{pollable, {reinterpret_cast<RuntimeCode>(&PollHandler)}}});
    RuntimeClass* lookalike = subclasses_->Interface("NotPollable", 1);
    RuntimeClass* stranger = subclasses_->Subclass("NotAPoller", Lookup("Object"), {},
                                                   {{lookalike, {reinterpret_cast<RuntimeCode>(&PollHandler)}}});
    RuntimeObject* a = RuntimeNewObject(poller);
    RuntimeObject* b = RuntimeNewObject(stranger);
    // Both objects are offered in the same way; the null stands in the place of the application
    // object, which this test does without.
    ApplicationAddPollableObject(nullptr, a);
    ApplicationAddPollableObject(nullptr, b);
    PollPollableList();
    // One entry only: the second object has the same handler in the same slot, but under another
    // interface, and is passed over.
    EXPECT_EQ(gLog, (std::vector<std::string>{"poll"}));
    // The list is process-wide, so it is emptied before the objects are released; otherwise a
    // later poll could still come upon them.
    ApplicationRemoveAllPollableObjects();
    RuntimeUnlockObject(a);
    RuntimeUnlockObject(b);
}

} // namespace
