// Data binding as compiled code meets it: the 21 interfaces and binders in
// their order, methods found by name through an interface (cached per
// class), the receiver lists and their walks while receivers change them,
// and the four binders between sources, receivers and controls.
#include <gtest/gtest.h>

#include <ombrix/databinding.h>
#include <ombrix/exceptions.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "LanguageClassBuilder.h"
#include "app/ActionNotifier.h"
#include "app/AppClasses.h"
#include "app/CompiledMembers.h"
#include "app/InterfaceMethods.h"
#include "common/HeldObject.h"
#include "controls/Binders.h"
#include "controls/DataBindClasses.h"
#include "controls/DataBindingServices.h"
#include "controls/DataNotifierHandler.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "core/classes/ClassServices.h"
#include "core/classes/IntrinsicClasses.h"
#include "tests/controls/ControlTestSupport.h"

namespace {

using binding_test::ClassOf;
using binding_test::Code;
using binding_test::MakeClass;
using control_test::RaisedBy;

// Receivers, the source's getBoolean and the lister append to this in the order they are called,
// so comparing it with a vector checks both which calls came and in what order. A test that looks
// at several walks empties it between them.
std::vector<std::string> gLog;

// ---- A source: a string, a Boolean and data availability, with the data
// and action receiver lists of a notifier.

struct SourceObject {
    // Source casts an object pointer straight to this struct, so the header has to stay the first
    // member.
    RuntimeObject header;
    // The two handlers are C++ objects inside memory the runtime allocates: SourceInit constructs
    // them and SourceFinal destroys them.
    DataNotifierHandler data;
    ActionNotifierHandler actions;
    // Borrowed, never copied or freed here: what a test assigns must outlive the source, as a
    // string literal does.
    const char* text;
    bool available;
    // SourceInit and NewSource leave this alone, so a test whose binder reads it assigns it first.
    bool boolean;
};

// The cast is unchecked. It holds for FullSource and BareSource, which share this layout and the
// same initializer and finalizer.
SourceObject* Source(RuntimeObject* o) { return reinterpret_cast<SourceObject*>(o); }

// Placement new starts the handlers' lifetime before any method can reach them. The defaults, an
// empty text that is available, keep SourceGetString away from a null pointer when a test makes a
// source without NewSource.
void SourceInit(RuntimeObject* o)
{
    new (&Source(o)->data) DataNotifierHandler;
    new (&Source(o)->actions) ActionNotifierHandler;
    Source(o)->text = "";
    Source(o)->available = true;
}

// Emptying the lists gives back the reference each registration holds on its receiver; the
// explicit destructor calls then match the placement new in SourceInit. This may run in the middle
// of a walk, when a receiver drops the source's last reference.
void SourceFinal(RuntimeObject* o)
{
    Source(o)->data.Clear();
    Source(o)->actions.Clear();
    Source(o)->data.~DataNotifierHandler();
    Source(o)->actions.~ActionNotifierHandler();
}

stringStorage* SourceGetString(RuntimeObject* o) { return StringFromCString(Source(o)->text); }
bool SourceDataAvailable(RuntimeObject* o) { return Source(o)->available; }
bool SourceGetBoolean(RuntimeObject* o)
{
    // Logged so that a test can see the source being read even when the destination shows no
    // effect, as with one that is no control.
    gLog.push_back("getBoolean");
    return Source(o)->boolean;
}
// A binder that registers with a source arrives here, so its registration shows in the handler's
// Count. The handler is reached directly as well, when a test adds its own receivers.
void SourceAddData(RuntimeObject* o, RuntimeObject* r) { Source(o)->data.AddHandler(r); }
void SourceRemoveData(RuntimeObject* o, RuntimeObject* r) { Source(o)->data.RemoveHandler(r); }
void SourceAddAction(RuntimeObject* o, RuntimeObject* r) { Source(o)->actions.AddHandler(r); }
void SourceRemoveAction(RuntimeObject* o, RuntimeObject* r) { Source(o)->actions.RemoveHandler(r); }

// ---- A receiver of actions and data changes that logs its tag and can
// change the list it is told from while it runs.

enum class Deed { kLog, kRemoveSelf, kRemoveOther, kAddOther, kClearList, kRaise, kReleaseOther };

// What must be set depends on the deed: kLog and kRaise need neither pointer, kRemoveSelf and
// kClearList need list, kRemoveOther and kAddOther need both, kReleaseOther needs other. Act does
// not check them.
struct ReceiverObject {
    RuntimeObject header;
    const char* tag;
    Deed deed;
    // Borrowed from the source that contains it, and usually the very list whose walk is calling
    // this receiver.
    NotifierHandler* list;
    // Holds no reference of its own, except under kReleaseOther, where the test hands one over for
    // Act to give up.
    RuntimeObject* other;
};

ReceiverObject* Receiver(RuntimeObject* o) { return reinterpret_cast<ReceiverObject*>(o); }

// Shared body of both receiver methods. The log entry is written before the deed, so it stands
// even when the deed raises or drops the last reference to something.
void Act(RuntimeObject* o, const char* what)
{
    ReceiverObject* r = Receiver(o);
    gLog.push_back(std::string(r->tag) + ":" + what);
    switch (r->deed) {
    case Deed::kLog: break;
    case Deed::kRemoveSelf: r->list->RemoveHandler(o); break;
    case Deed::kRemoveOther: r->list->RemoveHandler(r->other); break;
    case Deed::kAddOther: r->list->AddHandler(r->other); break;
    case Deed::kClearList: r->list->Clear(); break;
    // The exception leaves through Act and the receiver's method into the walk that called it,
    // which is how a walk cut short is tested.
    case Deed::kRaise: RaiseNilObjectException(); break;
    // The field is emptied before the release, so the one reference handed over cannot be given up
    // twice through it.
    case Deed::kReleaseOther: RuntimeUnlockObject(std::exchange(r->other, nullptr)); break;
    }
}

// The two entries differ only in the word they log, which tells a walk of the action list from a
// walk of the data list.
void ReceiverPerformAction(RuntimeObject* o) { Act(o, "action"); }
void ReceiverDataChanged(RuntimeObject* o) { Act(o, "data"); }
// Marks the moment the last reference goes, so a test can place it relative to the calls.
// Receivers held by a test add such an entry at the end of their scope too.
void ReceiverFinal(RuntimeObject* o) { gLog.push_back(std::string(Receiver(o)->tag) + ":gone"); }

// ---- A control whose text a string binder sets, and a list destination.

struct TextControlObject {
    // Being first, it lets one pointer serve as object, control and TextControlObject.
    // PlainTextTarget borrows the layout without having the control class as its base.
    RuntimeControl control;
    char text[64];
};

// A null string sets an empty text, so the setter always overwrites what was there.
void TextControlSetString(RuntimeObject* o, stringStorage* s)
{
    // The 64 is the size of the text array and has to change with it: a longer string is cut to 63
    // characters and a terminator.
    std::snprintf(reinterpret_cast<TextControlObject*>(o)->text, 64, "%s", s ? StringToCString(s) : "");
}

// The class name is logged in place of an address, giving a value a test can spell out. A nil
// source needs its own entry because the list binder passes nil on to the destination.
void ListerBindList(RuntimeObject*, RuntimeObject* source)
{
    gLog.push_back(source ? "BindList:" + std::string(StringToCString(source->classPtr->name)) : "BindList:nil");
}

// Plain pointers, filled once by TheClasses and shared by the tests in this suite; nothing here
// releases them.
struct Classes {
    RuntimeClass *source, *bareSource, *receiver, *stranger, *textControl, *plainObject, *lister;
    RuntimeClass *stringBinder, *enablingBinder, *actionBinder, *listBinder;
};

// The static is filled on the first call, and later calls return the same classes. Tests that
// alter a method table make a class of their own, since a change to one of these would show in the
// tests that follow.
const Classes& TheClasses()
{
    static const Classes classes = [] {
        control_test::TestClasses();
        // Gives every data binding definition its class before the MakeClass calls below name the
        // interfaces among them. An interface that does not go through this step is one the
        // application lacks, a case the lookup test covers.
        for (auto* definition : DataBindClassOrder()) ClassOf(definition());
        Classes made{};
        // Implements everything the string, enabling and action binders ask of a source, but
        // neither ListInterface nor the action receiver's interface, so it can also stand as a
        // destination the list binder must pass over.
        made.source = MakeClass({.name = "FullSource",
                                 .instanceSize = sizeof(SourceObject),
                                 .initializer = &SourceInit,
                                 .finalizer = &SourceFinal,
                                 .methods = {{"getString", Code(&SourceGetString)},
                                             {"dataAvailable", Code(&SourceDataAvailable)},
                                             {"getBoolean", Code(&SourceGetBoolean)},
                                             {"addDataNotificationReceiver", Code(&SourceAddData)},
                                             {"removeDataNotificationReceiver", Code(&SourceRemoveData)},
                                             {"addActionNotificationReceiver", Code(&SourceAddAction)},
                                             {"removeActionNotificationReceiver", Code(&SourceRemoveAction)}},
                                 .interfaces = {ClassOf(StringProviderClass()), ClassOf(DataAvailableProviderClass()),
                                                ClassOf(BooleanProviderClass()), ClassOf(DataNotifierClass()),
                                                ClassOf(ActionSourceClass())}});
        // Can be registered with and nothing more: without getString, dataAvailable and getBoolean
        // it shows what a binder falls back on, which is an empty text, enabled, and False.
        made.bareSource = MakeClass({.name = "BareSource",
                                     .instanceSize = sizeof(SourceObject),
                                     .initializer = &SourceInit,
                                     .finalizer = &SourceFinal,
                                     .methods = {{"addDataNotificationReceiver", Code(&SourceAddData)},
                                                 {"removeDataNotificationReceiver", Code(&SourceRemoveData)}},
                                     .interfaces = {ClassOf(DataNotifierClass())}});
        // Declared in other letter cases than the interfaces: found all the same.
        made.receiver = MakeClass({.name = "Receiver",
                                   .instanceSize = sizeof(ReceiverObject),
                                   .finalizer = &ReceiverFinal,
                                   .methods = {{"performaction", Code(&ReceiverPerformAction)},
                                               {"dataChanged", Code(&ReceiverDataChanged)}},
                                   .interfaces = {ClassOf(ActionNotificationReceiverClass()),
                                                  ClassOf(DataNotificationReceiverClass())}});
        // The same methods without the interfaces.
        made.stranger = MakeClass({.name = "Stranger",
                                   .instanceSize = sizeof(ReceiverObject),
                                   .finalizer = &ReceiverFinal,
                                   .methods = {{"PerformAction", Code(&ReceiverPerformAction)},
                                               {"DataChanged", Code(&ReceiverDataChanged)}}});
        // The control base is what lets a binder enable or disable this destination;
        // StringInterface is what lets it set the text.
        made.textControl = MakeClass({.name = "TextControl",
                                      .base = LookupObjectDefinition(ControlClass()),
                                      .instanceSize = sizeof(TextControlObject),
                                      .methods = {{"setString", Code(&TextControlSetString)}},
                                      .interfaces = {ClassOf(StringInterfaceClass())}});
        // Same setter and same layout as the text control but no control base, so a binder may set
        // its text and must leave the enabled state alone.
        made.plainObject = MakeClass({.name = "PlainTextTarget",
                                      .instanceSize = sizeof(TextControlObject),
                                      .methods = {{"setString", Code(&TextControlSetString)}},
                                      .interfaces = {ClassOf(StringInterfaceClass())}});
        // No instance size is given because the lister keeps no state; its one method only logs.
        made.lister = MakeClass({.name = "Lister",
                                 .methods = {{"BindList", Code(&ListerBindList)}},
                                 .interfaces = {ClassOf(ListInterfaceClass())}});
        made.stringBinder = ClassOf(StringBinderClass());
        made.enablingBinder = ClassOf(EnablingBinderClass());
        made.actionBinder = ClassOf(ActionBinderClass());
        made.listBinder = ClassOf(ListBinderClass());
        return made;
    }();
    return classes;
}

using Owned = ::OwnedObject;

// Answers an object with one reference, which the caller has to hold in an Owned or hand on. A
// class passed as cls must use ReceiverObject's layout, as Stranger does. The list and other
// fields are left for the caller to set where the deed needs them.
RuntimeObject* NewReceiver(const char* tag, Deed deed = Deed::kLog, RuntimeClass* cls = nullptr)
{
    RuntimeObject* o = RuntimeNewObject(cls ? cls : TheClasses().receiver);
    Receiver(o)->tag = tag;
    Receiver(o)->deed = deed;
    return o;
}

// The classes are made before the first test of the suite and kept, while the log starts empty for
// each test.
class DataBinding : public testing::Test {
protected:
    static void SetUpTestSuite() { TheClasses(); }
    void SetUp() override { gLog.clear(); }
};

// An unchecked cast, for objects laid out as TextControlObject. The pointer leads into the object,
// so it is good only while the object lives.
const char* TextOf(RuntimeObject* o) { return reinterpret_cast<TextControlObject*>(o)->text; }
// For destinations with the control base only; the plain text target shares the layout but has no
// enabled state to speak of.
bool EnabledOf(RuntimeObject* o) { return reinterpret_cast<RuntimeControl*>(o)->mEnabled; }

// ---- The classes and their order

TEST_F(DataBinding, TheInterfacesAndBindersAreRegisteredInTheirOrderWithTheirMethods)
{
    struct Row {
        const char* name;
        bool isInterface;
        const char* methods;  // name(flag 4: "+") ...
    };
    // Row i is compared with the definition at place i, so the rows follow the registration order.
    // The methods text is compared exactly, which also checks a missing plus: listDataReload has
    // none although the two methods before it do.
    const Row expected[] = {
        {"StringProvider", true, "getString+"},
        {"BooleanProvider", true, "getBoolean+ setBoolean+"},
        {"StringInterface", true, "setString+"},
        {"ListInterface", true, "BindList+"},
        {"DataAvailableProvider", true, "dataAvailable"},
        {"dataNotifier", true, "addDataNotificationReceiver+ removeDataNotificationReceiver+"},
        {"dataNotificationReceiver", true, "dataChanged+"},
        {"listSelectionNotifier", true,
         "addListSelectionNotificationReceiver+ removeListSelectionNotificationReceiver+"},
        {"listSelectionNotificationReceiver", true, "selectionChanging+ selectionChanged+"},
        {"listDataProvider", true, "GetCount+ GetRow+"},
        {"listDataNotifier", true, "addListDataNotificationReceiver+ removeListDataNotificationReceiver+"},
        {"listDataNotificationReceiver", true, "listDataInsertedRow+ listDataRemovedRow+ listDataReload"},
        {"tupleInterface", true, "FieldCount+ getIndString+"},
        {"actionSource", true, "addActionNotificationReceiver+ removeActionNotificationReceiver+"},
        {"actionNotificationReceiver", true, "PerformAction+"},
        {"bindingInterface", true, "bind"},
        {"enablingBinder", false, "bind DataChanged"},
        {"actionBinder", false, "bind"},
        {"stringBinder", false, "bind DataChanged"},
        {"listBinder", false, "bind"},
        {"bindingPartInterface", true, "getBoundPart+"},
    };
    auto order = DataBindClassOrder();
    // An assertion that ends the test, because the loop indexes expected by the size of order and
    // a longer order would read past the table.
    ASSERT_EQ(order.size(), std::size(expected));
    // Done before the loop, which looks each name up and expects to get back the very definition
    // the order gave.
    CreateDataBindClasses();
    for (size_t i = 0; i < order.size(); ++i) {
        ObjectDefinition* defn = order[i]();
        const Row& row = expected[i];
        EXPECT_EQ(defn->className, row.name) << i;
        EXPECT_EQ(bool(defn->isAnInterface), row.isInterface) << row.name;
        EXPECT_EQ(getIntrinsicClass(string(row.name)), defn) << row.name;
        std::string methods;
        // Rebuilds the row's text from the linked list of methods. For enablingBinder, two methods
        // without the flag give "bind DataChanged"; for StringInterface, one with it gives
        // "setString+".
        for (const ObjectMethod* m = defn->methods; m; m = m->next)
            methods += (methods.empty() ? "" : " ") + std::string(TextOf(m->name)) + (m->bits.flag4 ? "+" : "");
        EXPECT_EQ(methods, row.methods) << row.name;
    }
    // Declarations as compiled code reads them.
    // The destination has no declared type.
    EXPECT_EQ(BindingInterfaceClass()->methods->BuildPrototypeParams(), "source As Object, dest As ");
    EXPECT_EQ(DataNotifierClass()->methods->BuildPrototypeParams(), "receiver As dataNotificationReceiver");
    EXPECT_EQ(ListInterfaceClass()->methods->BuildPrototypeParams(), "data As listDataProvider");
    EXPECT_EQ(BindingPartInterfaceClass()->methods->BuildPrototypeReturn(), "Object");
    // The second method in the list is GetRow, after GetCount, hence the step through next.
    EXPECT_EQ(ListDataProviderClass()->methods->next->BuildPrototypeReturn(), "") << "GetRow declares no result";
    // The binders implement their interfaces and carry their two ends.
    EXPECT_EQ(StringBinderClass()->objectSize, int32_t(sizeof(BinderObject)));
    const RuntimeClass* stringBinder = TheClasses().stringBinder;
    EXPECT_TRUE(ClassImplements(stringBinder, ClassOf(BindingInterfaceClass())));
    EXPECT_TRUE(ClassImplements(stringBinder, ClassOf(DataNotificationReceiverClass())));
    // An action binder registers the destination itself with the source and is never told of
    // changes, so it has bind and no DataChanged.
    EXPECT_FALSE(ClassImplements(TheClasses().actionBinder, ClassOf(DataNotificationReceiverClass())));
}

// ---- Lookup by name

TEST_F(DataBinding, InterfaceMethodsAreFoundByNameThroughTheInterfaceAlone)
{
    // A class with two methods of one name (the first is taken), one the
    // interface does not declare, and a subclass that adds another.
    RuntimeClass* both = MakeClass({.name = "TwoOfAName",
                                    .methods = {{"Extra", Code(&ReceiverDataChanged)},
                                                {"PERFORMACTION", Code(&ReceiverPerformAction)},
                                                {"PerformAction", Code(&ReceiverDataChanged)}},
                                    .interfaces = {ClassOf(ActionNotificationReceiverClass())}});
    // Names no interface of its own: it gets the interface and the two methods from its base, and
    // adds only Later.
    RuntimeClass* sub =
        MakeClass({.name = "TwoOfANameSub", .base = both, .methods = {{"Later", Code(&ReceiverFinal)}}});
    Owned a(both), b(sub), stranger(NewReceiver("s", Deed::kLog, TheClasses().stranger));
    // The definition is static so that it outlives the lambda. It is defined but never given a
    // class, which is what makes the lookup through it fail.
    ObjectDefinition* neverDeclared = [] {
        static ObjectDefinition defn;
        return DefineClass(defn, {.name = "NeverDeclaredInterface", .isInterface = true});
    }();
    ObjectDefinition* action = ActionNotificationReceiverClass();
    struct Case {
        RuntimeObject* object;
        ObjectDefinition* interface;
        const char* name;
        RuntimeCode expected;
    };
    // The entry spelled PERFORMACTION comes first in the table, so it answers for "PerformAction"
    // too: table order decides, and an exact spelling further down does not win.
    const Case cases[] = {
        {a, action, "PerformAction", Code(&ReceiverPerformAction)},  // the first of two
        {a, action, "performaction", Code(&ReceiverPerformAction)},
        {a, action, "extra", Code(&ReceiverDataChanged)},  // not declared by the interface
        {a, action, "Missing", nullptr},
        {a, action, "", nullptr},
        {b, action, "PerformAction", Code(&ReceiverPerformAction)},  // inherited with the interface
        {b, action, "LATER", Code(&ReceiverFinal)},
        {stranger, action, "PerformAction", nullptr},  // has the method, not the interface
        {a, DataNotificationReceiverClass(), "PerformAction", nullptr},
        {a, neverDeclared, "PerformAction", nullptr},  // an interface the application lacks
        {nullptr, action, "PerformAction", nullptr},
        {a, nullptr, "PerformAction", nullptr},
    };
    // Twice: the second round answers from the cache.
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases)
            EXPECT_EQ(interfaceMethodProc(c.object, c.interface, string(c.name)), c.expected)
                << c.name << " round " << round;
    // The same interface check without a method name: Stranger fails it although its methods would
    // match.
    EXPECT_TRUE(supportsInterface(a, action));
    EXPECT_FALSE(supportsInterface(stranger, action));
    EXPECT_FALSE(supportsInterface(nullptr, action));
    EXPECT_FALSE(supportsInterface(a, neverDeclared));
}

