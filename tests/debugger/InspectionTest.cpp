// Inspection over the real link: memory, strings of every kind, objects,
// variants, arrays, delegates and getters, and the refusals that keep the
// application running (unmapped and unwritable addresses, stale objects,
// calls that are not getters of the object's class).
#include <ombrix/arrays.h>
#include <ombrix/classes.h>
#include <ombrix/debugger.h>
#include <ombrix/exceptions.h>
#include <ombrix/pictures.h>
#include <ombrix/variants.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>

#include "AppCode.h"
#include "DebuggerTestSupport.h"
#include "app/threads/ThreadClasses.h"
#include "app/threads/ThreadTestSupport.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "debugger/DebugSession.h"
#include "debugger/DebuggerHex.h"
#include "graphics/drawable/OffscreenImage.h"
#include "graphics/pictures/PictureObject.h"
#include "platform/corefoundation/CFString.h"
#include "text/String.h"
#include "values/CompiledClasses.h"

namespace debugtest {
namespace {

// The header stands first, so a RuntimeObject pointer and a Widget pointer to the same instance
// hold the same address and the casts between them are valid. The offsets of the other three
// fields go into the property table below, so the fields can be reordered but not moved ahead of
// the header.
struct Widget {
    RuntimeObject header;
    int32_t count;
    stringStorage* name;
    double ratio;
};

// Counts live instances: the class's initializer adds one and its finalizer takes one away. The
// getter test compares it during and after a stop to see when a returned object is released.
int gWidgetsAlive = 0;
RuntimeClass* gWidgetClass = nullptr;

void WidgetInit(RuntimeObject*) { ++gWidgetsAlive; }
// The widget owns one reference to its name, the one SetUp stores there, and gives it back as it
// dies.
void WidgetFinal(RuntimeObject* object)
{
    --gWidgetsAlive;
    RuntimeUnlockString(reinterpret_cast<Widget*>(object)->name);
}

// The new object leaves with its one reference and nothing here keeps it, so it dies when whoever
// called the getter lets go.
RuntimeObject* FreshGetter(RuntimeObject*, intptr_t) { return RuntimeNewObject(gWidgetClass); }
// Locks before returning, so the caller gets a reference of its own, as with FreshGetter. Without
// the lock, a caller that releases its result would use up the reference TearDown counts on.
RuntimeObject* SelfGetter(RuntimeObject* self, intptr_t)
{
    RuntimeLockObject(self);
    return self;
}
// Leaves by an exception instead of a value, for the query that must end without a reply.
int32_t BoomGetter(RuntimeObject*, intptr_t)
{
    RaiseExceptionClass(threadtest::InstallClasses().runtimeException);
    return 1;
}
// Breaks while the application is already stopped. The 7 reaches the front end only if the inner
// break returns without waiting for a second RUN.
int32_t NestedBreakGetter(RuntimeObject*, intptr_t)
{
    RuntimeDebuggerBreak();
    return 7;
}
// The value is wider than 16 bits on purpose: DPVH answers the low half, so 0x51234 comes back as
// 1234.
int32_t HalfGetter(RuntimeObject*, intptr_t) { return 0x51234; }

// Builds the class on the first call and returns the same pointer afterwards. FreshGetter uses
// gWidgetClass directly, so this must have run before any getter is called; SetUp sees to that.
RuntimeClass* WidgetClass()
{
    if (gWidgetClass) return gWidgetClass;
    // One row per property. The library's getters receive the field's offset as their parameter,
    // while the getters above ignore theirs and get 0. Self is declared as a Variant so that it
    // can be asked for with DPVV, and Hidden has no getter at all, for a query that must be
    // refused.
    struct Row {
        const char* name;
        const char* code;
        intptr_t parameter;
        RuntimeCode getter;
    } rows[] = {
        {"Count", "i4", offsetof(Widget, count), reinterpret_cast<RuntimeCode>(intGetter)},
        {"Name", "s", offsetof(Widget, name), reinterpret_cast<RuntimeCode>(stringGetter)},
        {"Ratio", "f8", offsetof(Widget, ratio), reinterpret_cast<RuntimeCode>(doubleGetter)},
        {"Fresh", "o<Widget>", 0, reinterpret_cast<RuntimeCode>(FreshGetter)},
        {"Self", "o<Variant>", 0, reinterpret_cast<RuntimeCode>(SelfGetter)},
        {"Boom", "i4", 0, reinterpret_cast<RuntimeCode>(BoomGetter)},
        {"Nested", "i4", 0, reinterpret_cast<RuntimeCode>(NestedBreakGetter)},
        {"Half", "i4", 0, reinterpret_cast<RuntimeCode>(HalfGetter)},
        {"Hidden", "i4", 0, nullptr},
    };
    // The class is made with as many property entries as there are rows, and the loop below fills
    // exactly those. Taking the count from the table keeps the two in step when a row is added.
    RuntimeClass* cls = RuntimeNewClass(nullptr, 0, 0, 0, 0, int32_t(std::size(rows)), 0);
    cls->name = StringFromCString("Widget");
    // Must cover the whole Widget and not just its header, since the initial values and the
    // library's getters reach fields at offsets beyond it.
    cls->instanceSize = sizeof(Widget);
    cls->initializer = WidgetInit;
    cls->finalizer = WidgetFinal;
    for (size_t i = 0; i < std::size(rows); ++i) {
        RuntimeProperty& entry = cls->properties.entries[i];
        entry.name = StringFromCString(rows[i].name);
        entry.typeCode = StringFromCString(rows[i].code);
        entry.accessorParameter = rows[i].parameter;
        entry.getter = rows[i].getter;
    }
    // Set last, so the early return above hands out a class whose properties are all filled in.
    gWidgetClass = cls;
    return cls;
}

// Gives each test a fresh widget with known contents. Application and front end script share one
// process, so a script can take the address of a variable and query it directly.
class InspectionTest : public DebuggerTest {
protected:
    void SetUp() override
    {
        DebuggerTest::SetUp();
        // A static local is initialized once, so the registration happens for the first test and
        // is skipped by later ones in the same process.
        static const bool values = [] {
            valuetest::RegisterValueClasses();
            // Registers the thread queries by name, as the Thread class's definition does.
            ThreadClass();
            return true;
        }();
        (void)values;
        // Holds one reference, which TearDown releases. The field values return in the replies as
        // hex: 42 as 2A, "knob" as 6B6E6F62 and 0.5 as 3FE0000000000000.
        widget = RuntimeNewObject(WidgetClass());
        auto* fields = reinterpret_cast<Widget*>(widget);
        fields->count = 42;
        fields->name = StringFromCString("knob");
        fields->ratio = 0.5;
    }
    void TearDown() override
    {
        RuntimeUnlockObject(widget);
        DebuggerTest::TearDown();
    }

