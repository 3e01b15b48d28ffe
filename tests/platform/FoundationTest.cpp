// The Foundation classes of the object runtime: pointer encodings that name
// their pointee, NSString's UTF-8, NSLog's "%@", the loaded frameworks and
// their data, and Apple-event descriptors.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/appkit/Geometry.h"
#include "platform/appleevents/AEDescriptors.h"
#include "platform/appleevents/AppleEventDescriptor.h"
#include "platform/corefoundation/CFBundle.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/objc/Log.h"
#include "platform/objc/MethodSignature.h"
#include "platform/objc/Number.h"
#include "platform/objc/String.h"
#include "platform/objc/TypeEncoding.h"
#include "platform/objc/URL.h"

namespace {

using namespace platform::objc;
namespace cf = platform::corefoundation;
namespace ae = platform::appleevents;

// Checks the runtime's conversions against literal results: types to encodings, bytes to strings,
// numbers, paths to URLs, and names to data in loaded frameworks. The tests share no objects, but
// two things they touch are process-wide: the log sink, which is put back, and the list of loaded
// frameworks, which keeps what is added. Objects from the class factories are used inside an
// AutoreleaseScope, while strings made by CF are released by hand. Unencoded exists to be a
// pointee that has no encoding.
struct Unencoded {
    int x;
};

TEST(Foundation, PointersNameTheirPointee)
{
    EXPECT_EQ(EncodingOf<int*>(), "^i");
    EXPECT_EQ(EncodingOf<const int*>(), "^i");
    EXPECT_EQ(EncodingOf<long long*>(), "^q");
    EXPECT_EQ(EncodingOf<double*>(), "^d");
    EXPECT_EQ(EncodingOf<float*>(), "^f");
    EXPECT_EQ(EncodingOf<BOOL*>(), "^c");
    // A pointer to an object is already "@", whatever its class, so a pointer to that pointer adds
    // a single "^".
    EXPECT_EQ(EncodingOf<Object**>(), "^@");
    EXPECT_EQ(EncodingOf<String**>(), "^@");
    EXPECT_EQ(EncodingOf<const char**>(), "^*");
    EXPECT_EQ(EncodingOf<void**>(), "^^v");
    EXPECT_EQ(EncodingOf<platform::appkit::Rect*>(), "^{CGRect={CGPoint=dd}{CGSize=dd}}");
    EXPECT_EQ(EncodingOf<Unencoded*>(), "^v") << "a pointee without an encoding";
    EXPECT_EQ(EncodingOf<void*>(), "^v");
    EXPECT_EQ(EncodingOf<String*>(), "@");
    // BOOL and bool are separate types with separate codes, so one can't stand in for the other in
    // a signature.
    EXPECT_EQ(EncodingOf<BOOL>(), "c");
    EXPECT_EQ(EncodingOf<bool>(), "B");
}

TEST(Foundation, TypeSizesComeFromTheSameLayoutAsSignatures)
{
    // In "{S=ci}" the char sits at 0 and the int is aligned to 4, which makes 8 bytes, not 5. A
    // size of 0 is a real answer, for "v". No size at all is the answer for a struct without
    // fields, two types in one string, an empty or unclosed encoding and an unknown code.
    const std::vector<std::pair<std::string, std::optional<size_t>>> cases = {
        {"i", 4}, {"q", 8}, {"c", 1}, {"d", 8}, {"v", 0}, {"^i", 8}, {"@", 8},
        {"{CGRect={CGPoint=dd}{CGSize=dd}}", 32}, {"{S=ci}", 8}, {"{Opaque}", std::nullopt},
        {"ii", std::nullopt}, {"", std::nullopt}, {"{S=", std::nullopt}, {"X", std::nullopt},
    };
    for (const auto& [type, size] : cases) EXPECT_EQ(EncodedTypeSize(type), size) << type;
}

TEST(Foundation, AStringIsMadeOnlyFromWellFormedUTF8)
{
    // The refused cases are overlong forms, an encoded surrogate, a value just past U+10FFFF, a
    // sequence cut short, a lone continuation byte and a byte UTF-8 never uses. The last case
    // gives its length because a zero byte is valid text and would otherwise end the literal.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", true}, {"plain", true}, {"\xE2\x82\xAC", true}, {"\xF0\x9F\x98\x80", true},
        {"\xC0\xAF", false}, {"\xE0\x80\xAF", false}, {"\xED\xA0\x80", false}, {"\xF4\x90\x80\x80", false},
        {"\xE2\x82", false}, {"\x80", false}, {"\xFF", false}, {std::string("a\0b", 3), true},
    };
    for (const auto& [bytes, good] : cases) {
        EXPECT_EQ(IsWellFormedUTF8(bytes), good) << bytes;
        Ref<String> text = Ref<String>::Adopt(String::FromUTF8(bytes));
        EXPECT_EQ(bool(text), good);
        if (text) {
            EXPECT_EQ(text->Text(), bytes);
        }
    }
    Ref<String> emoji = Ref<String>::Adopt(String::FromUTF8("a\xF0\x9F\x98\x80\xC3\xA9"));
    // One unit for the a, two for the emoji and one for the accented letter make 4, though the
    // text takes 7 bytes.
    EXPECT_EQ(emoji->length(), 4u) << "UTF-16 units: a surrogate pair counts twice";
    Ref<String> same = Ref<String>::Adopt(String::FromUTF8("a\xF0\x9F\x98\x80\xC3\xA9"));
    EXPECT_TRUE(emoji->isEqual(same.get()));
    EXPECT_EQ(String::stringWithUTF8String(nullptr), nullptr);
}