// Names of every length around the word size and beyond the key kept in
// place, and names beyond ASCII (looked up as the string comparison does),
// found whatever their letter case.
TEST_F(DataBinding, NamesOfAnyLengthAndTextAreFoundWithoutRegardToCase)
{
    const std::string longName(70, 'q');
    // The names are 7, 8, 9 and 70 bytes long, so they fall below, at and above an eight-byte word
    // and well beyond it. Each has a function of its own, so a wrong hit shows. The placeholder is
    // renamed before the first lookup, so no answer for the old name can have been cached.
    RuntimeClass* cls = MakeClass({.name = "ManyNames",
                                   .methods = {{"Seven77", Code(&ReceiverPerformAction)},
                                               {"Eight888", Code(&ReceiverDataChanged)},
                                               {"Nine99999", Code(&ReceiverFinal)},
                                               {longName.c_str(), Code(&ListerBindList)},
                                               {"placeholder", Code(&SourceGetString)}},
                                   .interfaces = {ClassOf(ActionNotificationReceiverClass())}});
    // A method named in UTF-8 beyond ASCII.
    RuntimeUnlockString(std::exchange(cls->methods.entries[4].name,
                                      NewStringStorage("\xC3\x84rger", 6, kEncodingUTF8)));
    Owned o(cls);
    const auto utf8 = [](const char* text) { return string::FromBytes(text, std::strlen(text), kEncodingUTF8); };
    std::string longUpper(70, 'Q');
    struct Case {
        string name;
        RuntimeCode expected;
    };
    // The misses are near ones: "eight88" and the 69 letters are one character shorter than a real
    // name, the last but one is a character longer. The final row asks for an ASCII name through a
    // string marked UTF-8, which must find the same entry.
    const Case cases[] = {
        {string("seven77"), Code(&ReceiverPerformAction)},
        {string("EIGHT888"), Code(&ReceiverDataChanged)},
        {string("eight88"), nullptr},
        {string("nINE99999"), Code(&ReceiverFinal)},
        {string(longUpper.c_str()), Code(&ListerBindList)},
        {string(std::string(69, 'q').c_str()), nullptr},
        {utf8("\xC3\x84RGER"), Code(&SourceGetString)},
        {utf8("\xC3\xA4rger"), Code(&SourceGetString)},  // the small letter: the same under the fold
        {utf8("\xC3\x84rgerx"), nullptr},
        {string::FromBytes("EIGHT888", 8, kEncodingUTF8), Code(&ReceiverDataChanged)},
    };
    // The second round repeats hits and misses alike, so an answer kept from the first has to
    // agree with a fresh one.
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases)
            EXPECT_EQ(interfaceMethodProc(o, ActionNotificationReceiverClass(), c.name), c.expected)
                << c.name.CString() << " round " << round;
}

