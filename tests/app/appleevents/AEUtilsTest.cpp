// The Apple-event utility layer: the wrapper that sends to a process, the
// property-specifier builder and the descriptor converters.
#include "AETestSupport.h"

#include "app/appleevents/AEUtils.h"
#include "platform/appleevents/AEDescriptors.h"
#include "text/TextEncoding.h"

namespace {

using namespace aetest;
namespace cf = platform::corefoundation;
namespace carbon = platform::carbon;

// Desc can't be copied. Returning it by value relies on its move constructor, which empties the
// source so that the data is disposed of once.
Desc Make(ae::DescType type, const std::vector<uint8_t>& data)
{
    Desc desc;
    ae::AECreateDesc(type, data.data(), ae::Size(data.size()), &desc.desc);
    return desc;
}

class AEUtilsWrapper : public testing::Test {
protected:
    // Handlers of the library itself, such as a wild-card one, could otherwise take events that a
    // test means for its own handler or expects to go unhandled.
    void SetUp() override { RemoveLibraryHandlers(); }
};

TEST_F(AEUtilsWrapper, AWrapperForTheRunningProcessSendsItsParameters)
{
    // The handler captures this by reference. Declared before the handler, it is destroyed after
    // the handler has been removed.
    std::vector<std::string> seen;
    InstalledHandler handler(Code("test"), Code("wrap"), [&](const ae::AppleEvent& event, ae::AppleEvent& reply) {
        // Reads in a fixed order of keywords, so the comparison below doesn't depend on the order
        // in which the event keeps its parameters.
        for (const char* key : {"desc", "byte", "text", "utxt", "furl"}) {
            const Stored stored = StoredParam(event, CodeOf(key));
            seen.push_back(std::string(key) + " " + CodeText(stored.type) + " " +
                           std::string(stored.data.begin(), stored.data.end()));
        }
        ae::AEPutParamPtr(&reply, Code("----"), Code("TEXT"), "ok", 2);
        return ae::noErr;
    });
    // No creator is given, so the event is addressed to the running process and the handler above
    // receives it.
    AEWrapper wrapper(Code("test"), Code("wrap"));
    ASSERT_NE(wrapper.Event(), nullptr);
    Desc text = Make(Code("TEXT"), Bytes("abc"));
    EXPECT_EQ(wrapper.SetParameter(text.desc, Code("desc")), ae::noErr);
    EXPECT_EQ(wrapper.SetParameter(Code("rdat"), "xy", 2, Code("byte")), ae::noErr);
    // Text in the system encoding is stored as 'TEXT'. The next call passes a string in another
    // encoding, and that one is stored as 'utxt', even though the letter A would fit in either.
    EXPECT_EQ(wrapper.SetParameter(string::FromBytes("roman", 5, GetSystemEncoding()), Code("text")), ae::noErr);
    EXPECT_EQ(wrapper.SetParameter(string("A"), Code("utxt")), ae::noErr) << "ASCII is not the system encoding";
    CFURLRef url = cf::CFURLCreateWithFileSystemPath("/tmp/a b", cf::kCFURLPOSIXPathStyle, false);
    ASSERT_NE(url, nullptr);
    EXPECT_EQ(wrapper.SetParameter(url, Code("furl")), ae::noErr);
    cf::CFRelease(url);
    // A null URL is refused before anything is stored: the handler still sees the `furl` value set
    // just before.
    EXPECT_EQ(wrapper.SetParameter(static_cast<CFURLRef>(nullptr), Code("furl")), ae::paramErr);

    // The call waits for the reply, so `seen` is filled and Reply() is available as soon as it
    // returns. The timeout of -1 is the manager's default.
    ASSERT_EQ(wrapper.Send(-1, ae::kAEWaitReply, ae::kAENormalPriority), ae::noErr);
    // 'A' in big-endian UTF-16 is 00 41. The zero byte is added as a char because a string built
    // from a literal would end at it.
    EXPECT_EQ(seen, (std::vector<std::string>{"desc TEXT abc", "byte rdat xy", "text TEXT roman",
                                              std::string("utxt utxt ") + '\0' + 'A',
                                              "furl furl file:///tmp/a%20b"}));
    ASSERT_NE(wrapper.Reply(), nullptr);
    EXPECT_EQ(StoredParam(*wrapper.Reply(), Code("----")).data, Bytes("ok"));
}

TEST_F(AEUtilsWrapper, AWrapperForACreatorNoProcessHasStaysEmpty)
{
    // When no process has the creator, no event is made. Sending and setting parameters then
    // answer paramErr, the same as for a wrapper constructed with no arguments.
    AEWrapper nobody(Code("test"), Code("wrap"), Code("XYZW"));
    EXPECT_EQ(nobody.Event(), nullptr);
    EXPECT_EQ(nobody.Send(-1, ae::kAENoReply, 0), ae::paramErr);
    EXPECT_EQ(nobody.SetParameter(Code("long"), "abcd", 4, Code("----")), ae::paramErr);
    AEWrapper empty;
    EXPECT_EQ(empty.Send(-1, ae::kAEWaitReply, 0), ae::paramErr);

    // Our own signature is resolved to a process serial number, so the address has type 'psn ' and
    // not a creator code.
    AEWrapper ourselves(Code("test"), Code("wrap"), carbon::CurrentProcessSignature());
    ASSERT_NE(ourselves.Event(), nullptr);
    Desc address;
    ae::AEGetAttributeDesc(ourselves.Event(), Code("addr"), Code("****"), &address.desc);
    EXPECT_EQ(address.desc.descriptorType, Code("psn "));
}

TEST(AEUtils, PropertySpecifiersNameAnElementOrItsProperty)
{
    Desc element, property;
    // Property 0 means "no property": the result names window 3 itself, by index, with a null
    // container.
    ASSERT_EQ(CreatePropSpecifier(Code("cwin"), 3, 0, &element.desc), ae::noErr);
    EXPECT_EQ(element.desc.descriptorType, Code("obj "));
    EXPECT_EQ(StoredParam(element.desc, Code("want")).data, BE32(Code("cwin")));
    EXPECT_EQ(StoredParam(element.desc, Code("from")).type, Code("null"));
    EXPECT_EQ(StoredParam(element.desc, Code("form")).data, BE32(Code("indx")));
    EXPECT_EQ(StoredParam(element.desc, Code("seld")).data, BE32(3));

    // With a property the specifier gains a level: `want` and `form` are both 'prop', `seld` is
    // the property's code, and `from` holds an object specifier in place of the null container.
    ASSERT_EQ(CreatePropSpecifier(Code("cwin"), 3, Code("pnam"), &property.desc), ae::noErr);
    EXPECT_EQ(StoredParam(property.desc, Code("want")).data, BE32(Code("prop")));
    EXPECT_EQ(StoredParam(property.desc, Code("form")).data, BE32(Code("prop")));
    EXPECT_EQ(StoredParam(property.desc, Code("seld")).type, Code("type"));
    EXPECT_EQ(StoredParam(property.desc, Code("seld")).data, BE32(Code("pnam")));
    EXPECT_EQ(StoredParam(property.desc, Code("from")).type, Code("obj "));
}

TEST(AEUtils, PStringsTakeAtMostTheirCapacity)
{
    const std::string text(300, 't');
    Desc desc = Make(Code("TEXT"), Bytes(text));
    struct Case {
        int capacity;
        uint8_t length;
    };
    // A Pascal string keeps its length in one byte, so 255 is the ceiling whatever the capacity.
    // From 300 characters, capacity 10 gives 10, and 400 still gives 255. The 256-byte buffer is
    // the length byte plus 255 characters.
    for (const Case c : {Case{255, 255}, Case{10, 10}, Case{400, 255}, Case{0, 0}}) {
        unsigned char buffer[256] = {};
        ASSERT_EQ(DescToPString(desc.desc, buffer, c.capacity), ae::noErr);
        EXPECT_EQ(buffer[0], c.length) << c.capacity;
        EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer + 1), buffer[0]), text.substr(0, c.length));
    }
    // A number is coerced to text before it is copied, while the record below has no text form and
    // gives the coercion error.
    Desc number = Make(Code("long"), BE32(42));
    unsigned char buffer[256];
    ASSERT_EQ(DescToPString(number.desc, buffer, 255), ae::noErr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer + 1), buffer[0]), "42");
    Desc record;
    ae::AECreateList(nullptr, 0, true, &record.desc);
    EXPECT_EQ(DescToPString(record.desc, buffer, 255), ae::errAECoercionFail);
}

