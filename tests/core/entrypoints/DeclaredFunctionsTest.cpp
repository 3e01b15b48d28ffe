// Functions declared in external libraries: found in a shared library by
// path or name, in framework directories, remembered per library and name,
// and the exception compiled code raises when one cannot be bound.
#include <gtest/gtest.h>

#include <ombrix/globals.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/ObjectTestSupport.h"
#include "core/entrypoints/DeclaredFunctions.h"
#include "text/String.h"

using namespace testsupport;
namespace fs = std::filesystem;

namespace {

std::string TestLibrary() { return OMBRIX_TEST_SUPPORT_DIR "/libombrix_declared_test.so"; }

// A string storage for the duration of a test.
struct Text {
    explicit Text(const std::string& s)
        : storage(string::FromBytes(s.data(), s.size(), kEncodingUTF8).ExtractStringStorage())
    {
    }
    ~Text() { RuntimeUnlockString(storage); }
    operator stringStorage*() const { return storage; }
    stringStorage* storage;
};

using IntFunction = int32_t (*)();
using AddFunction = int32_t (*)(int32_t, int32_t);

void* Load(const std::string& function, const std::string& library)
{
    return LoadFunctionPointerFromLibrary(Text(function), Text(library));
}

// A scratch folder that becomes the home directory while the test runs.
class ScratchHome {
public:
    ScratchHome()
    {
        char pattern[] = "/tmp/ombrix-declared-XXXXXX";
        root_ = mkdtemp(pattern);
        const char* home = std::getenv("HOME");
        if (home) savedHome_ = home;
        hadHome_ = home != nullptr;
        setenv("HOME", root_.c_str(), 1);
    }
    ~ScratchHome()
    {
        if (hadHome_)
            setenv("HOME", savedHome_.c_str(), 1);
        else
            unsetenv("HOME");
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    const fs::path& Root() const { return root_; }

    // A framework directory holding a copy of the test library as its code.
    fs::path MakeFramework(const fs::path& folder, const std::string& name, const std::string& stem)
    {
        const fs::path directory = folder / name;
        fs::create_directories(directory);
        fs::copy_file(TestLibrary(), directory / stem);
        return directory;
    }

private:
    fs::path root_;
    std::string savedHome_;
    bool hadHome_ = false;
};

class DeclaredFunctions : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallExceptionClasses();
        ASSERT_TRUE(fs::exists(TestLibrary())) << TestLibrary();
    }
};

TEST_F(DeclaredFunctions, AFunctionOfASharedLibraryIsFoundByPathAndRemembered)
{
    auto add = reinterpret_cast<AddFunction>(Load("DeclaredTestAdd", TestLibrary()));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add(2, 3), 5);
    EXPECT_EQ(Load("DeclaredTestAdd", TestLibrary()), reinterpret_cast<void*>(add));
    EXPECT_TRUE(IsFunctionAvailable(nullptr, Text("DeclaredTestAdd"), Text(TestLibrary())));
    EXPECT_FALSE(IsFunctionAvailable(nullptr, Text("NoSuchDeclaredFunction"), Text(TestLibrary())));
}

// A zero byte would cut the C form of a name short and find another
// function or library: such names find nothing.
TEST_F(DeclaredFunctions, NamesWithAZeroByteFindNothing)
{
    using namespace std::string_literals;
    EXPECT_EQ(Load("DeclaredTestAdd\0Tail"s, TestLibrary()), nullptr);
    EXPECT_EQ(Load("DeclaredTestAdd", TestLibrary() + "\0.other"s), nullptr);
    EXPECT_NE(Load("DeclaredTestAdd", TestLibrary()), nullptr);
}

TEST_F(DeclaredFunctions, ALeadingUnderscoreIsDroppedOnASecondTry)
{
    auto plain = reinterpret_cast<IntFunction>(Load("_DeclaredTestPlain", TestLibrary()));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain(), 42);
    EXPECT_EQ(reinterpret_cast<void*>(plain), Load("DeclaredTestPlain", TestLibrary()));
}