// Edits the live method table between lookups. The names and the table pointer are put back along
// the way, but the function replaced in the first entry stays ReceiverDataChanged to the end.
TEST_F(DataBinding, TheCacheOfAClassFollowsChangesToItsMethods)
{
    RuntimeClass* cls = MakeClass({.name = "Changing",
                                   .methods = {{"PerformAction", Code(&ReceiverPerformAction)}, {"Other", nullptr}},
                                   .interfaces = {ClassOf(ActionNotificationReceiverClass())}});
    Owned o(cls);
    ObjectDefinition* action = ActionNotificationReceiverClass();
    const string perform("PerformAction"), other("other");
    EXPECT_EQ(interfaceMethodProc(o, action, perform), Code(&ReceiverPerformAction));
    // The entry exists but has no function, so the answer is the same null that a missing name
    // gives.
    EXPECT_EQ(interfaceMethodProc(o, action, other), nullptr);

    // The function of an entry replaced in place is what the next call finds.
    cls->methods.entries[0].function = Code(&ReceiverDataChanged);
    // The lookup before this one has already answered for the same name, so a remembered function
    // pointer would be out of date here.
    EXPECT_EQ(interfaceMethodProc(o, action, perform), Code(&ReceiverDataChanged));

    // An entry renamed in place: the old name is no longer found there.
    stringStorage* old = std::exchange(cls->methods.entries[0].name, StringFromCString("Renamed"));
    // Place 0 still holds a function but under another name: remembering the place is not enough,
    // the name there has to match as well.
    EXPECT_EQ(interfaceMethodProc(o, action, perform), nullptr);
    EXPECT_EQ(interfaceMethodProc(o, action, string("renamed")), Code(&ReceiverDataChanged));
    // The original name goes back into the entry and the reference to "Renamed" is released in one
    // step.
    RuntimeUnlockString(std::exchange(cls->methods.entries[0].name, old));

    // A method table replaced (a class extended with a method): the cached
    // miss is dropped and the new method found.
    RuntimeMethod* grown = static_cast<RuntimeMethod*>(std::calloc(3, sizeof(RuntimeMethod)));
    // Copies the entries bit by bit, so both tables share the first two name pointers without a
    // further reference to them. Only the third name belongs to the new table.
    std::memcpy(grown, cls->methods.entries, 2 * sizeof(RuntimeMethod));
    grown[2].name = StringFromCString("Other");
    grown[2].function = Code(&ReceiverFinal);
    RuntimeMethod* original = std::exchange(cls->methods.entries, grown);
    cls->methods.count = 3;
    // The new table has two entries of this name: place 1 without a function and place 2 with
    // ReceiverFinal. The first decides, so the answer is null although a usable function follows.
    EXPECT_EQ(interfaceMethodProc(o, action, other), nullptr) << "the entry named Other comes first";
    // An entry without a name matches nothing, which takes place 1 out of the search. With a count
    // of 2 the search ends before place 2 and finds nothing; with 3 it reaches ReceiverFinal.
    grown[1].name = nullptr;
    cls->methods.count = 2;
    EXPECT_EQ(interfaceMethodProc(o, action, other), nullptr);
    // Only the count changes here, not the table's address, and the miss just given must still be
    // dropped.
    cls->methods.count = 3;
    EXPECT_EQ(interfaceMethodProc(o, action, other), Code(&ReceiverFinal));
    grown[1].name = original[1].name;
    // The one name this table owns; the other two are still in use by the original.
    RuntimeUnlockString(grown[2].name);
    // The original table is back in the class before the grown one is freed, so the class never
    // points at freed memory.
    cls->methods.entries = original;
    cls->methods.count = 2;
    std::free(grown);
    // The lookup before the table was put back found ReceiverFinal; that hit must not survive the
    // return to two entries.
    EXPECT_EQ(interfaceMethodProc(o, action, other), nullptr);
}