std::vector<std::string> sLines;
// Copies the line, since a view owns no text and the lines are read only after the logging calls
// have returned.
void Keep(std::string_view line) { sLines.emplace_back(line); }

TEST(Foundation, NSLogShowsObjectsWhereTheFormatSaysAt)
{
    AutoreleaseScope pool;
    sLines.clear();
    const LogSink previous = SetLogSink(Keep);
    String* text = String::stringWithUTF8String("caf\xC3\xA9");
    NSLog("%@ and %@: %d%% of %.2f", text, static_cast<String*>(nullptr), 50, 1.5);
    NSLog("%@", Number::numberWithLongLong(-1753));
    NSLog("%@", Number::numberWithDouble(2.5));
    NSLog("plain %s", "text");
    Object* object = new Object;
    NSLog("%@", object);
    // The old sink goes back before the first ASSERT, which would leave the test on failure with
    // Keep still installed.
    SetLogSink(previous);
    ASSERT_EQ(sLines.size(), 5u);
    EXPECT_EQ(sLines[0], "caf\xC3\xA9 and (null): 50% of 1.50");
    EXPECT_EQ(sLines[1], "-1753");
    EXPECT_EQ(sLines[2], "2.5");
    EXPECT_EQ(sLines[3], "plain text");
    // Only the start is compared, because the address after it differs from run to run.
    EXPECT_EQ(sLines[4].rfind("<NSObject: 0x", 0), 0u) << sLines[4];
    object->release();
}

TEST(Foundation, NumbersConvertWithOneResultForEveryValue)
{
    AutoreleaseScope pool;
    EXPECT_EQ(Number::numberWithDouble(-2.9)->longLongValue(), -2);
    // C++ leaves converting NaN or an out-of-range double to an integer undefined, so the class
    // has to settle the result itself: the minimum for NaN, the maximum for 1e300.
    EXPECT_EQ(Number::numberWithDouble(std::numeric_limits<double>::quiet_NaN())->longLongValue(),
              std::numeric_limits<long long>::min());
    EXPECT_EQ(Number::numberWithDouble(1e300)->longLongValue(), std::numeric_limits<long long>::max());
    EXPECT_TRUE(Number::numberWithLongLong(3)->isEqual(Number::numberWithDouble(3.0)));
}

TEST(Foundation, FileURLsAreMadeOfAbsolutePaths)
{
    AutoreleaseScope pool;
    URL* url = URL::fileURLWithPath(String::stringWithUTF8String("/tmp/a b.scpt"));
    ASSERT_NE(url, nullptr);
    // The space is escaped in the URL's text only; path() gives it back as it was passed in.
    EXPECT_EQ(url->DescriptionText(), "file:///tmp/a%20b.scpt");
    EXPECT_EQ(url->path()->Text(), "/tmp/a b.scpt");
    EXPECT_EQ(URL::fileURLWithPath(String::stringWithUTF8String("relative")), nullptr);
    EXPECT_EQ(URL::fileURLWithPath(String::stringWithUTF8String("")), nullptr);
    EXPECT_EQ(URL::fileURLWithPath(nullptr), nullptr);
}

// The caller owns the string returned and must CFRelease it. The length is passed in bytes.
CFStringRef CF(const std::string& text)
{
    return cf::CFStringCreateWithBytes(reinterpret_cast<const uint8_t*>(text.data()), cf::CFIndex(text.size()),
                                       cf::kCFStringEncodingUTF8, false);
}