TEST_F(DeclaredFunctions, NamesAreRememberedByTheirExactTextPerLibrary)
{
    // Names that differ in letter case name different functions.
    auto upper = reinterpret_cast<IntFunction>(Load("DeclaredTestCase", TestLibrary()));
    auto lower = reinterpret_cast<IntFunction>(Load("declaredtestcase", TestLibrary()));
    ASSERT_NE(upper, nullptr);
    ASSERT_NE(lower, nullptr);
    EXPECT_EQ(upper(), 1);
    EXPECT_EQ(lower(), 2);

    // A name not found in one library is still looked up in another.
    EXPECT_EQ(Load("DeclaredTestAdd", "libm.so.6"), nullptr);
    EXPECT_NE(Load("DeclaredTestAdd", TestLibrary()), nullptr);

    // Another string object of the same text finds what the first found.
    Text name("DeclaredTestPlain");
    Text library(TestLibrary());
    EXPECT_EQ(LoadFunctionPointerFromLibrary(name, library), Load("DeclaredTestPlain", TestLibrary()));
}

TEST_F(DeclaredFunctions, ALibraryThatFailedToLoadIsNotTriedAgain)
{
    ScratchHome home;
    const fs::path path = home.Root() / "libappearslater.so";
    EXPECT_EQ(Load("DeclaredTestAdd", path), nullptr);
    fs::copy_file(TestLibrary(), path);
    EXPECT_EQ(Load("DeclaredTestAdd", path), nullptr);
    EXPECT_EQ(Load("DeclaredTestPlain", path), nullptr);
    // An empty library name finds nothing, not the program itself.
    EXPECT_EQ(Load("DeclaredTestAdd", ""), nullptr);
    EXPECT_EQ(Load("main", ""), nullptr);
}

TEST_F(DeclaredFunctions, AFrameworkIsFoundByItsShortNameInTheUsersFrameworks)
{
    ScratchHome home;
    home.MakeFramework(home.Root() / ".local/lib/Frameworks", "DeclaredKit.framework", "DeclaredKit");
    auto add = reinterpret_cast<AddFunction>(Load("DeclaredTestAdd", "DeclaredKit"));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add(20, 22), 42);
    // A framework's functions are looked up by the name as given only.
    EXPECT_EQ(Load("_DeclaredTestPlain", "DeclaredKit"), nullptr);
    EXPECT_NE(Load("DeclaredTestPlain", "DeclaredKit"), nullptr);
}

TEST_F(DeclaredFunctions, AFrameworkIsFoundByItsPath)
{
    ScratchHome home;
    const fs::path framework = home.MakeFramework(home.Root() / "elsewhere", "PathKit.framework", "PathKit");
    EXPECT_NE(Load("DeclaredTestAdd", framework), nullptr);
    // A path names the framework itself; nothing is searched beyond it.
    home.MakeFramework(home.Root() / ".local/lib/Frameworks", "Missing.framework", "Missing");
    EXPECT_EQ(Load("DeclaredTestAdd", (home.Root() / "nowhere/Missing.framework").string()), nullptr);
}

TEST_F(DeclaredFunctions, AFunctionThatCannotBeBoundRaisesFunctionNotFoundException)
{
    // What compiled code does when a declared function is not found.
    std::string className;
    std::string message;
    int32_t number = -1;
    OMBRIX_TRY
    {
        Text function("NoSuchDeclaredFunction");
        Text library(TestLibrary());
        if (!LoadFunctionPointerFromLibrary(function, library)) RuntimeRaiseFunctionNotFoundException(function, library);
    }
    OMBRIX_CATCH(e)
    {
        className = ClassName(e.get());
        message = StringToCString(e.fields()->Message);
        number = e.fields()->ErrorNumber;
    }
    EXPECT_EQ(className, "FunctionNotFoundException");
    EXPECT_EQ(message, "Could not load NoSuchDeclaredFunction from " + TestLibrary());
    EXPECT_EQ(number, 0);
}

} // namespace