// ---- Receiver lists

TEST_F(DataBinding, ReceiversAreToldLastRegisteredFirstOncePerRegistration)
{
    Owned source(TheClasses().source);
    Owned a(NewReceiver("a")), b(NewReceiver("b")), stranger(NewReceiver("s", Deed::kLog, TheClasses().stranger));
    ActionNotifierHandler& actions = Source(source)->actions;
    actions.AddHandler(a);
    actions.AddHandler(stranger);  // lacks the interface: skipped
    actions.AddHandler(b);
    actions.AddHandler(a);  // twice: told twice
    actions.AddHandler(nullptr);
    // Five calls to AddHandler have made four registrations.
    EXPECT_EQ(actions.Count(), 4u);
    // One reference is the test's and two belong to the list, one for each registration.
    EXPECT_EQ(a.get()->refCount, 3);
    actions.PerformAction();
    // The newest registration stands at the front, so the walk meets a, then b, then the a that
    // was added first.
    EXPECT_EQ(gLog, (std::vector<std::string>{"a:action", "b:action", "a:action"}));

    // Removing takes the registration nearest the front, and one reference.
    gLog.clear();
    // The count of references to a goes from 3 to 2 to 1, stays at 1 on the third call, and is 2
    // again once it is added anew. That new registration stands in front of b.
    actions.RemoveHandler(a);
    actions.RemoveHandler(a);
    actions.RemoveHandler(a);  // none left: nothing happens
    actions.AddHandler(a);
    actions.PerformAction();
    EXPECT_EQ(gLog, (std::vector<std::string>{"a:action", "b:action"}));
    EXPECT_EQ(a.get()->refCount, 2);

    // The data receivers' walk calls DataChanged.
    gLog.clear();
    // The data list is separate from the action list: b is now in both, and this walk tells it of
    // the data change alone.
    Source(source)->data.AddHandler(b);
    Source(source)->data.DataChanged();
    EXPECT_EQ(gLog, (std::vector<std::string>{"b:data"}));

    actions.Clear();
    EXPECT_EQ(actions.Count(), 0u);
    // Clear gives back every registration's reference and leaves the test's own.
    EXPECT_EQ(a.get()->refCount, 1);
    EXPECT_EQ(stranger.get()->refCount, 1);
}