TEST(AEUtils, PlainConvertersCoerceFirst)
{
    ae::DescType type = 0;
    Desc code = Make(Code("enum"), BE32(Code("yes ")));
    ASSERT_EQ(DescToDescType(code.desc, &type), ae::noErr);
    EXPECT_EQ(type, Code("yes "));

    bool flag = false;
    Desc one = Make(Code("long"), BE32(1));
    ASSERT_EQ(DescToBoolean(one.desc, &flag), ae::noErr);
    EXPECT_TRUE(flag);
    // Only 0 and 1 can be expected to pass as a long read as Boolean; 2 is refused and not treated
    // as true.
    Desc two = Make(Code("long"), BE32(2));
    EXPECT_EQ(DescToBoolean(two.desc, &flag), ae::errAECoercionFail);

    uint32_t number = 0;
    // 4000000000 is above the signed 32-bit limit of 2147483647, so this passes only if the text
    // is converted to an unsigned value.
    Desc text = Make(Code("TEXT"), Bytes("4000000000"));
    ASSERT_EQ(DescToInteger(text.desc, &number), ae::noErr);
    EXPECT_EQ(number, 4000000000u);

    FSSpec spec{};
    // An FSSpec is 70 bytes: a 2-byte volume number, a 4-byte directory ID and a 64-byte Pascal
    // name, big-endian in the descriptor. FF 9C is -100, byte 5 is the low byte of the ID, byte 6
    // is the name's length and byte 7 its first letter.
    std::vector<uint8_t> data(70, 0);
    data[0] = 0xFF;
    data[1] = 0x9C;
    data[5] = 9;
    data[6] = 1;
    data[7] = 'f';
    Desc fss = Make(Code("fss "), data);
    ASSERT_EQ(DescToFSSpec(fss.desc, &spec), ae::noErr);
    EXPECT_EQ(spec.vRefNum, -100);
    EXPECT_EQ(int32_t(spec.parID), 9);
    EXPECT_EQ(spec.name[1], 'f');
    EXPECT_EQ(DescToFSSpec(text.desc, &spec), ae::errAECoercionFail);

    // The handle starts empty and the converter sizes it to the descriptor's data, here 10 bytes.
    // The caller keeps ownership and disposes of it.
    carbon::Handle alias = carbon::NewHandle(0);
    Desc aliasDesc = Make(Code("alis"), Bytes("alias data"));
    ASSERT_EQ(DescToAlias(aliasDesc.desc, alias), ae::noErr);
    EXPECT_EQ(std::string(*alias, size_t(carbon::GetHandleSize(alias))), "alias data");
    EXPECT_EQ(DescToAlias(text.desc, alias), ae::errAECoercionFail);
    carbon::DisposeHandle(alias);
}

