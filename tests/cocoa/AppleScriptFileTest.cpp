// Compiled script files run with text arguments: without a scripting
// component every file gives the load-error text; with the test component
// the run handler gets the String arguments in order and its answer, or
// its error, comes back as text.
#include "calls/CallsTestSupport.h"
#include "common/TestScriptingComponent.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "cocoa/CocoaAppleScriptUtility.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "files/folderitems/FolderItemObject.h"

namespace {

using namespace calls_test;
namespace fs = std::filesystem;
using test_support::ScriptLanguage;
using test_support::TestScriptingComponent;

// Gives each test its own temporary folder and a fresh ScriptLanguage, reached by the test
// component through CurrentScriptLanguage(). The component is not registered here: a test that
// wants one calls Register itself, which lets another test run without any.
class AppleScriptFiles : public CocoaCalls {
protected:
    void SetUp() override
    {
        CocoaCalls::SetUp();
        // mkdtemp writes the final name over the six X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/ombrix-scripts-XXXXXX";
        folder_ = mkdtemp(pattern);
        test_support::CurrentScriptLanguage() = &language_;
    }
    void TearDown() override
    {
        TestScriptingComponent::Unregister();
        // The global must not keep pointing at language_, which is destroyed with the fixture.
        test_support::CurrentScriptLanguage() = nullptr;
        // The environment belongs to the whole process, so a limit set by one test would otherwise
        // apply to the next.
        unsetenv("OMBRIX_MAX_SCRIPT_FILE_BYTES");
        fs::remove_all(folder_);
        EXPECT_TRUE(language_.values.empty()) << "every script and result was disposed of";
        CocoaCalls::TearDown();
    }

    // Writes the text byte for byte and returns the full path; an empty text leaves a file of zero
    // bytes.
    std::string Script(const std::string& name, const std::string& text)
    {
        const fs::path path = folder_ / name;
        FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
        return path.string();
    }
    static std::string Run(const std::string& path, RuntimeArray* arguments = nullptr)
    {
        const string result = RunAppleScriptFile(string::FromBytes(path.data(), path.size(), kEncodingUTF8), arguments);
        // The encoding is checked only when there is text; an empty result may carry another one.
        if (result.Length() > 0) {
            EXPECT_EQ(result.Encoding(), kEncodingUTF8);
        }
        return std::string(result.CString(), size_t(result.Length()));
    }