// A walk tells the receivers listed when it began, each held until it ends,
// whatever the receivers do to the list meanwhile.
TEST_F(DataBinding, AWalkTellsThoseListedWhenItBeganWhateverTheyChange)
{
    struct Case {
        const char* name;
        Deed firstDeed;                       // of the receiver told first
        std::vector<std::string> firstWalk;   // the log of the walk
        std::vector<std::string> secondWalk;  // and of one more
    };
    // In the third row the added receiver goes to the front, so it misses the walk under way and
    // is told first in the next. In the last row back is still told although the list is already
    // empty by then.
    const Case cases[] = {
        {"removes itself", Deed::kRemoveSelf, {"front:action", "back:action"}, {"back:action"}},
        {"removes the other", Deed::kRemoveOther, {"front:action", "back:action"}, {"front:action"}},
        {"adds the third", Deed::kAddOther, {"front:action", "back:action"},
         {"third:action", "front:action", "back:action"}},
        {"clears the list", Deed::kClearList, {"front:action", "back:action"}, {}},
    };
    for (const Case& c : cases) {
        // Needed in each round: the receivers of the round before logged that they were gone when
        // its scope ended.
        gLog.clear();
        Owned source(TheClasses().source);
        ActionNotifierHandler& actions = Source(source)->actions;
        Owned back(NewReceiver("back")), front(NewReceiver("front", c.firstDeed)), third(NewReceiver("third"));
        Receiver(front)->list = &actions;
        // The third receiver is for the row that adds one; back serves the row that removes
        // another, and the remaining deeds do not look at it.
        Receiver(front)->other = c.firstDeed == Deed::kAddOther ? third.get() : back.get();
        actions.AddHandler(back);
        // Added last, so it is told first and its deed comes while back is still waiting for its
        // turn.
        actions.AddHandler(front);
        actions.PerformAction();
        EXPECT_EQ(gLog, c.firstWalk) << c.name;
        gLog.clear();
        // With the deed switched off, the second walk shows the list just as the first one left
        // it.
        Receiver(front)->deed = Deed::kLog;
        actions.PerformAction();
        EXPECT_EQ(gLog, c.secondWalk) << c.name;
        // Once the list has let go, the test's reference must be the only one left; a hold the
        // walk had kept would show as a count of 2.
        actions.Clear();
        for (RuntimeObject* o : {back.get(), front.get(), third.get()}) EXPECT_EQ(o->refCount, 1) << c.name;
    }
}

