// The small platform functions: framework functions by name, clipboard text
// with Mac line ends, modifier keys and NumDigits.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <limits>
#include <string>

#include "app/services/MacUtilities.h"
#include "app/WindowServices.h"
#include "platform/appkit/InputState.h"
#include "text/TextEncoding.h"

namespace {

// A framework folder with one framework whose code is the C library's math library.
class AEFrameworks : public testing::Test {
protected:
    void SetUp() override
    {
        char name[] = "/tmp/ombrix-frameworks-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder_ = name;
        SetFrameworksFolderForTesting(folder_ + "/");
    }
    // Works from the inside out, link, then framework folder, then the folder itself, because
    // rmdir removes only an empty directory.
    void TearDown() override
    {
        SetFrameworksFolderForTesting("");
        for (const std::string& framework : made_) {
            const std::string stem = framework.substr(0, framework.find('.'));
            unlink((folder_ + "/" + framework + "/" + stem).c_str());
            rmdir((folder_ + "/" + framework).c_str());
        }
        rmdir(folder_.c_str());
    }
    // Asks dladdr which loaded file holds cos and links to that file under the framework's stem,
    // so no library has to be built for the test. "Maths1.framework" becomes a directory of that
    // name with a link Maths1 inside. A name goes into made_ once both exist, and TearDown clears
    // up from that list.
    void MakeFramework(const std::string& framework)
    {
        Dl_info info{};
        // cmath overloads cos for float and long double too, so the cast picks the double one
        // before its address is taken.
        ASSERT_NE(dladdr(reinterpret_cast<void*>(static_cast<double (*)(double)>(&::cos)), &info), 0);
        const std::string directory = folder_ + "/" + framework;
        ASSERT_EQ(mkdir(directory.c_str(), 0700), 0);
        const std::string stem = framework.substr(0, framework.find('.'));
        ASSERT_EQ(symlink(info.dli_fname, (directory + "/" + stem).c_str()), 0);
        made_.push_back(framework);
    }

    std::string folder_;
    std::vector<std::string> made_;
};

TEST_F(AEFrameworks, FunctionsAreFoundByNameAndEveryLookupIsMadeOnce)
{
    MakeFramework("Maths1.framework");
    const string framework("Maths1.framework");
    void* cosine = GetFrameworkFuncFromName(framework, string("cos"));
    ASSERT_NE(cosine, nullptr);
    EXPECT_EQ(reinterpret_cast<double (*)(double)>(cosine)(0), 1.0);
    EXPECT_EQ(GetFrameworkFuncFromName(string("MATHS1.framework"), string("cos")), cosine)
        << "framework names compare without regard to case";
    EXPECT_EQ(GetFrameworkFuncFromName(framework, string("no_such_function")), nullptr);
    EXPECT_EQ(GetFrameworkFuncFromName(framework, string("no_such_function")), nullptr);
    // Four calls ask for two distinct names: cos, found and then repeated with the framework in
    // capitals, and no_such_function, missed twice. A count of 2 therefore shows that misses are
    // remembered as well as hits.
    EXPECT_EQ(FrameworkLookupCountForTesting(framework), 2) << "one search for each name";
}

TEST_F(AEFrameworks, AFrameworkThatIsMissingStaysMissing)
{
    const string framework("Maths2.framework");
    EXPECT_EQ(GetFrameworkFuncFromName(framework, string("cos")), nullptr);
    // The framework appears only after the first miss, so a lookup that tried the folder again
    // would now succeed.
    MakeFramework("Maths2.framework");
    EXPECT_EQ(GetFrameworkFuncFromName(framework, string("cos")), nullptr) << "its bundle is not made again";
    EXPECT_EQ(FrameworkLookupCountForTesting(framework), -1);
}

class AEClipboardText : public testing::Test {
protected:
    void SetUp() override
    {
        // Copies the whole table of hooks, so TearDown undoes whatever a test replaces, such as
        // clipboardHasText below.
        saved_ = GetWindowServices();
        sPut.clear();
        GetWindowServices().clipboardSetText = [](stringStorage* text) { sPut.push_back(string(text)); };
    }
    void TearDown() override { GetWindowServices() = saved_; }