    fs::path folder_;
    ScriptLanguage language_;
};

// Nothing is registered, so an existing file, a missing one, a relative path and an empty path all
// give the same message, ending in the path exactly as it was passed.
TEST_F(AppleScriptFiles, WithoutAScriptingComponentNoFileRuns)
{
    const std::string script = Script("hello.scpt", "answer 7");
    EXPECT_EQ(Run(script), "ERROR unable to run AppleScript file " + script);
    const std::string missing = (folder_ / "missing.scpt").string();
    EXPECT_EQ(Run(missing), "ERROR unable to run AppleScript file " + missing);
    EXPECT_EQ(Run("relative.scpt"), "ERROR unable to run AppleScript file relative.scpt");
    EXPECT_EQ(Run(""), "ERROR unable to run AppleScript file ");
}

TEST_F(AppleScriptFiles, TheStringArgumentsReachTheRunHandlerInOrder)
{
    TestScriptingComponent::Register();
    const std::string script = Script("echo.scpt", "answer 7");
    EXPECT_EQ(Run(script), "7");
    EXPECT_EQ(Run(script, Args{}), "7");
    int local = 0;
    // Of these nine arguments three are Strings, and the empty one counts: it still yields an
    // item, with no bytes after its type.
    EXPECT_EQ(Run(script, Args{Text("a"), Int(1), Text("b\xC3\xA9"), Real(2.5), Long(3), Bool(true),
                               Pointer(&local), Structure("xy", 2), Text("")}),
              "7");
    // Three runs leave two entries each, which puts the events at indexes 1, 3 and 5.
    ASSERT_EQ(language_.log.size(), 6u);
    EXPECT_EQ(language_.log[0], "default ascr");
    EXPECT_EQ(language_.log[1], "event oapp") << "no arguments: no direct object";
    EXPECT_EQ(language_.log[3], "event oapp") << "an empty array: no direct object";
    // The length is explicit because the text contains zero bytes, at which a plain literal would
    // end. It adds up as 11 for "event oapp ", 7 for the first item, a space, 9 for the second, a
    // space and 5 for the empty one: 34. The UTF-8 pair C3 A9 arrives as the single unit 00 E9.
    EXPECT_EQ(language_.log[5], std::string("event oapp utxt:\0a utxt:\0b\0\xE9 utxt:", 34))
        << "the texts in their order, UTF-16 big-endian; the other kinds are dropped";
}

TEST_F(AppleScriptFiles, TheAnswerIsTextAndAFailureItsErrorText)
{
    TestScriptingComponent::Register();
    EXPECT_EQ(Run(Script("number.scpt", "answer 42")), "42");
    EXPECT_EQ(Run(Script("nothing.scpt", "answer")), "") << "a script that answers nothing";
    // The error text joins the number and the message with a hyphen, so the first hyphen is the
    // minus sign and the second the separator.
    EXPECT_EQ(Run(Script("fails.scpt", "fails")), "Apple Event Error -2753-The variable x is not defined.");
    const std::string empty = Script("empty.scpt", "");
    EXPECT_EQ(Run(empty), "called") << "the component decides what an empty script is";
}

TEST_F(AppleScriptFiles, AFileTheLoaderWillNotReadGivesTheLoadError)
{
    TestScriptingComponent::Register();
    // The script is 12 bytes long (6 + 1 + 5), so a limit of 8 refuses it and a limit of 12 just
    // admits it. The limit is changed between runs, so the loader has to honour the current
    // setting each time.
    const std::string script = Script("big.scpt", "answer 12345");
    setenv("OMBRIX_MAX_SCRIPT_FILE_BYTES", "8", 1);
    EXPECT_EQ(Run(script), "ERROR unable to run AppleScript file " + script) << "larger than the limit";
    setenv("OMBRIX_MAX_SCRIPT_FILE_BYTES", "12", 1);
    EXPECT_EQ(Run(script), "12345") << "exactly the limit";
    setenv("OMBRIX_MAX_SCRIPT_FILE_BYTES", "nonsense", 1);
    EXPECT_EQ(Run(script), "12345") << "a setting that is no number leaves the default";
    EXPECT_EQ(Run(folder_.string()), "ERROR unable to run AppleScript file " + folder_.string()) << "a folder";
    EXPECT_EQ(Run("/dev/zero"), "ERROR unable to run AppleScript file /dev/zero") << "no regular file";
}

TEST_F(AppleScriptFiles, AnArgumentOfAKindNoScriptTakesIsReportedAndSkipped)
{
    TestScriptingComponent::Register();
    const std::string script = Script("echo.scpt", "answer ok");
    // The color is reported once and left out, while the String after it still reaches the
    // handler; the run itself succeeds.
    EXPECT_EQ(Run(script, Args{ColorToVariant(0xFF), Text("z")}), "ok");
    EXPECT_EQ(Reports(), std::vector<std::string>{"Data type not supported for param"});
    EXPECT_EQ(language_.log.back(), std::string("event oapp utxt:\0z", 18));
}

using ScriptEntryFn = stringStorage* (*)(RuntimeObject*, RuntimeArray*);

// A FolderItem of a shell path, made as compiled code gets one.
HeldObject FolderItemAt(const std::string& path)
{
    // Runs once per process. The lookup skips a definition that is already registered, as another
    // test in the same binary may have done.
    static const bool classes = [] {
        for (ObjectDefinition* definition : {ObjectClass(), FolderItemClass()})
            if (!LookupObjectDefinition(definition)) PluginLookupObjectDefinition(definition);
        return true;
    }();
    (void)classes;
    return HeldObject::Adopt(RuntimeGetFolderItem(Str(path), 1));
}

// Adopts the returned string, so its reference is released here, and copies the text by length.
std::string Take(stringStorage* text)
{
    const string s = string::Adopt(text);
    return std::string(s.CString(), size_t(s.Length()));
}

TEST_F(AppleScriptFiles, BothEntryPointsRunTheFileAFolderItemNames)
{
    TestScriptingComponent::Register();
    const std::string script = Script("entry.scpt", "answer 12");
    const HeldObject item = FolderItemAt(script);
    ASSERT_NE(item.get(), nullptr);
    // Both names are called through one signature and must behave alike, with an argument array
    // and with null, which stands for no arguments.
    for (const char* name : {"ExecuteAppleScriptWithReturn", "ExecuteAppleScript"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Take(Entry<ScriptEntryFn>(name)(item.get(), Args{Text("p")})), "12");
        EXPECT_EQ(language_.log.back(), std::string("event oapp utxt:\0p", 18));
        EXPECT_EQ(Take(Entry<ScriptEntryFn>(name)(item.get(), nullptr)), "12");
    }
    const std::string missing = (folder_ / "missing.scpt").string();
    const HeldObject nothing = FolderItemAt(missing);
    // A path with no file behind it still gives a FolderItem, so the failure appears as the load
    // error text; only a null item raises an exception.
    ASSERT_NE(nothing.get(), nullptr);
    EXPECT_EQ(Take(Entry<ScriptEntryFn>("ExecuteAppleScript")(nothing.get(), nullptr)),
              "ERROR unable to run AppleScript file " + missing);
    EXPECT_EQ(RaisedBy([] { Entry<ScriptEntryFn>("ExecuteAppleScript")(nullptr, nullptr); }), "NilObjectException");
}

} // namespace
