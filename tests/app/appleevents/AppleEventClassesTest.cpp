// AppleEvent, AppleEventRecord and AppleEventDescList objects as compiled
// code uses them: keyword parameters, sending and the reply, list items.
#include "AETestSupport.h"
#include "app/AppTestSupport.h"
#include "app/LanguageClasses.h"

#include <ombrix/appleevents.h>

#include "app/appleevents/AppleEventObject.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "common/HeldObject.h"
#include "core/classes/IntrinsicClasses.h"
#include "platform/appleevents/AEDescriptors.h"
#include "platform/mach/Ports.h"
#include "text/TextEncoding.h"

namespace {

using namespace aetest;

// When the argument is a temporary string, the storage is good until the end of the full
// expression. Use the result directly as a call argument and don't keep it in a variable.
stringStorage* S(const string& s) { return s.Storage(); }

class AppleEventObjects : public testing::Test {
protected:
    // The send tests count on their own handler, or on no handler at all, so those of the library
    // must be out of the way.
    void SetUp() override { RemoveLibraryHandlers(); }
    AppleEventRuntimeClasses classes_;

    // A new object as compiled code makes one: the class's initializer runs.
    static HeldObject New(ObjectDefinition* cls) { return HeldObject::Adopt(RuntimeNewObject(LookupObjectDefinition(cls))); }
    // With the default empty bundle the event goes to the running process, which is how the send
    // test reaches its own handler.
    static HeldObject NewEvent(const char* eventClass, const char* eventID, const char* bundle = "")
    {
        HeldObject event = New(AppleEventClass());
        appleEventNewConstructor(event.get(), S(eventClass), S(eventID), S(bundle));
        return event;
    }
    // Gives the object's own descriptor by reference, so tests can put raw parameters into it or
    // check stored types behind the getters. It is good only while the object is held.
    static ae::AEDesc& DescOf(const HeldObject& object) { return AEObjectFields(object.get())->event; }
    static std::string ClassName(RuntimeObject* object) { return StringToCString(RuntimeClassOf(object)->name); }
};

TEST_F(AppleEventObjects, KeywordsArePaddedWithZeroBytesAndTheEmptyKeywordIsQuestionMarks)
{
    HeldObject record = New(AppleEventRecordClass());
    appleEventSetIntParam(record.get(), S("ab"), 1);
    appleEventSetIntParam(record.get(), S(""), 2);
    appleEventSetIntParam(record.get(), S("abcdef"), 3);
    // The length 4 is passed explicitly, as the zero bytes would otherwise end the text after
    // "ab".
    EXPECT_EQ(StoredParam(DescOf(record), CodeOf(std::string("ab\0\0", 4))).data, BE32(1));
    EXPECT_EQ(StoredParam(DescOf(record), Code("????")).data, BE32(2));
    EXPECT_EQ(StoredParam(DescOf(record), Code("abcd")).data, BE32(3));
    EXPECT_EQ(appleEventGetIntParam(record.get(), S("ab")), 1);
}

TEST_F(AppleEventObjects, TypedParametersAreStoredWithTheirTypesAndReadBack)
{
    HeldObject record = New(AppleEventRecordClass());
    RuntimeObject* r = record.get();
    appleEventSetIntParam(r, S("int "), -5);
    // 1.5 has an exact single-precision form, 0x3FC00000, so both the stored bytes and the value
    // read back can be compared for equality.
    appleEventSetSingleParam(r, S("sing"), 1.5);
    // 0.1 has no exact binary form. It reads back equal only if the full double is kept and never
    // passes through a single.
    appleEventSetDoubleParam(r, S("doub"), 0.1);
    appleEventSetBooleanParam(r, S("bool"), true);
    appleEventSetMacTypeParam(r, S("type"), S("cwin"));
    appleEventSetEnumeratedParam(r, S("enum"), S("yes "));
    appleEventSetStringParam(r, S("text"), S("plain"));
    appleEventSetNullParam(r, S("null"));

    struct Case {
        const char* keyword;
        const char* type;
        std::vector<uint8_t> data;
    };
    // Checks the raw bytes first. Reading back alone would also pass if a setter and its getter
    // shared the same wrong type or byte order.
    for (const Case& c : {Case{"int ", "long", BE32(uint32_t(-5))}, Case{"sing", "sing", BE32(0x3FC00000)},
                          Case{"bool", "bool", {1}}, Case{"type", "type", BE32(Code("cwin"))},
                          Case{"enum", "enum", BE32(Code("yes "))}, Case{"text", "TEXT", Bytes("plain")},
                          Case{"null", "null", {}}}) {
        const Stored stored = StoredParam(DescOf(record), CodeOf(c.keyword));
        EXPECT_EQ(CodeText(stored.type), c.type) << c.keyword;
        EXPECT_EQ(stored.data, c.data) << c.keyword;
    }
    EXPECT_EQ(appleEventGetIntParam(r, S("int ")), -5);
    EXPECT_EQ(appleEventGetSingleParam(r, S("sing")), 1.5);
    EXPECT_EQ(appleEventGetDoubleParam(r, S("doub")), 0.1);
    EXPECT_TRUE(appleEventGetBooleanParam(r, S("bool")));
    EXPECT_EQ(Take(appleEventGetMacTypeParam(r, S("type"))), "cwin");
    EXPECT_EQ(Take(appleEventGetEnumeratedParam(r, S("enum"))), "yes ");
    EXPECT_EQ(Take(appleEventGetStringParam(r, S("text"))), "plain");
    // The same parameter read as other types, through the manager's coercions.
    EXPECT_EQ(appleEventGetDoubleParam(r, S("int ")), -5.0);
    // The stored 'long' is turned into text on reading; the parameter itself keeps its type.
    EXPECT_EQ(Take(appleEventGetStringParam(r, S("int "))), "-5");
    EXPECT_EQ(appleEventGetIntParam(r, S("bool")), 1);
}

TEST_F(AppleEventObjects, MissingOrUncoercibleParametersGiveTheEmptyValues)
{
    HeldObject record = New(AppleEventRecordClass());
    RuntimeObject* r = record.get();
    // Both are stored raw as 'TEXT', with their lengths and no terminator. "42" can be coerced to
    // a number and "forty-two" can't, so the pair separates a failed coercion from a missing
    // parameter ("none"); both give the type's empty value.
    ae::AEPutParamPtr(&DescOf(record), Code("numb"), Code("TEXT"), "42", 2);
    ae::AEPutParamPtr(&DescOf(record), Code("word"), Code("TEXT"), "forty-two", 9);
    EXPECT_EQ(appleEventGetIntParam(r, S("numb")), 42);
    EXPECT_EQ(appleEventGetIntParam(r, S("word")), 0);
    EXPECT_EQ(appleEventGetIntParam(r, S("none")), 0);
    EXPECT_EQ(appleEventGetSingleParam(r, S("none")), 0.0);
    EXPECT_EQ(appleEventGetDoubleParam(r, S("word")), 0.0);
    EXPECT_FALSE(appleEventGetBooleanParam(r, S("none")));
    EXPECT_EQ(Take(appleEventGetStringParam(r, S("none"))), "");
    EXPECT_EQ(Take(appleEventGetMacTypeParam(r, S("word"))), "");
    // Getters that return objects give nil, not an empty object, so a caller has to test the
    // result before using it.
    EXPECT_EQ(appleEventGetRecordParam(r, S("none")), nullptr);
    EXPECT_EQ(appleEventGetRecordParam(r, S("word")), nullptr);
    EXPECT_EQ(appleEventGetDescParam(r, S("word")), nullptr);
}

TEST_F(AppleEventObjects, TextIsReadByItsTypeAndWrittenInTheSystemEncoding)
{
    HeldObject record = New(AppleEventRecordClass());
    RuntimeObject* r = record.get();
    // U+00E9 as UTF-16 big-endian.
    const uint8_t utxt[] = {0, 'c', 0, 'a', 0, 'f', 0, 0xE9};
    ae::AEPutParamPtr(&DescOf(record), Code("utxt"), Code("utxt"), utxt, sizeof utxt);
    // The text isn't converted on reading: the string keeps the UTF-16 bytes and is tagged with
    // that encoding.
    const string read = string::Adopt(appleEventGetStringParam(r, S("utxt")));
    EXPECT_EQ(read.Encoding(), kEncodingUTF16BE);
    EXPECT_EQ(BytesOf(read.GetUTF8String()), "caf\xC3\xA9");

    // A UTF-8 String goes in as Mac Roman 'TEXT', without a terminator.
    const string utf8 = string::FromBytes("caf\xC3\xA9", 5, kEncodingUTF8);
    // Five UTF-8 bytes go in and four are stored, as C3 A9 becomes the single byte 0x8E. Reading
    // gives a string in the system encoding, which converts back to the same UTF-8.
    appleEventSetStringParam(r, S("text"), S(utf8));
    const Stored stored = StoredParam(DescOf(record), Code("text"));
    EXPECT_EQ(stored.type, Code("TEXT"));
    EXPECT_EQ(stored.data, (std::vector<uint8_t>{'c', 'a', 'f', 0x8E}));
    const string back = string::Adopt(appleEventGetStringParam(r, S("text")));
    EXPECT_EQ(back.Encoding(), GetSystemEncoding());
    EXPECT_EQ(BytesOf(back.GetUTF8String()), "caf\xC3\xA9");
}

TEST_F(AppleEventObjects, ObjectParametersAreCopiesOfTheirOwnClass)
{
    HeldObject record = New(AppleEventRecordClass());
    HeldObject inner = New(AppleEventRecordClass());
    appleEventSetIntParam(inner.get(), S("seld"), 9);
    // `inner` holds `seld` = 9. That number is the marker for the rest of the test: it must still
    // be 9 after the fetched object is changed to 10.
    appleEventSetDescParam(record.get(), S("reco"), inner.get());
    appleEventSetDescParam(record.get(), S("nil "), nullptr);
    EXPECT_EQ(StoredParam(DescOf(record), Code("nil ")).type, 0u) << "a nil object stores nothing";

    HeldObject copy = HeldObject::Adopt(appleEventGetRecordParam(record.get(), S("reco")));
    ASSERT_NE(copy.get(), nullptr);
    EXPECT_EQ(ClassName(copy.get()), "AppleEventRecord");
    EXPECT_TRUE(AEObjectFields(copy.get())->owns);
    // A copy: changing it leaves the stored parameter alone.
    appleEventSetIntParam(copy.get(), S("seld"), 10);
    // Fetched anew from `record`, because looking at `copy` would say nothing about the stored
    // parameter.
    HeldObject again = HeldObject::Adopt(appleEventGetRecordParam(record.get(), S("reco")));
    EXPECT_EQ(appleEventGetIntParam(again.get(), S("seld")), 9);

    // The same stored record is now asked for as an object specifier, so the result has both a
    // different class and a descriptor coerced to 'obj '. The list getter below does the like for
    // AppleEventDescList.
    HeldObject spec = HeldObject::Adopt(appleEventGetDescParam(record.get(), S("reco")));
    ASSERT_NE(spec.get(), nullptr);
    EXPECT_EQ(ClassName(spec.get()), "AppleEventObjectSpecifier");
    EXPECT_EQ(DescOf(spec).descriptorType, Code("obj "));

    HeldObject list = HeldObject::Adopt(appleEventGetDescListParam(record.get(), S("reco")));
    ASSERT_NE(list.get(), nullptr);
    EXPECT_EQ(ClassName(list.get()), "AppleEventDescList");
    EXPECT_EQ(appleEventDescListCount(list.get(), 0), 1);
}

TEST_F(AppleEventObjects, SendDeliversToTheRunningProcessAndKeepsTheReply)
{
    // Filled by the handler, one entry for each send, and declared before it so that it outlives
    // it.
    std::vector<std::vector<uint8_t>> timeouts;
    InstalledHandler handler(Code("test"), Code("echo"), [&](const ae::AppleEvent& event, ae::AppleEvent& reply) {
        uint8_t ticks[4];
        // Reads the timeout as the receiver sees it, in ticks of a sixtieth of a second: the
        // property's 2 seconds arrive as 120, while 0 and -1 pass through unscaled.
        ae::AEGetAttributePtr(&event, Code("timo"), Code("long"), nullptr, ticks, 4, nullptr);
        timeouts.emplace_back(ticks, ticks + 4);
        uint8_t port[4];
        EXPECT_EQ(ae::AEGetAttributePtr(&event, Code("repp"), Code("port"), nullptr, port, 4, nullptr), ae::noErr);
        // The count is for the whole process, so this also requires that no other port is live
        // when the test sends.
        EXPECT_EQ(platform::mach::LivePortCount(), 1u) << "the reply port lives while the event is out";
        uint8_t value[4];
        ae::AEGetParamPtr(&event, Code("valu"), Code("long"), nullptr, value, 4, nullptr);
        // Echoes `valu` as the reply's direct object, which is where the reply properties look;
        // hence the 77 read after the send.
        ae::AEPutParamPtr(&reply, Code("----"), Code("long"), value, 4);
        return ae::noErr;
    });
    HeldObject event = NewEvent("test", "echo");
    AppleEventObject* fields = AEObjectFields(event.get());
    EXPECT_EQ(fields->Timeout, -1);
    EXPECT_EQ(appleEventReplyIntegerGetter(event.get(), 0), 0) << "no reply before Send";
    EXPECT_EQ(appleEventPtrGetter(event.get(), 1), nullptr);
    appleEventReplyIntegerSetter(event.get(), 0, 5);  // without a reply: nothing happens

    appleEventSetIntParam(event.get(), S("valu"), 77);
    // Taken before the first send and compared after the third, so a reply port left behind by any
    // of the sends would show.
    const size_t portsBefore = platform::mach::LivePortCount();
    // One event object is sent three times. Sending doesn't use it up, and the parameter set
    // before the loop is still there each time.
    for (int32_t timeout : {2, 0, -1}) {
        fields->Timeout = timeout;
        ASSERT_TRUE(appleEventSend(event.get()));
    }
    EXPECT_EQ(platform::mach::LivePortCount(), portsBefore);
    EXPECT_EQ(timeouts, (std::vector<std::vector<uint8_t>>{BE32(120), BE32(0), BE32(uint32_t(-1))}));
    EXPECT_EQ(appleEventReplyIntegerGetter(event.get(), 0), 77);
    // The second argument picks the descriptor: 0 for the event, 1 for the reply. The pointers
    // lead into the object itself, so they are good only as long as it lives.
    EXPECT_EQ(appleEventPtrGetter(event.get(), 0), &fields->event);
    EXPECT_EQ(appleEventPtrGetter(event.get(), 1), &fields->reply);

    // The reply properties share the reply's direct object.
    appleEventReply4CharCodeSetter(event.get(), intptr_t(Code("enum")), S("abcd"));
    EXPECT_EQ(StoredParam(fields->reply, Code("----")).type, Code("enum"));
    EXPECT_EQ(Take(appleEventReply4CharCodeGetter(event.get(), intptr_t(Code("enum")))), "abcd");
    // The type code passed as the second argument is the one wanted. The value is stored as 'enum'
    // and is coerced when read as 'type'.
    EXPECT_EQ(Take(appleEventReply4CharCodeGetter(event.get(), intptr_t(Code("type")))), "abcd");
    appleEventReplyStringSetter(event.get(), 0, S("done"));
    EXPECT_EQ(Take(appleEventReplyStringGetter(event.get(), 0)), "done");
    // 2.25 is exact in both precisions, so the double and the single getter can be held to the
    // same number. Each setter in this run replaces the previous direct object, type included.
    appleEventReplyDoubleSetter(event.get(), 0, 2.25);
    EXPECT_EQ(appleEventReplyDoubleGetter(event.get(), 0), 2.25);
    EXPECT_EQ(appleEventReplySingleGetter(event.get(), 0), 2.25);
    appleEventReplyBooleanSetter(event.get(), 0, true);
    EXPECT_TRUE(appleEventReplyBooleanGetter(event.get(), 0));
}

TEST_F(AppleEventObjects, SendFailsForAnotherApplicationAndForAnUnhandledEvent)
{
    HeldObject elsewhere = NewEvent("test", "echo", "org.example.elsewhere");
    // A plain descriptor, not a Desc, so it has to be disposed of by hand once its data has been
    // compared.
    ae::AEDesc address{ae::typeNull, nullptr};
    ae::AEGetAttributeDesc(&DescOf(elsewhere), Code("addr"), Code("****"), &address);
    EXPECT_EQ(address.descriptorType, Code("bund"));
    EXPECT_EQ(DataOf(address), Bytes("org.example.elsewhere"));
    ae::AEDisposeDesc(&address);
    EXPECT_FALSE(appleEventSend(elsewhere.get()));
    // A failed send leaves the reply pointer nil, the same state as before any send.
    EXPECT_EQ(appleEventPtrGetter(elsewhere.get(), 1), nullptr);

    // This one is addressed to the running process, but no handler takes 'none'/'none'. Send
    // reports that as a failure too, not just an address it can't reach.
    HeldObject unhandled = NewEvent("none", "none");
    EXPECT_FALSE(appleEventSend(unhandled.get()));
}

TEST_F(AppleEventObjects, NewAppleEventAddressesACreatorCodeOrTheRunningProcess)
{
    // A nonzero signature is stored as a 'sign' address without first looking for a running
    // process. AEWrapper differs here: it stays empty when no process has the creator.
    HeldObject byCreator = HeldObject::Adopt(NewAppleEventForSignature(Code("aevt"), Code("oapp"), Code("ttxt")));
    ASSERT_NE(byCreator.get(), nullptr);
    EXPECT_EQ(AEObjectFields(byCreator.get())->Timeout, -1);
    EXPECT_TRUE(AEObjectFields(byCreator.get())->owns);
    Desc address;
    ae::AEGetAttributeDesc(&DescOf(byCreator), Code("addr"), Code("****"), &address.desc);
    EXPECT_EQ(address.desc.descriptorType, Code("sign"));
    EXPECT_EQ(DataOf(address.desc), BE32(Code("ttxt")));

    // Signature 0 stands for the running process. The address is a process serial number of two
    // 32-bit halves, 0 and 2, the manager's constant for the current process.
    HeldObject self = HeldObject::Adopt(NewAppleEventForSignature(Code("aevt"), Code("oapp"), 0));
    Desc own;
    ae::AEGetAttributeDesc(&DescOf(self), Code("addr"), Code("****"), &own.desc);
    EXPECT_EQ(own.desc.descriptorType, Code("psn "));
    EXPECT_EQ(DataOf(own.desc), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 2}));
}