    // Runs the script while the application is stopped at a break.
    void Stopped(const std::function<void(FrontEnd&)>& script)
    {
        Run([] { RuntimeDebuggerBreak(); },
            [&](FrontEnd& fe) {
                ASSERT_EQ(fe.Next(), "BREAK ");
                // A failed ASSERT inside the script returns from the script alone, so the RUN
                // below is still sent and the application does not stay stopped.
                script(fe);
                fe.Send("RUN");
            });
    }

    RuntimeObject* widget = nullptr;
};

// One field per width, with values whose bytes differ, so a swapped byte order or a wrong width
// shows in the reply. Other tests also use an instance as readable memory that is not an object.
struct Numbers {
    uint8_t byte = 0x2A;
    uint16_t half = 0x1234;
    uint32_t word = 0xDEADBEEF;
    uint64_t wide = 0x0102030405060708;
};

TEST_F(InspectionTest, MemoryReadsGiveNumbersMostSignificantFirst)
{
    static Numbers numbers;
    Stopped([&](FrontEnd& fe) {
        EXPECT_EQ(fe.Ask("DB " + Hex(&numbers.byte)), "VAL8 " + Hex(&numbers.byte) + " 2A");
        EXPECT_EQ(fe.Ask("DH " + Hex(&numbers.half)), "VAL16 " + Hex(&numbers.half) + " 1234");
        EXPECT_EQ(fe.Ask("DW " + Hex(&numbers.word)), "VAL32 " + Hex(&numbers.word) + " DEADBEEF");
        EXPECT_EQ(fe.Ask("DL " + Hex(&numbers.wide)), "VAL64 " + Hex(&numbers.wide) + " 0102030405060708");
        // Raw bytes lie as they are in memory.
        EXPECT_EQ(fe.Ask("DSS " + Hex(&numbers.word) + " 00000004"),
                  "VALSS " + Hex(&numbers.word) + " 00000004 0000FFFF:EFBEADDE");
        // On a little-endian machine 0xDEADBEEF lies in memory as EF BE AD DE, so its first two
        // bytes are EFBE, although DW prints the same variable as DEADBEEF.
        EXPECT_EQ(fe.Ask("GAD " + Hex(&numbers.word) + " 00000002"),
                  "VALAD " + Hex(&numbers.word) + " 00000002 0000FFFF:EFBE");
        // A short address field is filled with zeros; the reply echoes it as sent.
        EXPECT_EQ(fe.Ask("TOC").substr(0, 4), "TOC ");
        EXPECT_EQ(fe.Ask("PID"), "PID 00000000" + Hex(uint32_t(getpid()), 4));
    });
}

TEST_F(InspectionTest, UnreadableAndUnwritableMemoryGetsNoReplyAndNoSignal)
{
    const long page = sysconf(_SC_PAGESIZE);
    // The page is mapped but allows no access, so a plain read or write through this address would
    // raise a signal.
    void* none = mmap(nullptr, size_t(page), PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // Mapped writable first so that the 5 can be stored; mprotect then takes the write permission
    // away.
    auto* readOnly = static_cast<uint32_t*>(mmap(nullptr, size_t(page), PROT_READ | PROT_WRITE,
                                                 MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(none, MAP_FAILED);
    readOnly[0] = 5;
    mprotect(readOnly, size_t(page), PROT_READ);
    // A string variable that holds a pointer into the unreadable page.
    static uintptr_t badString;
    // The variable itself can be read, but the pointer in it cannot be followed. The string
    // queries therefore get past the first read and have to fail at the second.
    badString = reinterpret_cast<uintptr_t>(none);
    static Numbers numbers;
    Stopped([&](FrontEnd& fe) {
        // The DSS query asks for four bytes starting two before the end of the page, so its first
        // half is readable and its second lies past the mapping. The DOC, DDSG and DABB queries
        // name readable memory that holds no object. The last two addresses are malformed: one
        // contains a G, the other a lower-case digit.
        for (const std::string& query : std::vector<std::string>{"DW " + Hex(none), "DL 0000000000000010", "DB " + Hex(~uint64_t(0), 8), "GAD " + Hex(none) + " 00000010",
              "DSS " + Hex(reinterpret_cast<char*>(readOnly) + page - 2) + " 00000004", "DS " + Hex(&badString),
              "DCS " + Hex(&badString), "DWS " + Hex(&badString), "DPS " + Hex(&badString), "DO " + Hex(none),
              "DOC " + Hex(&numbers), "DV " + Hex(&badString), "DDSG " + Hex(&numbers), "DABB " + Hex(&numbers),
              "DW 0000A00G", "DW 0000a000"}) {
            fe.Send(query);
        }
        fe.Send("SW " + Hex(readOnly) + " 00000007");
        fe.Send("SW " + Hex(none) + " 00000007");
        fe.Send("SS " + Hex(readOnly) + " 00000600:6162");
        EXPECT_TRUE(fe.Silent());
        // The application still answers.
        EXPECT_EQ(fe.Ask("DB " + Hex(&numbers.byte)), "VAL8 " + Hex(&numbers.byte) + " 2A");
    });
    // Stores send no reply even when they succeed, so the silence above says nothing about them.
    // The unchanged 5 shows that neither SW nor SS got through to the read-only page.
    EXPECT_EQ(readOnly[0], 5u);
    munmap(none, size_t(page));
    munmap(readOnly, size_t(page));
}

TEST_F(InspectionTest, StoresOfEveryWidth)
{
    static Numbers numbers;
    static float single = 0;
    static double dbl = 0;
    static char bytes[8] = "xxxxxxx";
    Stopped([&](FrontEnd& fe) {
        // The operand has eight digits whatever the target's width; the low byte FF is what
        // arrives here, and BEEF in the store after it.
        fe.Send("SB " + Hex(&numbers.byte) + " 000000FF");
        fe.Send("SH " + Hex(&numbers.half) + " 0000BEEF");
        fe.Send("SW " + Hex(&numbers.word) + " 12345678");
        fe.Send("SL " + Hex(&numbers.wide) + " 1122334455667788");
        // The operands are IEEE bit patterns and not numbers to convert: 3FC00000 is 1.5 as a
        // float, and 3FF0000000000000 is 1.0 as a double.
        fe.Send("SF " + Hex(&single) + " 3FC00000");
        fe.Send("SLW " + Hex(&dbl) + " 3FF0000000000000");
        // Copies the three bytes and adds no terminator, so "xxxxxxx" becomes "abcxxxx" and not
        // "abc".
        fe.Send("SSS " + Hex(bytes) + " 00000600:616263");
        // A store to address zero must be dropped; the query after it shows that the application
        // still answers.
        fe.Send("SB 0000000000000000 00000001");
        EXPECT_EQ(fe.Ask("DB " + Hex(&numbers.byte)), "VAL8 " + Hex(&numbers.byte) + " FF");
    });
    EXPECT_EQ(numbers.half, 0xBEEF);
    EXPECT_EQ(numbers.word, 0x12345678u);
    EXPECT_EQ(numbers.wide, 0x1122334455667788u);
    EXPECT_EQ(single, 1.5f);
    EXPECT_EQ(dbl, 1.0);
    EXPECT_STREQ(bytes, "abcxxxx");
}

TEST_F(InspectionTest, StringsOfEveryKind)
{
    static stringStorage* text;
    static stringStorage* empty;
    static const char* cstring;
    static const unsigned char* pstring;
    static const wchar_t* wide;
    static CFStringRef cf;
    // The length counts bytes: é takes two (C3 A9), so five characters make six bytes.
    text = NewStringStorage("h\xC3\xA9llo", 6, kEncodingUTF8);
    empty = nullptr;
    cstring = "abc";
    // The first byte is the length. The literal is split because a, b and c are hex digits and
    // would otherwise be read as part of the \x escape.
    pstring = reinterpret_cast<const unsigned char*>("\x03" "abc");
    wide = L"A";
    cf = platform::corefoundation::CFStringCreateWithBytes(reinterpret_cast<const uint8_t*>("h\xC3\xA9"), 3,
                                                            kEncodingUTF8, false);
    Stopped([&](FrontEnd& fe) {
        const std::string t = Hex(&text);
        EXPECT_EQ(fe.Ask("DS " + t), "VALS " + t + " 08000100:68C3A96C6C6F");
        // The first characters as Left counts them: é is one.
        EXPECT_EQ(fe.Ask("DS " + t + " 00000002"), "VALS " + t + " 00000002 08000100:68C3A9");
        // A nil string variable reads as an empty string. With a character limit, the reply ends
        // after the echoed limit and a space.
        const std::string e = Hex(&empty);
        EXPECT_EQ(fe.Ask("DS " + e), "VALS " + e + " 00000600:");
        EXPECT_EQ(fe.Ask("DS " + e + " 00000005"), "VALS " + e + " 00000005 ");
        // An empty query: address 0, the empty string, two spaces.
        EXPECT_EQ(fe.Ask("DS"), "VALS  00000600:");
        // The C string's reply includes its terminating zero and the Pascal string's its length
        // byte. The wide string gives the four bytes of its one character, 41000000, without a
        // terminator.
        EXPECT_EQ(fe.Ask("DCS " + Hex(&cstring)), "VALCS " + Hex(&cstring) + " 0000FFFF:61626300");
        EXPECT_EQ(fe.Ask("DPS " + Hex(&pstring)), "VALPS " + Hex(&pstring) + " 0000FFFF:03616263");
        EXPECT_EQ(fe.Ask("DWS " + Hex(&wide)), "VALWS " + Hex(&wide) + " 00000100:41000000");
        EXPECT_EQ(fe.Ask("DCFS " + Hex(&cf)), "VALCFS " + Hex(&cf) + " 08000100:68C3A9");
        // Replacing the variable's string.
        fe.Send("SS " + t + " 00000600:6F6B");
        EXPECT_EQ(fe.Ask("DS " + t), "VALS " + t + " 00000600:6F6B");
    });
    EXPECT_STREQ(StringToCString(text), "ok");
    // After SS the variable holds the sole reference to the new string, so the unlock below frees
    // it.
    EXPECT_EQ(text->refCount, 1);
    RuntimeUnlockString(text);
    platform::corefoundation::CFRelease(cf);
}

TEST_F(InspectionTest, ObjectsVariantsArraysAndDelegates)
{
    // DO and DV take the address of a variable that holds an object, so the test needs these
    // variables. DOC, DABB, DDSG and PMG take the address of the object itself.
    static RuntimeObject* object;
    static RuntimeObject* nothing;
    static RuntimeObject* variant;
    static RuntimeObject* array;
    static RuntimeObject* intVariant;
    object = widget;
    nothing = nullptr;
    variant = reinterpret_cast<RuntimeObject*>(ObjectToVariant(widget));
    array = reinterpret_cast<RuntimeObject*>(CreateArray(2, 0, 3, 1));
    intVariant = reinterpret_cast<RuntimeObject*>(Int32ToVariant(42));
    stringStorage* signature = StringFromCString("(i4)i4");
    RuntimeDelegate* delegate = RuntimeCreateDelegate(reinterpret_cast<RuntimeCode>(&AppOuter),
                                                      reinterpret_cast<RuntimeCode>(&AppInner), nullptr, signature);
    // The test's reference is given up at once. The DDSG reply further down still spells out
    // (i4)i4 as 286934296934, so the delegate keeps the signature itself.
    RuntimeUnlockString(signature);
    Stopped([&](FrontEnd& fe) {
        const std::string w = Hex(widget);
        EXPECT_EQ(fe.Ask("DO " + Hex(&object)), "VALO " + Hex(&object) + " " + w + " Widget");
        EXPECT_EQ(fe.Ask("DO " + Hex(&nothing)), "VALO " + Hex(&nothing) + " 0000000000000000");
        EXPECT_EQ(fe.Ask("DOC " + w), "VALOC " + w + " Widget");
        EXPECT_EQ(fe.Ask("DV " + Hex(&variant)), "VALV " + Hex(&variant) + " 00000009 " + w + " Widget");
        EXPECT_EQ(fe.Ask("DV " + Hex(&nothing)), "VALV " + Hex(&nothing) + " 00000000");
        // An Integer's value comes as decimal text: 3432 is the characters 4 and 2.
        EXPECT_EQ(fe.Ask("DV " + Hex(&intVariant)), "VALV " + Hex(&intVariant) + " 00000002 00000600:3432");
        EXPECT_EQ(fe.Ask("DV " + Hex(&array)), "VALV " + Hex(&array) + " 00001002 " + Hex(array) + " Integer()");
        const std::string a = Hex(array);
        const void* data = reinterpret_cast<RuntimeArray*>(array)->data;
        EXPECT_EQ(fe.Ask("DABB " + a), "VALABB " + a + " " + Hex(data) + " 00000003 00000001 00000004");
        const std::string d = Hex(delegate);
        EXPECT_EQ(fe.Ask("DDSG " + d), "VALDS " + d + " 00000600:286934296934");
        // Nothing for zero, and nothing for an array or delegate that is not one.
        for (const char* q : {"DO 0", "DV 0", "DOC 0", "DSS 0 00000004", "DDSG 0", "PMG 0", "DABB 0"}) fe.Send(q);
        fe.Send("DABB " + w);
        fe.Send("DDSG " + w);
        EXPECT_TRUE(fe.Silent());
        EXPECT_EQ(fe.Ask("PMG " + w), "PMD " + w + " 0000000000000000") << "no picture, no mask";
    });
    RuntimeUnlockObject(variant);
    RuntimeUnlockObject(array);
    RuntimeUnlockObject(intVariant);
    RuntimeUnlockObject(&delegate->header);
}

// PMG answers the mask a picture already has; asking makes none.
TEST_F(InspectionTest, PictureMasksAreReportedNotMade)
{
    // The Picture class as compiled code makes it: its run-time class from the definition.
    static RuntimeClass* const picture = [] {
        InitPictureClass();
        PluginLookupObjectDefinition(ObjectClass());
        return PluginLookupObjectDefinition(PictureClass());
    }();
    ASSERT_NE(picture, nullptr);
    PictureObject* plain = NewPictureWithDrawable(new OffscreenImage(4, 4));
    PictureObject* masked = NewPictureWithDrawable(new OffscreenImage(4, 4));
    ASSERT_TRUE(plain && masked);
    // Asking for the mask here is what gives this picture one; the other picture is never asked.
    // The returned reference belongs to the test and is unlocked at the end.
    RuntimeObject* mask = pictureMaskGetter(&masked->header, true);
    ASSERT_NE(mask, nullptr);
    const std::string p = Hex(&plain->header), m = Hex(&masked->header);
    Stopped([&](FrontEnd& fe) {
        EXPECT_EQ(fe.Ask("PMG " + p), "PMD " + p + " 0000000000000000");
        EXPECT_EQ(fe.Ask("PMG " + m), "PMD " + m + " " + Hex(mask));
    });
    // Reads the field itself, because a reply of zeros would not tell whether the query had
    // created a mask on the way.
    EXPECT_EQ(plain->mask, nullptr);
    RuntimeUnlockObject(mask);
    RuntimeUnlockObject(&plain->header);
    RuntimeUnlockObject(&masked->header);
}

TEST_F(InspectionTest, GettersOfTheObjectsClass)
{
    // The fixture's own widget is already counted, so the checks compare with this number and not
    // with zero.
    const int before = gWidgetsAlive;
    Stopped([&](FrontEnd& fe) {
        const std::string w = Hex(widget);
        EXPECT_EQ(fe.Ask("DPVI " + w + " Widget.Count.Get 00000000"), "VALPVI " + w + " Widget.Count.Get 00000000 0000002A");
        // The same getter as above, with its result cut to one byte.
        EXPECT_EQ(fe.Ask("DPVB " + w + " Widget.Count.Get"), "VALPVB " + w + " Widget.Count.Get 2A");
        // The part before the first dot need not be the class's name: x finds Half all the same.
        // The next query writes name in lower case and still finds Name. Replies echo the spelling
        // that was sent.
        EXPECT_EQ(fe.Ask("DPVH " + w + " x.Half.Get"), "VALPVH " + w + " x.Half.Get 1234");
        EXPECT_EQ(fe.Ask("DPVS " + w + " Widget.name.Get"), "VALPVS " + w + " Widget.name.Get 00000600:6B6E6F62");
        EXPECT_EQ(fe.Ask("DPVD " + w + " Widget.Ratio.Get"), "VALPVD " + w + " Widget.Ratio.Get 3FE0000000000000");
        EXPECT_EQ(fe.Ask("DPVV " + w + " Widget.Self.Get"), "VALPVV " + w + " Widget.Self.Get 00000009 " + w + " Widget");
        // A new object the getter made lives on until the application resumes.
        const std::string fresh = fe.Ask("DPVO " + w + " Widget.Fresh.Get");
        EXPECT_EQ(fresh.substr(0, 7), "VALPVO ");
        EXPECT_EQ(fresh.substr(fresh.size() - 7), " Widget");
        EXPECT_EQ(gWidgetsAlive, before + 1);
        // The debugger's own queries.
        EXPECT_EQ(fe.Ask("DMVI DebuggerThreadCount 00000000"), "VALMVI DebuggerThreadCount 00000000 00000000");
    });
    // Run has returned, so the application has resumed and the object from Fresh must be gone.
    EXPECT_EQ(gWidgetsAlive, before);
}

TEST_F(InspectionTest, OnlyGettersOfTheObjectsClassMayBeCalled)
{
    static Numbers numbers;
    Stopped([&](FrontEnd& fe) {
        const std::string w = Hex(widget);
        for (const std::string& query : std::vector<std::string>{
                 "DPVI " + w + " Widget.Reset 00000000",            // no such property
                 "DPVI " + w + " RuntimeTicks 00000000",            // a function of the library, not a getter
                 "DPVI 0000000000000000 RuntimeTicks 00000000",
                 "DPVI " + w + " DebugBreakASAP 00000000",
                 "DMVI RuntimeTicks 00000000",
                 "DMVI DebugBreakASAP 00000000",
                 "DPVS " + w + " Widget.Count.Get 00000000",        // an Integer is not a String
                 "DPVO " + w + " Widget.Count.Get 00000000",
                 "DPVI " + w + " Widget.Hidden.Get 00000000",       // no getter
                 "DPVI " + Hex(&numbers) + " Widget.Count.Get 0",   // not an object
                 "DPVI " + w + " Widget.Boom.Get 00000000",         // raises
             })
            fe.Send(query);
        // One check covers the whole batch: a single reply to any of these queries would fail it.
        EXPECT_TRUE(fe.Silent());
        // A getter that breaks into the debugger while stopped gets no second stop.
        EXPECT_EQ(fe.Ask("DPVI " + w + " Widget.Nested.Get 00000000"),
                  "VALPVI " + w + " Widget.Nested.Get 00000000 00000007");
    });
    // Neither the refused names nor the nested break may leave a step request behind, which could
    // stop the application again after it resumes.
    EXPECT_EQ(Session().stepMode, kStepNone);
}

} // namespace
} // namespace debugtest