// The doomed receiver loses the test's reference, then the list's while its own method is running.
// The walk's hold is then the last, so its finalizer cannot run under that method.
TEST_F(DataBinding, AReceiverWhoseLastReferenceGoesDuringTheWalkLivesUntilItEnds)
{
    Owned source(TheClasses().source);
    ActionNotifierHandler& actions = Source(source)->actions;
    // A plain pointer, because the killer gives up this reference during the walk and an Owned
    // would release it a second time.
    RuntimeObject* doomed = NewReceiver("doomed");
    Owned killer(NewReceiver("killer", Deed::kReleaseOther));
    actions.AddHandler(doomed);
    actions.AddHandler(killer);
    Receiver(killer)->list = &actions;
    // The list's reference and the test's; the killer drops the test's and
    // the list's goes when the doomed receiver removes itself.
    Receiver(killer)->other = doomed;
    Receiver(doomed)->deed = Deed::kRemoveSelf;
    Receiver(doomed)->list = &actions;
    actions.PerformAction();
    // The "gone" entry comes after the receiver's own action: it was finalized once the walk let
    // go of it, and from here on doomed must not be touched.
    EXPECT_EQ(gLog, (std::vector<std::string>{"killer:action", "doomed:action", "doomed:gone"}));
    EXPECT_EQ(actions.Count(), 1u);
    actions.Clear();
}

// The notifier itself may go during its walk: its finalizer empties the
// list, and the walk goes on over its snapshot.
TEST_F(DataBinding, ANotifierReleasedByItsReceiverFinishesTheWalk)
{
    // The only reference to the source, handed to the killer below, so again no Owned holds it.
    RuntimeObject* source = RuntimeNewObject(TheClasses().source);
    Owned back(NewReceiver("back")), killer(NewReceiver("killer", Deed::kReleaseOther));
    Receiver(killer)->other = source;
    Source(source)->actions.AddHandler(back);
    Source(source)->actions.AddHandler(killer);
    // The source is finalized during this call and must not be used after it. The checks below
    // look only at the receivers, which the test holds.
    Source(source)->actions.PerformAction();
    EXPECT_EQ(gLog, (std::vector<std::string>{"killer:action", "back:action"}));
    // A count of 1 means that the finalizer's Clear and the end of the walk have each returned
    // what they held.
    EXPECT_EQ(back.get()->refCount, 1);
    EXPECT_EQ(killer.get()->refCount, 1);
}