    // The hook's lambda captures nothing and reaches this list as a static member. The list
    // outlives each test object, hence the clear in SetUp.
    static inline std::vector<string> sPut;
    WindowServices saved_;
};

TEST_F(AEClipboardText, LineEndsBecomeCarriageReturnsWhenAsked)
{
    struct Case {
        std::string text;
        bool convert;
        std::string expected;
    };
    // Two line end characters side by side count as one line end, whether "\r\n" or twice the same
    // one. So "\r\r\r" is a pair and a single, giving two returns, and "\n\n" gives one. Without
    // the flag the text passes unchanged.
    const Case cases[] = {
        {"a\r\nb", true, "a\rb"},       {"a\nb", true, "a\rb"},         {"\r\r\r", true, "\r\r"},
        {"a\n\nb", true, "a\rb"},       {"a\r\nb", false, "a\r\nb"},     {"", true, ""},
    };
    for (const Case& c : cases) {
        sPut.clear();
        PutStringOnClipboard(string::FromBytes(c.text.data(), c.text.size(), kEncodingUTF8), c.convert);
        ASSERT_EQ(sPut.size(), 1u);
        EXPECT_EQ(std::string(sPut[0].CString(), size_t(sPut[0].Length())), c.expected)
            << "[" << c.text << "] " << c.convert;
    }
    // A 16-bit text is converted by characters, not by bytes: U+010A holds the byte 0x0A.
    const string wide = string::FromBytes("\x01\x0A\x00\n", 4, kEncodingUTF16BE);
    sPut.clear();
    PutStringOnClipboard(wide, true);
    ASSERT_EQ(sPut.size(), 1u);
    const string utf8 = sPut[0].GetUTF8String();
    // U+010A is C4 8A in UTF-8. A conversion by bytes would turn its 0x0A into 0x0D and give
    // U+010D; only the second character may change.
    EXPECT_EQ(std::string(utf8.CString(), size_t(utf8.Length())), "\xC4\x8A\r");
}

TEST_F(AEClipboardText, TextOnTheClipboardIsAskedOfTheClipboard)
{
    EXPECT_FALSE(IsTextOnClipboard()) << "no clipboard without the windows subsystem's hook";
    GetWindowServices().clipboardHasText = [] { return true; };
    EXPECT_TRUE(IsTextOnClipboard());
}

// Holds the left modifier key of the code, as a flags-changed event from the window server does.
void Hold(unsigned short code, unsigned long flags)
{
    namespace appkit = platform::appkit;
    appkit::EventRecord record;
    record.type = appkit::kFlagsChanged;
    record.keyCode = code;
    record.modifierFlags = flags;
    appkit::RecordInputEvent(*appkit::Event::Make(record));
}

TEST(AEModifierKeys, HeldKeysAreReadFromTheKeyboardMap)
{
    namespace appkit = platform::appkit;
    appkit::ResetInputState();
    EXPECT_EQ(CurrentModifierKeys(), 0u);
    // Each event carries the flags of all modifier keys held after it, so the flags add up from
    // one Hold to the next.
    unsigned long flags = appkit::kAlternateKeyMask;
    Hold(58, flags);  // option
    flags |= appkit::kShiftKeyMask;
    Hold(56, flags);  // shift
    EXPECT_EQ(CurrentModifierKeys(), kOptionModifier | kShiftModifier);
    EXPECT_TRUE(ModifierKeysDown(kOptionModifier | kShiftModifier));
    // Every key asked for has to be down: option is held here but command is not.
    EXPECT_FALSE(ModifierKeysDown(kOptionModifier | kCommandModifier));
    flags |= appkit::kCommandKeyMask;
    Hold(55, flags);  // command
    flags |= appkit::kControlKeyMask;
    Hold(59, flags);  // control
    EXPECT_EQ(CurrentModifierKeys(), kOptionModifier | kShiftModifier | kCommandModifier | kControlModifier);
    appkit::ResetInputState();

    struct Case {
        uint32_t modifiers;
        bool copyClick;
    };
    // Option and shift together make the click; control besides them makes no difference, while
    // command rules it out.
    for (const Case c : {Case{kOptionModifier | kShiftModifier, true},
                         Case{kOptionModifier | kShiftModifier | kControlModifier, true},
                         Case{kOptionModifier | kShiftModifier | kCommandModifier, false},
                         Case{kOptionModifier, false}, Case{0, false}})
        EXPECT_EQ(IsOurCopyClick(c.modifiers), c.copyClick) << std::hex << c.modifiers;
}

TEST(AENumDigits, DigitsOfTheIntegerPart)
{
    struct Case {
        double value;
        int32_t digits;
    };
    // A value below 1 has no integer digits, so 0.5 and 0 give 0, as do NaN and infinity. 9.99 is
    // not rounded up to two digits, the sign of -1000 is not counted, and 1e15 is a 1 with fifteen
    // zeros, so 16.
    for (const Case c : {Case{0.5, 0}, Case{9.99, 1}, Case{-1000, 4}, Case{0, 0}, Case{1, 1}, Case{1e15, 16},
                         Case{std::numeric_limits<double>::quiet_NaN(), 0},
                         Case{std::numeric_limits<double>::infinity(), 0}})
        EXPECT_EQ(NumDigits(c.value), c.digits) << c.value;
}

} // namespace