TEST_F(AppleEventObjects, DescListItemsAreTypedAndCountedFromOne)
{
    HeldObject list = New(AppleEventDescListClass());
    HeldObject record = New(AppleEventRecordClass());
    HeldObject inner = New(AppleEventDescListClass());
    RuntimeObject* l = list.get();
    // Six calls give five items, since appending nil adds nothing. The order fixes the numbers
    // used below: 1 integer, 2 string, 3 Boolean, 4 record, 5 list.
    appleEventDescListAppendInteger(l, 12);
    appleEventDescListAppendString(l, S("twelve"));
    appleEventDescListAppendBoolean(l, true);
    appleEventDescListAppendRecord(l, record.get());
    appleEventDescListAppendRecord(l, inner.get());
    appleEventDescListAppendRecord(l, nullptr);
    EXPECT_EQ(appleEventDescListCount(l, 0), 5);

    EXPECT_EQ(appleEventDescListGetIntItem(l, 1), 12);
    EXPECT_EQ(Take(appleEventDescListGetStrItem(l, 1)), "12");
    EXPECT_EQ(Take(appleEventDescListGetStrItem(l, 2)), "twelve");
    EXPECT_TRUE(appleEventDescListGetBooleanItem(l, 3));
    // Item 2 exists but "twelve" is no number. Items 0 and 6 lie just outside the range 1 to 5.
    // All three give 0, so a caller can't tell these cases apart from a stored 0.
    EXPECT_EQ(appleEventDescListGetIntItem(l, 2), 0);
    EXPECT_EQ(appleEventDescListGetIntItem(l, 0), 0);
    EXPECT_EQ(appleEventDescListGetIntItem(l, 6), 0);
    EXPECT_EQ(Take(appleEventDescListGetStrItem(l, 9)), "");
    EXPECT_FALSE(appleEventDescListGetBooleanItem(l, 9));

    // The getter's name decides the class of the new object, not the item: item 4 comes back as a
    // record here and as an object specifier further down.
    HeldObject asRecord = HeldObject::Adopt(appleEventDescListGetRecordItem(l, 4));
    ASSERT_NE(asRecord.get(), nullptr);
    EXPECT_EQ(ClassName(asRecord.get()), "AppleEventRecord");
    HeldObject asList = HeldObject::Adopt(appleEventDescListGetDescListItem(l, 5));
    ASSERT_NE(asList.get(), nullptr);
    EXPECT_EQ(ClassName(asList.get()), "AppleEventDescList");
    HeldObject asSpec = HeldObject::Adopt(appleEventDescListGetObjSpecItem(l, 4));
    ASSERT_NE(asSpec.get(), nullptr);
    EXPECT_EQ(ClassName(asSpec.get()), "AppleEventObjectSpecifier");
    EXPECT_EQ(appleEventDescListGetRecordItem(l, 1), nullptr) << "a number is no record";
    EXPECT_EQ(appleEventDescListGetObjSpecItem(l, 7), nullptr);
}