TEST(Foundation, LoadedFrameworksListThePlatformFirstAndEachLibraryOnce)
{
    const std::vector<std::string> before = cf::CFBundleLoadedFrameworkIdentifiers();
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(before.front(), cf::kPlatformFrameworkIdentifier);

    void* self = dlopen(nullptr, RTLD_LAZY);
    cf::CFBundleAddLoadedFramework("test-self", self);
    // The same handle under a second name adds no entry, and the lookup below shows that the first
    // name is the one kept.
    cf::CFBundleAddLoadedFramework("test-self-again", self);
    cf::CFBundleAddLoadedFramework("nothing", nullptr);
    const std::vector<std::string> after = cf::CFBundleLoadedFrameworkIdentifiers();
    size_t listed = 0;
    for (const std::string& id : after) listed += id == "test-self" || id == "test-self-again";
    EXPECT_EQ(listed, 1u) << "one handle is listed once";

    CFStringRef id = CF("test-self");
    CFBundleRef bundle = cf::CFBundleGetBundleWithIdentifier(id);
    cf::CFRelease(id);
    ASSERT_NE(bundle, nullptr);
    CFStringRef symbol = CF("stderr");
    EXPECT_EQ(cf::CFBundleGetDataPointerForName(bundle, symbol), dlsym(self, "stderr"));
    cf::CFRelease(symbol);

    CFStringRef own = CF(cf::kPlatformFrameworkIdentifier);
    CFBundleRef platformBundle = cf::CFBundleGetBundleWithIdentifier(own);
    cf::CFRelease(own);
    CFStringRef key = CF("NSAppleScriptErrorMessage");
    void* data = cf::CFBundleGetDataPointerForName(platformBundle, key);
    cf::CFRelease(key);
    ASSERT_NE(data, nullptr);
    // The data pointer is the address of a variable that holds a String*, not the string itself,
    // hence the extra dereference.
    EXPECT_EQ((*static_cast<String**>(data))->Text(), "NSAppleScriptErrorMessage");
    CFStringRef none = CF("NoSuchSymbol");
    EXPECT_EQ(cf::CFBundleGetDataPointerForName(platformBundle, none), nullptr);
    cf::CFRelease(none);
    cf::CFRelease(platformBundle);  // loaded frameworks stay
    CFStringRef again = CF(cf::kPlatformFrameworkIdentifier);
    EXPECT_EQ(cf::CFBundleGetBundleWithIdentifier(again), platformBundle);
    cf::CFRelease(again);
}

TEST(Foundation, DescriptorListsInsertWhereTheIndexSays)
{
    AutoreleaseScope pool;
    ae::AppleEventDescriptor* list = ae::AppleEventDescriptor::listDescriptor();
    auto text = [](const char* s) { return ae::AppleEventDescriptor::descriptorWithString(String::stringWithUTF8String(s)); };
    // Indexes count from 1, and inserting moves later items back: b, then b d, then a b d, then a
    // b c d. Index 0 appends e. Index 9, far past the end, and a null descriptor both leave the
    // list unchanged.
    list->insertDescriptor(text("b"), 1);
    list->insertDescriptor(text("d"), 2);
    list->insertDescriptor(text("a"), 1);
    list->insertDescriptor(text("c"), 3);
    list->insertDescriptor(text("e"), 0);
    list->insertDescriptor(text("never"), 9);
    list->insertDescriptor(nullptr, 1);
    ASSERT_EQ(list->numberOfItems(), 5);
    std::string order;
    for (long i = 1; i <= 5; ++i) order += list->descriptorAtIndex(i)->stringValue()->Text();
    EXPECT_EQ(order, "abcde");

    // The bytes are big-endian: read the other way round they would give 704643072, not 42.
    const uint8_t number[4] = {0, 0, 0, 42};
    EXPECT_EQ(ae::AppleEventDescriptor::descriptorWithDescriptorType(ae::typeSInt32, number, 4)->stringValue()->Text(), "42");
    EXPECT_EQ(ae::AppleEventDescriptor::nullDescriptor()->stringValue(), nullptr);
    EXPECT_EQ(text("\xF0\x9F\x98\x80 \xC3\xA9")->stringValue()->Text(), "\xF0\x9F\x98\x80 \xC3\xA9");
    // The text is big-endian UTF-16. 0xD800 opens a pair, but the next unit is a plain x, so
    // U+FFFD replaces the first unit alone and the x survives.
    const uint8_t lone[4] = {0xD8, 0x00, 0, 'x'};
    EXPECT_EQ(ae::AppleEventDescriptor::descriptorWithDescriptorType(ae::typeUnicodeText, lone, 4)->stringValue()->Text(),
              "\xEF\xBF\xBDx") << "an unpaired surrogate";
    const uint8_t odd[3] = {0, 'y', 0};
    EXPECT_EQ(ae::AppleEventDescriptor::descriptorWithDescriptorType(ae::typeUnicodeText, odd, 3)->stringValue()->Text(),
              "y\xEF\xBF\xBD") << "an odd last byte";
}

} // namespace