TEST(AEUtils, TextHandlesKeepUnicodeAndCoerceOtherTypesToIt)
{
    carbon::Handle handle = nullptr;
    uint32_t encoding = 0;
    // The descriptor and the handle pointer are both required. The encoding pointer is optional,
    // as the 'TEXT' case below passes null for it.
    EXPECT_EQ(DescToTextHandle(nullptr, &handle, &encoding), ae::paramErr);
    Desc number = Make(Code("long"), BE32(42));
    EXPECT_EQ(DescToTextHandle(&number.desc, nullptr, &encoding), ae::paramErr);

    ASSERT_EQ(DescToTextHandle(&number.desc, &handle, &encoding), ae::noErr);
    EXPECT_EQ(encoding, kEncodingUTF16BE);
    // "42" in big-endian UTF-16 is 00 '4' 00 '2'. The literal is in pieces because `\04` would be
    // read as a single octal escape, and the length is given because of the zero bytes.
    EXPECT_EQ(std::string(*handle, size_t(carbon::GetHandleSize(handle))), std::string("\0" "4\0" "2", 4));
    carbon::DisposeHandle(handle);

    // 0x8E is é in Mac Roman. The handle stays at 2 bytes, so 'TEXT' is passed on as it is; as
    // UTF-16 it would take 4.
    Desc roman = Make(Code("TEXT"), {'c', 0x8E});
    ASSERT_EQ(DescToTextHandle(&roman.desc, &handle, nullptr), ae::noErr);
    EXPECT_EQ(carbon::GetHandleSize(handle), 2);
    carbon::DisposeHandle(handle);

    string text;
    ASSERT_EQ(DescToString(roman.desc, text), ae::noErr);
    EXPECT_EQ(text.Encoding(), GetSystemEncoding());
    // Converting to UTF-8 turns the one byte 0x8E into C3 A9, which proves the string was tagged
    // with the right encoding and not merely copied.
    EXPECT_EQ(BytesOf(text.GetUTF8String()), "c\xC3\xA9");
    Desc record;
    ae::AECreateList(nullptr, 0, true, &record.desc);
    EXPECT_EQ(DescToString(record.desc, text), ae::errAECoercionFail);
}

TEST(AEUtils, URLsComeFromURLDataOrFromTextEscapedWhenNeeded)
{
    struct Case {
        const char* name;
        ae::DescType type;
        std::vector<uint8_t> data;
        ae::OSErr err;
        const char* url;
    };
    // URL data must already be a valid URL, so a blank in it is an error, whereas the same blank
    // in text becomes %20. In the Unicode case, U+00E9 is escaped by its UTF-8 bytes, C3 A9.
    const Case cases[] = {
        {"URL data", Code("furl"), Bytes("file:///tmp/x"), ae::noErr, "file:///tmp/x"},
        {"URL data with a blank", Code("furl"), Bytes("file:///tmp/a b"), ae::errAECoercionFail, nullptr},
        {"text", Code("TEXT"), Bytes("http://example.com/"), ae::noErr, "http://example.com/"},
        {"text that needs escapes", Code("TEXT"), Bytes("file:///a b"), ae::noErr, "file:///a%20b"},
        {"Unicode text", Code("utxt"), {0, 'h', 0, ':', 0, 0xE9}, ae::noErr, "h:%C3%A9"},
        {"a number", Code("long"), BE32(1), ae::errAECoercionFail, nullptr},
    };
    for (const Case& c : cases) {
        Desc desc = Make(c.type, c.data);
        CFURLRef url = nullptr;
        EXPECT_EQ(DescToCFURL(desc.desc, &url), c.err) << c.name;
        if (c.url) {
            EXPECT_EQ(cf::CFURLGetText(url), c.url) << c.name;
        } else {
            // On failure the output stays null, so a caller has nothing to release.
            EXPECT_EQ(url, nullptr) << c.name;
        }
        cf::CFRelease(url);
    }
}

} // namespace
