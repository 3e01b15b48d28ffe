// The Apple Event Manager stand-in: descriptors, lists and records,
// coercions, events and their attributes, handlers and delivery to the
// running process, and the object-support builders.
#include "AETestSupport.h"

#include <unistd.h>

#include <bit>

#include "platform/appleevents/AECoercion.h"
#include "platform/appleevents/AEDescriptors.h"
#include "platform/appleevents/ObjectSupport.h"
#include "platform/carbon/Processes.h"

namespace {

using namespace aetest;
using Bytes8 = std::vector<uint8_t>;

// Packs a double as eight big-endian bytes, the high word first: 3.0 has the bits
// 0x4008000000000000 and gives 40 08 followed by six zero bytes.
Bytes8 F64(double d)
{
    const uint64_t bits = std::bit_cast<uint64_t>(d);
    Bytes8 out = BE32(uint32_t(bits >> 32));
    Bytes8 low = BE32(uint32_t(bits));
    out.insert(out.end(), low.begin(), low.end());
    return out;
}

// Same byte order in four bytes: 5.0f is 0x40A00000 and gives 40 A0 00 00.
Bytes8 F32(float f) { return BE32(std::bit_cast<uint32_t>(f)); }

// Runs one coercion and checks the type of the resulting descriptor in both outcomes. The bytes go
// to out on success alone, so after an error the caller's buffer is as it was.
ae::OSErr Coerce(ae::DescType from, const Bytes8& data, ae::DescType to, Bytes8* out)
{
    Desc result;
    ae::OSErr err = ae::AECoercePtr(from, data.data(), ae::Size(data.size()), to, &result.desc);
    if (err == ae::noErr) {
        // The wildcard asks for no particular type, so the result keeps the type it came with.
        EXPECT_EQ(result.desc.descriptorType, to == ae::typeWildCard ? from : to);
        *out = DataOf(result.desc);
    } else {
        EXPECT_EQ(result.desc.descriptorType, ae::typeNull) << "a failed coercion leaves a null descriptor";
    }
    return err;
}

// One row of the table below. On a row that has to fail, expected is not looked at and stays
// empty.
struct CoercionCase {
    const char* name;
    ae::DescType from;
    Bytes8 data;
    ae::DescType to;
    bool succeeds;
    Bytes8 expected;
};

TEST(AEManagerCoercion, PlainTypesCoerceByValueAndFailWhenTheValueDoesNotFit)
{
    // Rows come in pairs around a limit where they can: 3.0 becomes a long but 3.5 fails instead
    // of being rounded, 70000 fails because a shor ends at 32767, and 2 is no bool while 0 is.
    // Text may have blanks around its number. In the Mac Roman row the byte 0x8E is é, U+00E9, so
    // the two-byte text ends in 00 E9. Data of the wrong length, such as a long of two bytes,
    // fails like a value that does not fit.
    const CoercionCase cases[] = {
        {"text to long", Code("TEXT"), Bytes(" 42 "), Code("long"), true, BE32(42)},
        {"negative text to shor", Code("TEXT"), Bytes("-7"), Code("shor"), true, BE16(uint16_t(-7))},
        {"text that is no number", Code("TEXT"), Bytes("forty"), Code("long"), false, {}},
        {"long to text", Code("long"), BE32(uint32_t(-12)), Code("TEXT"), true, Bytes("-12")},
        {"long too big for shor", Code("long"), BE32(70000), Code("shor"), false, {}},
        {"negative long to magn", Code("long"), BE32(uint32_t(-1)), Code("magn"), false, {}},
        {"shor to long", Code("shor"), BE16(uint16_t(-2)), Code("long"), true, BE32(uint32_t(-2))},
        {"whole double to long", Code("doub"), F64(3.0), Code("long"), true, BE32(3)},
        {"fractional double to long", Code("doub"), F64(3.5), Code("long"), false, {}},
        {"double to text", Code("doub"), F64(2.5), Code("TEXT"), true, Bytes("2.5")},
        {"long to sing", Code("long"), BE32(5), Code("sing"), true, F32(5.0f)},
        {"huge double to sing", Code("doub"), F64(1e300), Code("sing"), false, {}},
        {"text to doub", Code("TEXT"), Bytes("0.25"), Code("doub"), true, F64(0.25)},
        {"bool to long", Code("bool"), {1}, Code("long"), true, BE32(1)},
        {"long 0 to bool", Code("long"), BE32(0), Code("bool"), true, {0}},
        {"long 2 to bool", Code("long"), BE32(2), Code("bool"), false, {}},
        {"text true to bool", Code("TEXT"), Bytes("TRUE"), Code("bool"), true, {1}},
        {"true to bool", Code("true"), {}, Code("bool"), true, {1}},
        {"bool to text", Code("bool"), {0}, Code("TEXT"), true, Bytes("false")},
        {"type to enum", Code("type"), BE32(Code("abcd")), Code("enum"), true, BE32(Code("abcd"))},
        {"type to text", Code("type"), BE32(Code("pnam")), Code("TEXT"), true, Bytes("pnam")},
        {"four-byte text to type", Code("TEXT"), Bytes("cwin"), Code("type"), true, BE32(Code("cwin"))},
        {"longer text to type", Code("TEXT"), Bytes("cwins"), Code("type"), false, {}},
        {"Mac Roman text to utxt", Code("TEXT"), {'A', 0x8E}, Code("utxt"), true, {0, 'A', 0, 0xE9}},
        {"utxt to TEXT", Code("utxt"), {0, 'h', 0, 'i'}, Code("TEXT"), true, Bytes("hi")},
        {"long to utxt", Code("long"), BE32(7), Code("utxt"), true, {0, '7'}},
        {"utxt to long", Code("utxt"), {0, '1', 0, '2'}, Code("long"), true, BE32(12)},
        {"a short long is corrupt", Code("long"), {1, 2}, Code("TEXT"), false, {}},
        {"unknown type to text", Code("zzzz"), {1, 2, 3}, Code("TEXT"), false, {}},
        {"null to long", Code("null"), {}, Code("long"), false, {}},
        {"own type", Code("zzzz"), {9}, Code("zzzz"), true, {9}},
        {"wildcard", Code("zzzz"), {9}, Code("****"), true, {9}},
    };
    for (const CoercionCase& c : cases) {
        Bytes8 out;
        const ae::OSErr err = Coerce(c.from, c.data, c.to, &out);
        EXPECT_EQ(err == ae::noErr, c.succeeds) << c.name << " gave " << err;
        // The bytes are compared when success was both expected and reached. An unexpected failure
        // is then reported once, by the check above, and not a second time as a mismatch with
        // empty output.
        if (c.succeeds && err == ae::noErr) {
            EXPECT_EQ(out, c.expected) << c.name;
        } else if (!c.succeeds) {
            // Whatever the reason, be it unknown type, corrupt data or a value out of range, the
            // error is the same one.
            EXPECT_EQ(err, ae::errAECoercionFail) << c.name;
        }
    }
}

TEST(AEManagerCoercion, RecordsBecomeAnyNonPlainTypeAndKeepTheirItems)
{
    Desc record, spec, back, text, list;
    ASSERT_EQ(ae::AECreateList(nullptr, 0, true, &record.desc), ae::noErr);
    ae::AEPutParamPtr(&record.desc, Code("seld"), Code("long"), BE32(3).data(), 4);

    // The record changes its type but not its structure: it still counts as a record, its
    // parameter is still found by keyword, and the way back to reco loses nothing.
    ASSERT_EQ(ae::AECoerceDesc(&record.desc, Code("obj "), &spec.desc), ae::noErr);
    EXPECT_EQ(spec.desc.descriptorType, Code("obj "));
    EXPECT_TRUE(ae::AECheckIsRecord(&spec.desc));
    EXPECT_EQ(StoredParam(spec.desc, Code("seld")).data, BE32(3));
    ASSERT_EQ(ae::AECoerceDesc(&spec.desc, Code("reco"), &back.desc), ae::noErr);
    EXPECT_EQ(StoredParam(back.desc, Code("seld")).data, BE32(3));

    // TEXT is a plain type, which a record cannot become, unlike the object specifier above.
    EXPECT_EQ(ae::AECoerceDesc(&record.desc, Code("TEXT"), &text.desc), ae::errAECoercionFail);
    // Any descriptor becomes a one-item list.
    ASSERT_EQ(ae::AECoerceDesc(&record.desc, Code("list"), &list.desc), ae::noErr);
    long count = 0;
    ae::AECountItems(&list.desc, &count);
    EXPECT_EQ(count, 1);
}

TEST(AEManagerDescriptors, ListsAppendReplaceAndCoerceTheirItems)
{
    Desc list;
    ASSERT_EQ(ae::AECreateList(nullptr, 0, false, &list.desc), ae::noErr);
    EXPECT_EQ(list.desc.descriptorType, Code("list"));
    // Items are numbered from 1, and index 0 means append when storing. Reading has no such
    // meaning for 0, as the illegal index further down shows.
    ASSERT_EQ(ae::AEPutPtr(&list.desc, 0, Code("TEXT"), "12", 2), ae::noErr);
    ASSERT_EQ(ae::AEPutPtr(&list.desc, 2, Code("long"), BE32(5).data(), 4), ae::noErr);  // count + 1 appends
    // With two items in the list, 3 would append; 4 would leave a gap and is refused, and the
    // count stays at 2.
    EXPECT_EQ(ae::AEPutPtr(&list.desc, 4, Code("long"), BE32(6).data(), 4), ae::errAEIllegalIndex);
    long count = 0;
    ae::AECountItems(&list.desc, &count);
    EXPECT_EQ(count, 2);

    uint8_t number[4];
    ae::Size actual = 0;
    ae::DescType type = 0;
    // The item is stored as the text "12" and coerced while it is read, so the number 12 arrives
    // and the type reported is the delivered long, not the stored TEXT.
    ASSERT_EQ(ae::AEGetNthPtr(&list.desc, 1, Code("long"), nullptr, &type, number, 4, &actual), ae::noErr);
    EXPECT_EQ(Bytes8(number, number + 4), BE32(12));
    EXPECT_EQ(type, Code("long"));
    // One past the end is fine for storing, where it appends, but there is nothing to read.
    EXPECT_EQ(ae::AEGetNthPtr(&list.desc, 3, Code("long"), nullptr, nullptr, number, 4, nullptr),
              ae::errAEIllegalIndex);
    EXPECT_EQ(ae::AEGetNthPtr(&list.desc, 0, Code("long"), nullptr, nullptr, number, 4, nullptr),
              ae::errAEIllegalIndex);

    // Replacing item 1; the whole size is reported even when less is copied.
    ASSERT_EQ(ae::AEPutPtr(&list.desc, 1, Code("TEXT"), "hello", 5), ae::noErr);
    char two[2];
    ASSERT_EQ(ae::AEGetNthPtr(&list.desc, 1, Code("TEXT"), nullptr, nullptr, two, 2, &actual), ae::noErr);
    EXPECT_EQ(actual, 5);
    // The copied bytes carry no terminating zero, so the string is built with an explicit length.
    EXPECT_EQ(std::string(two, 2), "he");

    // A list stored in itself is a copy taken first.
    ASSERT_EQ(ae::AEPutDesc(&list.desc, 0, &list.desc), ae::noErr);
    ae::AECountItems(&list.desc, &count);
    EXPECT_EQ(count, 3);
    Desc inner;
    // The inner list has two items and the outer one three, because the copy was made before the
    // append took effect.
    ASSERT_EQ(ae::AEGetNthDesc(&list.desc, 3, Code("list"), nullptr, &inner.desc), ae::noErr);
    ae::AECountItems(&inner.desc, &count);
    EXPECT_EQ(count, 2);
}

TEST(AEManagerDescriptors, RecordParametersReplaceByKeywordAndReportMissingOnes)
{
    Desc record;
    ASSERT_EQ(ae::AECreateList(nullptr, 0, true, &record.desc), ae::noErr);
    ae::AEPutParamPtr(&record.desc, Code("kwd1"), Code("long"), BE32(1).data(), 4);
    // Storing under a keyword that is present replaces the item together with its type, so the
    // count stays 1 and the long has become TEXT.
    ae::AEPutParamPtr(&record.desc, Code("kwd1"), Code("TEXT"), "x", 1);
    long count = 0;
    ae::AECountItems(&record.desc, &count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(StoredParam(record.desc, Code("kwd1")).type, Code("TEXT"));

    uint8_t buffer[4];
    // Two ways to fail that callers can tell apart: a keyword that is absent, and one that is
    // present but whose value, here "x", cannot become a long.
    EXPECT_EQ(ae::AEGetParamPtr(&record.desc, Code("none"), Code("long"), nullptr, buffer, 4, nullptr),
              ae::errAEDescNotFound);
    EXPECT_EQ(ae::AEGetParamPtr(&record.desc, Code("kwd1"), Code("long"), nullptr, buffer, 4, nullptr),
              ae::errAECoercionFail);
    EXPECT_EQ(ae::AEDeleteParam(&record.desc, Code("kwd1")), ae::noErr);
    // The first deletion took the item away, so the second finds nothing and says so.
    EXPECT_EQ(ae::AEDeleteParam(&record.desc, Code("kwd1")), ae::errAEDescNotFound);

    // Keyed calls need keyed data.
    Desc plain;
    ae::AECreateDesc(Code("TEXT"), "abc", 3, &plain.desc);
    // Neither a list nor a record, so storing by keyword and counting are both refused by type,
    // before the keyword matters.
    EXPECT_EQ(ae::AEPutParamPtr(&plain.desc, Code("kwd1"), Code("long"), BE32(1).data(), 4), ae::errAEWrongDataType);
    EXPECT_EQ(ae::AECountItems(&plain.desc, &count), ae::errAEWrongDataType);
    Desc none;
    // A null pointer with a length of 3 is a bad parameter. With a length of 0 it is accepted,
    // which is how the null descriptors further down are made.
    EXPECT_EQ(ae::AECreateDesc(Code("TEXT"), nullptr, 3, &none.desc), ae::paramErr);
}

TEST(AEManagerEvents, CreationSetsClassIDAddressAndReturnIDAttributes)
{
    Desc address, event;
    ae::AECreateDesc(Code("sign"), BE32(Code("ABCD")).data(), 4, &address.desc);
    // The 7 is the transaction ID and comes back as the tran attribute. The return ID is left to
    // the manager, so the check below asks for any value but 0.
    ASSERT_EQ(ae::AECreateAppleEvent(Code("core"), Code("getd"), &address.desc, ae::kAutoGenerateReturnID, 7,
                                     &event.desc),
              ae::noErr);
    uint8_t code[4];
    ae::AEGetAttributePtr(&event.desc, Code("evcl"), Code("type"), nullptr, code, 4, nullptr);
    EXPECT_EQ(Bytes8(code, code + 4), BE32(Code("core")));
    ae::AEGetAttributePtr(&event.desc, Code("evid"), Code("type"), nullptr, code, 4, nullptr);
    EXPECT_EQ(Bytes8(code, code + 4), BE32(Code("getd")));
    ae::AEGetAttributePtr(&event.desc, Code("tran"), Code("long"), nullptr, code, 4, nullptr);
    EXPECT_EQ(Bytes8(code, code + 4), BE32(7));
    uint8_t rtid[2];
    ASSERT_EQ(ae::AEGetAttributePtr(&event.desc, Code("rtid"), Code("shor"), nullptr, rtid, 2, nullptr), ae::noErr);
    EXPECT_NE(Bytes8(rtid, rtid + 2), BE16(0));
    Desc target;
    // Read with the wildcard so that the address keeps its own type, sign, and its bytes can be
    // compared unchanged.
    ASSERT_EQ(ae::AEGetAttributeDesc(&event.desc, Code("addr"), Code("****"), &target.desc), ae::noErr);
    EXPECT_EQ(target.desc.descriptorType, Code("sign"));
    EXPECT_EQ(DataOf(target.desc), BE32(Code("ABCD")));
    // Attributes are not parameters.
    long count = -1;
    ae::AECountItems(&event.desc, &count);
    EXPECT_EQ(count, 0);
}

// Common ground for tests that send events. Library handlers are removed before each test, so what
// an event meets depends on the handlers that the test installs itself, including none at all.
class AEManagerSend : public testing::Test {
protected:
    void SetUp() override { RemoveLibraryHandlers(); }

    // A new event of the class and ID to the address.
    static void MakeEvent(Desc& event, uint32_t eventClass, uint32_t eventID, ae::DescType addressType,
                          const Bytes8& address)
    {
        // The address lives just for this call; the event created from it has to carry its own
        // copy. A failed assertion here leaves this helper but not the test that called it.
        Desc target;
        ae::AECreateDesc(addressType, address.data(), ae::Size(address.size()), &target.desc);
        ASSERT_EQ(ae::AECreateAppleEvent(eventClass, eventID, &target.desc, ae::kAutoGenerateReturnID, 0, &event.desc),
                  ae::noErr);
    }
    // A process serial number is two big-endian words, the high one 0: PSN(2) gives seven zero
    // bytes and then 02.
    static Bytes8 PSN(uint32_t low)
    {
        Bytes8 psn = BE32(0), lowBytes = BE32(low);
        psn.insert(psn.end(), lowBytes.begin(), lowBytes.end());
        return psn;
    }
    // Addresses the sender itself through the current-process constant, without asking for the
    // real serial number.
    void MakeEventToSelf(uint32_t eventClass, uint32_t eventID)
    {
        MakeEvent(event_, eventClass, eventID, Code("psn "), PSN(platform::carbon::kCurrentProcess));
    }

    Desc event_, reply_;
};

TEST_F(AEManagerSend, AnEventToTheRunningProcessIsHandledBeforeSendReturns)
{
    std::vector<std::string> seen;
    // Runs inside AESend, on the sender's own call, so it may use the test's locals by reference.
    // The 120 given to AESend as time-out reaches it as the timo attribute, and what it stores in
    // reply ends up in the sender's reply_.
    InstalledHandler handler(Code("test"), Code("echo"), [&](const ae::AppleEvent& event, ae::AppleEvent& reply) {
        seen.push_back("handled");
        uint8_t timeout[4];
        ae::AEGetAttributePtr(&event, Code("timo"), Code("long"), nullptr, timeout, 4, nullptr);
        EXPECT_EQ(Bytes8(timeout, timeout + 4), BE32(120));
        EXPECT_EQ(StoredParam(event, Code("----")).data, Bytes("ping"));
        ae::AEPutParamPtr(&reply, Code("----"), Code("TEXT"), "pong", 4);
        return ae::noErr;
    });
    MakeEventToSelf(Code("test"), Code("echo"));
    ae::AEPutParamPtr(&event_.desc, Code("----"), Code("TEXT"), "ping", 4);
    ASSERT_EQ(ae::AESend(&event_.desc, &reply_.desc, ae::kAEWaitReply, 0, 120, nullptr, nullptr), ae::noErr);
    // One entry right after the send returned: the handler ran exactly once, and not at some later
    // time.
    EXPECT_EQ(seen, std::vector<std::string>{"handled"});
    EXPECT_EQ(StoredParam(reply_.desc, Code("----")).data, Bytes("pong"));
    // The handler got a copy: the sender's event has no time-out attribute.
    uint8_t timeout[4];
    EXPECT_EQ(ae::AEGetAttributePtr(&event_.desc, Code("timo"), Code("long"), nullptr, timeout, 4, nullptr),
              ae::errAEDescNotFound);
}

TEST_F(AEManagerSend, HandlersAreFoundExactThenByWildcardsInOrder)
{
    std::string chosen;
    // Builds a handler that records its name. The name is captured by value because the parameter
    // is gone once this helper returns, while chosen stays a reference to the test's variable.
    auto named = [&](const char* name) {
        return [&chosen, name](const ae::AppleEvent&, ae::AppleEvent&) {
            chosen = name;
            return ae::noErr;
        };
    };
    // The handler that matches everything goes in first. A search that took the first match in
    // order of installation would answer "any" for all four cases.
    InstalledHandler any(Code("****"), Code("****"), named("any"));
    InstalledHandler anyID(Code("test"), Code("****"), named("class"));
    InstalledHandler anyClass(Code("****"), Code("abcd"), named("id"));
    InstalledHandler exact(Code("test"), Code("abcd"), named("exact"));
    struct Case {
        const char* eventClass;
        const char* eventID;
        const char* expected;
    };
    // test/abcd matches all four handlers and takes the exact one. test/zzzz is left with the
    // class and the general handler, othr/abcd with the ID and the general one, and the last case
    // with the general one alone.
    for (const Case c : {Case{"test", "abcd", "exact"}, Case{"test", "zzzz", "class"}, Case{"othr", "abcd", "id"},
                         Case{"othe", "zzzz", "any"}}) {
        Desc event, reply;
        MakeEvent(event, CodeOf(c.eventClass), CodeOf(c.eventID), Code("psn "), PSN(2));
        // Cleared each round, so that a send that reaches no handler cannot pass with the name
        // from the round before.
        chosen.clear();
        ae::AESend(&event.desc, &reply.desc, ae::kAEWaitReply, 0, -1, nullptr, nullptr);
        EXPECT_EQ(chosen, c.expected) << c.eventClass << "/" << c.eventID;
    }
}

TEST_F(AEManagerSend, AHandlersErrorIsTheResultAndTheReplysErrorNumber)
{
    // The conversion gives the lambda the return type OSErr; a bare -1728 would make it an int.
    InstalledHandler handler(Code("test"), Code("fail"), [](const ae::AppleEvent&, ae::AppleEvent&) {
        return ae::OSErr(-1728);
    });
    MakeEventToSelf(Code("test"), Code("fail"));
    EXPECT_EQ(ae::AESend(&event_.desc, &reply_.desc, ae::kAEWaitReply, 0, -1, nullptr, nullptr), -1728);
    // The error is written to the reply as a four-byte long, although the handler returned it as
    // an OSErr.
    EXPECT_EQ(StoredParam(reply_.desc, Code("errn")).data, BE32(uint32_t(-1728)));
    // Not waiting: the event was delivered, and that is the result.
    Desc noReply;
    EXPECT_EQ(ae::AESend(&event_.desc, &noReply.desc, ae::kAENoReply, 0, -1, nullptr, nullptr), ae::noErr);
    EXPECT_EQ(noReply.desc.descriptorType, ae::typeNull);
}

TEST_F(AEManagerSend, AnEventNobodyHandlesIsNotHandled)
{
    MakeEventToSelf(Code("none"), Code("none"));
    // The process was found but no handler was, which is a different error from the procNotFound
    // of an unreachable address.
    EXPECT_EQ(ae::AESend(&event_.desc, &reply_.desc, ae::kAEWaitReply, 0, -1, nullptr, nullptr),
              ae::errAEEventNotHandled);
}

TEST_F(AEManagerSend, OtherProcessesAreNotReachable)
{
    int calls = 0;
    // Matches every event, so an event that is delivered at all raises calls. The count at the end
    // then shows which addresses got through.
    InstalledHandler handler(Code("****"), Code("****"), [&](const ae::AppleEvent&, ae::AppleEvent&) {
        ++calls;
        return ae::noErr;
    });
    struct Case {
        const char* name;
        ae::DescType type;
        Bytes8 address;
        ae::OSErr expected;
    };
    // Each kind of address is tried with a value that is not the running process, and procNotFound
    // is expected. The type aprl does not name a process in any form and gets an error of its own.
    // The last three rows give the process's own serial number, process ID and signature, and must
    // succeed.
    const Case cases[] = {
        {"another serial number", Code("psn "), PSN(uint32_t(getpid()) + 1), ae::procNotFound},
        {"another signature", Code("sign"), BE32(Code("ZZZZ")), ae::procNotFound},
        {"a bundle identifier", Code("bund"), Bytes("org.example.other"), ae::procNotFound},
        {"another process ID", Code("kpid"), BE32(uint32_t(getpid()) + 1), ae::procNotFound},
        {"an address type of no process", Code("aprl"), Bytes("x"), ae::errAEUnknownAddressType},
        {"the own serial number", Code("psn "), PSN(uint32_t(getpid())), ae::noErr},
        {"the own process ID", Code("kpid"), BE32(uint32_t(getpid())), ae::noErr},
        {"the own signature", Code("sign"), BE32(platform::carbon::CurrentProcessSignature()), ae::noErr},
    };
    for (const Case& c : cases) {
        Desc event, reply;
        MakeEvent(event, Code("test"), Code("ping"), c.type, c.address);
        EXPECT_EQ(ae::AESend(&event.desc, &reply.desc, ae::kAEWaitReply, 0, -1, nullptr, nullptr), c.expected)
            << c.name;
    }
    // One delivery for each of the three own addresses; the five refused ones must not have
    // reached the handler, whatever error they returned.
    EXPECT_EQ(calls, 3);
}

TEST(AEManagerObjectSupport, SpecifiersRangesAndComparisonsAreCoercedRecords)
{
    Desc null, key, spec, range, comparison, text;
    ae::AECreateDesc(Code("null"), nullptr, 0, &null.desc);
    ae::AECreateDesc(Code("long"), BE32(2).data(), 4, &key.desc);
    // The false keeps the inputs, which the key check below confirms and which null and spec need
    // for the calls after this one. The container is null, so from is stored as null.
    ASSERT_EQ(ae::CreateObjSpecifier(Code("cwin"), &null.desc, Code("indx"), &key.desc, false, &spec.desc), ae::noErr);
    EXPECT_EQ(spec.desc.descriptorType, Code("obj "));
    EXPECT_EQ(StoredParam(spec.desc, Code("want")).data, BE32(Code("cwin")));
    // The codes are stored under types that tell their meaning: the wanted class as type, the key
    // form as enum.
    EXPECT_EQ(StoredParam(spec.desc, Code("want")).type, Code("type"));
    EXPECT_EQ(StoredParam(spec.desc, Code("from")).type, Code("null"));
    EXPECT_EQ(StoredParam(spec.desc, Code("form")).type, Code("enum"));
    EXPECT_EQ(StoredParam(spec.desc, Code("form")).data, BE32(Code("indx")));
    EXPECT_EQ(StoredParam(spec.desc, Code("seld")).data, BE32(2));
    // The inputs were kept.
    EXPECT_EQ(DataOf(key.desc), BE32(2));

    // Both ends keep the types they were given: the start is the object specifier itself, the end
    // a null descriptor.
    ASSERT_EQ(ae::CreateRangeDescriptor(&spec.desc, &null.desc, false, &range.desc), ae::noErr);
    EXPECT_EQ(range.desc.descriptorType, Code("rang"));
    EXPECT_EQ(StoredParam(range.desc, Code("star")).type, Code("obj "));
    EXPECT_EQ(StoredParam(range.desc, Code("stop")).type, Code("null"));

    ae::AECreateDesc(Code("TEXT"), "x", 1, &text.desc);
    // With true the two operands are disposed of once they have been copied in, so this has to be
    // the last call that uses spec and text.
    ASSERT_EQ(ae::CreateCompDescriptor(Code("=   "), &spec.desc, &text.desc, true, &comparison.desc), ae::noErr);
    EXPECT_EQ(comparison.desc.descriptorType, Code("cmpd"));
    EXPECT_EQ(StoredParam(comparison.desc, Code("relo")).data, BE32(Code("=   ")));
    // Still readable although text is gone, so the comparison holds its own copy of the operand.
    EXPECT_EQ(StoredParam(comparison.desc, Code("obj2")).data, Bytes("x"));
    // Disposed of as asked.
    EXPECT_EQ(text.desc.descriptorType, ae::typeNull);
    EXPECT_EQ(spec.desc.dataHandle, nullptr);
}

TEST(AEManagerProcesses, TheProcessListHoldsTheRunningProcessOnly)
{
    // Starting from kNoProcess asks for the first entry. GetNextProcess overwrites psn with what
    // it found, so the same variable carries the walk on.
    platform::carbon::ProcessSerialNumber psn{0, platform::carbon::kNoProcess};
    ASSERT_EQ(platform::carbon::GetNextProcess(&psn), 0);
    platform::carbon::ProcessInfoRec info{};
    // The record states its own size before the call, as the Process Manager expects of its
    // callers.
    info.processInfoLength = sizeof info;
    ASSERT_EQ(platform::carbon::GetProcessInformation(&psn, &info), 0);
    EXPECT_EQ(info.processSignature, platform::carbon::CurrentProcessSignature());
    EXPECT_EQ(info.processType, Code("APPL"));
    // psn now names the running process, and there is no entry after it, so the walk ends here.
    EXPECT_EQ(platform::carbon::GetNextProcess(&psn), platform::carbon::procNotFound);
    const platform::carbon::ProcessSerialNumber other{0, uint32_t(getpid()) + 1};
    EXPECT_EQ(platform::carbon::GetProcessInformation(&other, &info), platform::carbon::procNotFound);
}

} // namespace