TEST_F(DataBinding, ARaiseFromAReceiverEndsTheWalkAndGoesOnWithEveryReferenceBack)
{
    Owned source(TheClasses().source);
    DataNotifierHandler& data = Source(source)->data;
    Owned back(NewReceiver("back")), raiser(NewReceiver("raiser", Deed::kRaise));
    data.AddHandler(back);
    data.AddHandler(raiser);
    // RaisedBy runs the call and answers the name of the exception it raised, or an empty string
    // if there was none. The raiser was added last, so it is told first and back is not reached.
    EXPECT_EQ(RaisedBy([&] { data.DataChanged(); }), "NilObjectException");
    EXPECT_EQ(gLog, (std::vector<std::string>{"raiser:data"}));
    // The test's reference and the list's: both receivers are still registered, and what the walk
    // held was released as the exception passed through.
    EXPECT_EQ(back.get()->refCount, 2);
    EXPECT_EQ(raiser.get()->refCount, 2);
    data.Clear();
}

// ---- Binders

RuntimeObject* NewSource(const char* text, bool available = true, RuntimeClass* cls = nullptr)
{
    // Made with the defaults of SourceInit, which the lines below replace. The caller owns the one
    // reference and keeps text alive, since only its pointer is stored.
    RuntimeObject* o = RuntimeNewObject(cls ? cls : TheClasses().source);
    Source(o)->text = text;
    Source(o)->available = available;
    return o;
}

TEST_F(DataBinding, AStringBinderCopiesTheTextAndEnablesByAvailability)
{
    struct Case {
        const char* name;
        RuntimeClass* sourceClass;
        bool available;
        const char* text;
        bool enabled;
    };
    // Availability governs only the enabled state: the second row still copies "hello" while
    // disabling the control. In the third row both methods are missing, so the text becomes empty
    // and the control is enabled.
    const Case cases[] = {
        {"a provider", TheClasses().source, true, "hello", true},
        {"data not available", TheClasses().source, false, "hello", false},
        {"no getString or dataAvailable", TheClasses().bareSource, true, "", true},
    };
    for (const Case& c : cases) {
        Owned source(NewSource("hello", c.available, c.sourceClass));
        Owned dest(TheClasses().textControl), binder(TheClasses().stringBinder);
        // A text no row expects, so the empty result of the last row proves that the binder set
        // it.
        std::strcpy(reinterpret_cast<TextControlObject*>(dest.get())->text, "untouched");
        // Starts from the opposite of the expected state, so a binder that did nothing would fail
        // the check.
        controlEnabledSetter(dest, 0, !c.enabled);
        stringBinderBind(binder, source, dest);
        EXPECT_STREQ(TextOf(dest), c.text) << c.name;
        EXPECT_EQ(EnabledOf(dest), c.enabled) << c.name;
        // The source holds the binder as a data receiver; the binder holds neither end.
        EXPECT_EQ(Source(source)->data.Count(), 1u) << c.name;
        // One reference is the test's, the other comes from the registration in the source's data
        // list.
        EXPECT_EQ(binder.get()->refCount, 2) << c.name;
        EXPECT_EQ(source.get()->refCount, 1) << c.name;
        EXPECT_EQ(dest.get()->refCount, 1) << c.name;
    }
}

TEST_F(DataBinding, AStringBinderFollowsItsSourceAndLeavesTheOldOneWhenMoved)
{
    Owned first(NewSource("one")), second(NewSource("two"));
    Owned dest(TheClasses().textControl), binder(TheClasses().stringBinder);
    stringBinderBind(binder, first, dest);
    Source(first)->text = "one again";
    Source(first)->data.DataChanged();
    EXPECT_STREQ(TextOf(dest), "one again");

    stringBinderBind(binder, second, dest);
    EXPECT_STREQ(TextOf(dest), "two");
    // Moving the binder took its registration out of the old source, so the stale text below has
    // no way to reach the destination.
    EXPECT_EQ(Source(first)->data.Count(), 0u);
    Source(first)->text = "stale";
    Source(first)->data.DataChanged();
    EXPECT_STREQ(TextOf(dest), "two");

    // Bound again to the same source: still one registration.
    stringBinderBind(binder, second, dest);
    EXPECT_EQ(Source(second)->data.Count(), 1u);

    // A destination that is no control gets the text and nothing else.
    Owned plain(TheClasses().plainObject);
    stringBinderBind(binder, second, plain);
    EXPECT_STREQ(TextOf(plain), "two");
}

// The binder holds no references to its ends, so either may go while it is bound. It has to notice
// this and not follow a pointer to a freed object; the test lets the destination go first, then
// the source.
TEST_F(DataBinding, ABinderWhoseEndsAreGoneReachesNeither)
{
    Owned binder(TheClasses().stringBinder);
    RuntimeObject* source = NewSource("alive");
    RuntimeObject* dest = RuntimeNewObject(TheClasses().textControl);
    stringBinderBind(binder, source, dest);
    RuntimeUnlockObject(dest);  // the destination goes first
    Source(source)->text = "after";
    Source(source)->data.DataChanged();  // reaches the binder, which sets nothing
    RuntimeObject* held = BinderDestination(binder);
    // The end that has gone reads as null.
    EXPECT_EQ(held, nullptr);
    RuntimeUnlockObject(source);  // its finalizer lets go of the binder
    // Finalizing the source emptied its data list, which held the other reference to the binder.
    EXPECT_EQ(binder.get()->refCount, 1);
    held = BinderSource(binder);
    EXPECT_EQ(held, nullptr);
    // Moving the binder finds no old source to leave.
    Owned next(NewSource("next")), nextDest(TheClasses().textControl);
    stringBinderBind(binder, next, nextDest);
    EXPECT_STREQ(TextOf(nextDest), "next");
}