TEST_F(AppleEventObjects, StringItemsAreCutAt2048Bytes)
{
    // 3000 characters go in and 2048 come back. The test sees only the round trip, not whether
    // appending or reading makes the cut.
    HeldObject list = New(AppleEventDescListClass());
    const std::string longText(3000, 'x');
    appleEventDescListAppendString(list.get(), S(string(longText.c_str())));
    EXPECT_EQ(Take(appleEventDescListGetStrItem(list.get(), 1)), std::string(2048, 'x'));
}

TEST_F(AppleEventObjects, TargetsAreNeverRemote)
{
    HeldObject target = New(AppleEventTargetClass());
    EXPECT_FALSE(aeTargetRemoteGetter(target.get(), 0));
    // The four getters share one signature, so they can be run as function pointers. Each returns
    // storage the caller owns, which Take releases.
    for (auto getter : {aeTargetNameGetter, aeTargetZoneGetter, aeTargetComputerGetter, aeTargetPortTypeGetter})
        EXPECT_EQ(Take(getter(target.get(), 0)), "");
}

TEST_F(AppleEventObjects, MembersOfANilObjectRaiseNilObjectException)
{
    apptest::Compiled();
    // One call for each kind of member: a parameter getter, the send and a list append. The nil
    // check must come before any use of the object's fields.
    EXPECT_EQ(app_test::RaisedBy([] { appleEventGetIntParam(nullptr, S("abcd")); }), "NilObjectException");
    EXPECT_EQ(app_test::RaisedBy([] { appleEventSend(nullptr); }), "NilObjectException");
    EXPECT_EQ(app_test::RaisedBy([] { appleEventDescListAppendInteger(nullptr, 1); }), "NilObjectException");
}

TEST(AppleEventRegistration, TheSixClassesAreRegisteredByName)
{
    // Registration must come first, as the lookup by name below depends on it. No fixture is
    // needed, because the test reads only the class definitions and makes no objects.
    RegisterAppleEventClasses();
    for (const char* name : {"AppleEvent", "AppleEventRecord", "AppleEventDescList", "AppleEventObjectSpecifier",
                             "AppleEventTemplate", "AppleEventTarget"}) {
        ObjectDefinition* defn = getIntrinsicClass(string(name));
        // Stops the test on a missing class, since the next line reads through the pointer.
        ASSERT_NE(defn, nullptr) << name;
        EXPECT_EQ(BytesOf(defn->className), name);
    }
    // Every object class has the one shared layout.
    for (ObjectDefinition* defn : {AppleEventClass(), AppleEventRecordClass(), AppleEventDescListClass(),
                                   AppleEventObjectSpecifierClass()})
        EXPECT_EQ(defn->objectSize, int32_t(sizeof(AppleEventObject)));
}

} // namespace