TEST_F(DataBinding, AnEnablingBinderEnablesAControlByTheSourcesBoolean)
{
    Owned source(NewSource("")), dest(TheClasses().textControl), binder(TheClasses().enablingBinder);
    Source(source)->boolean = false;
    enablingBinderBind(binder, source, dest);
    EXPECT_FALSE(EnabledOf(dest));
    Source(source)->boolean = true;
    Source(source)->data.DataChanged();
    EXPECT_TRUE(EnabledOf(dest));

    // Without getBoolean the value is False.
    Owned bare(NewSource("", true, TheClasses().bareSource));
    enablingBinderBind(binder, bare, dest);
    // The control was enabled just before, so this False was set by the binder and is not left
    // over.
    EXPECT_FALSE(EnabledOf(dest));
    EXPECT_EQ(Source(source)->data.Count(), 0u);

    // A destination that is no control: the source is only read.
    gLog.clear();
    Owned plain(TheClasses().plainObject);
    enablingBinderBind(binder, source, plain);
    // A single entry: binding reads the value once, even with no enabled state to apply it to.
    EXPECT_EQ(gLog, (std::vector<std::string>{"getBoolean"}));
}

// Unlike the string binder, which keeps one registration however often it binds, this one adds
// another each time, so the receiver is told twice.
TEST_F(DataBinding, AnActionBinderRegistersTheDestinationEachTimeItBinds)
{
    Owned source(NewSource("")), receiver(NewReceiver("r")), binder(TheClasses().actionBinder);
    actionBinderBind(binder, source, receiver);
    actionBinderBind(binder, source, receiver);
    Source(source)->actions.PerformAction();
    EXPECT_EQ(gLog, (std::vector<std::string>{"r:action", "r:action"}));
    // A source that is no action source is left alone.
    Owned bare(NewSource("", true, TheClasses().bareSource));
    actionBinderBind(binder, bare, receiver);
    actionBinderBind(binder, nullptr, receiver);
    // The test's reference and the two registrations from the source; the bare and the nil source
    // added none.
    EXPECT_EQ(receiver.get()->refCount, 3);
    Source(source)->actions.Clear();
}

// A nil source is not filtered out: BindList is still called, with nil, and the destination
// decides what that means. The destination is the end that must have the interface.
TEST_F(DataBinding, AListBinderGivesTheSourceToTheDestinationsBindList)
{
    Owned source(NewSource("")), lister(TheClasses().lister), binder(TheClasses().listBinder);
    listBinderBind(binder, source, lister);
    listBinderBind(binder, source, source);  // no ListInterface: nothing
    listBinderBind(binder, nullptr, lister);
    EXPECT_EQ(gLog, (std::vector<std::string>{"BindList:FullSource", "BindList:nil"}));
}

TEST_F(DataBinding, NilBindersRaiseNilObjectException)
{
    Owned source(NewSource("x")), dest(TheClasses().textControl);
    // The ends passed are valid objects, so the nil binder is the only cause left for the
    // exception. The two reload calls take nothing but the binder.
    const std::pair<const char*, std::function<void()>> calls[] = {
        {"stringBinderBind", [&] { stringBinderBind(nullptr, source, dest); }},
        {"stringBinderReload", [] { stringBinderReload(nullptr); }},
        {"enablingBinderBind", [&] { enablingBinderBind(nullptr, source, dest); }},
        {"enablingBinderReload", [] { enablingBinderReload(nullptr); }},
        {"actionBinderBind", [&] { actionBinderBind(nullptr, source, dest); }},
        {"listBinderBind", [&] { listBinderBind(nullptr, source, dest); }},
    };
    for (const auto& [name, call] : calls) EXPECT_EQ(RaisedBy(call), "NilObjectException") << name;
    // Nil ends are tolerated.
    Owned binder(TheClasses().stringBinder);
    EXPECT_EQ(RaisedBy([&] { stringBinderBind(binder, nullptr, nullptr); }), "");
    EXPECT_EQ(RaisedBy([&] { enablingBinderBind(binder, nullptr, dest); }), "");
    // None of the calls with a nil binder got as far as registering with the source.
    EXPECT_EQ(Source(source)->data.Count(), 0u);
}

// An edit field a string binder fills is also bound to the source, through
// the edit field's entry.
TEST_F(DataBinding, AStringBinderBindsAnEditFieldDestinationToItsSource)
{
    // Static, as is sBoundTo below, because the lambdas installed as services name them without
    // capturing anything.
    static ObjectDefinition sField;
    static RuntimeClass* const fieldClass = [] {
        DefineClass(sField, {.name = "BindingTestEditField"});
        return MakeClass({.name = "BindingTestEditField",
                          .instanceSize = sizeof(TextControlObject),
                          .methods = {{"setString", Code(&TextControlSetString)}},
                          .interfaces = {ClassOf(StringInterfaceClass())}});
    }();
    // The services are shared by the whole process, so copies are kept and put back at the end.
    // The checks in between are of the kind that let the test run on, so a failed one does not
    // skip the restoring.
    const ClassServices savedClasses = GetClassServices();
    const DataBindingServices savedBinding = GetDataBindingServices();
    // From here on the binder takes sField for the edit field's class, which makes objects of
    // fieldClass edit fields to it.
    GetClassServices().editFieldClass = [] { return &sField; };
    static RuntimeObject* sBoundTo;
    // Reset on each run, since a static keeps its value when the test is repeated in one process.
    sBoundTo = nullptr;
    GetDataBindingServices().editBindValue = [](RuntimeObject*, RuntimeObject* source) { sBoundTo = source; };
    Owned source(NewSource("text")), field(fieldClass), other(TheClasses().plainObject);
    Owned binder(TheClasses().stringBinder);
    // A text target that is no edit field comes first, to show that the edit field's entry is not
    // called for every destination.
    stringBinderBind(binder, source, other);
    EXPECT_EQ(sBoundTo, nullptr);
    stringBinderBind(binder, source, field);
    EXPECT_EQ(sBoundTo, source.get());
    // The edit field's text is set as well: binding it to the source comes on top of the plain
    // copy.
    EXPECT_STREQ(TextOf(field), "text");
    GetClassServices() = savedClasses;
    GetDataBindingServices() = savedBinding;
}

} // namespace
