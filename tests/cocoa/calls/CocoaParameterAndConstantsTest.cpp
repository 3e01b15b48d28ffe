// The CocoaParameter entry points and the constants loaded frameworks
// export by name.
#include "CallsTestSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace calls_test;
namespace fs = std::filesystem;

using ParamFn = void (*)(CocoaParameter*, VariantObject*);
using ParamDestructorFn = void (*)(CocoaParameter*);
using ParamGetFn = VariantObject* (*)(CocoaParameter*);
using ConstantFn = VariantObject* (*)(stringStorage*, stringStorage*);

using CocoaParameters = CocoaCalls;
using FrameworkConstants = CocoaCalls;

// The test keeps its own reference on each integer throughout, so a count of 2 means test plus
// parameter, and 1 means the parameter has let go.
TEST_F(CocoaParameters, AParameterHoldsOneReferenceOnItsValue)
{
    RuntimeObject* first = Int(1);
    RuntimeObject* second = Int(2);
    CocoaParameter* param = reinterpret_cast<CocoaParameter*>(RuntimeNewObject(cocoaParameterClass_));
    Entry<ParamFn>("CocoaParameterConstructorWithValue")(param, first);
    EXPECT_EQ(first->refCount, 2);
    EXPECT_EQ(Entry<ParamGetFn>("CocoaParameterGetHandle")(param), first);
    EXPECT_EQ(first->refCount, 2) << "the getter adds no reference";

    Entry<ParamFn>("CocoaParameterSetHandle")(param, first);
    EXPECT_EQ(first->refCount, 2) << "the same value again keeps one reference";
    // Replacing the value moves the parameter's reference: the first integer falls from 2 to 1
    // while the second rises from 1 to 2.
    Entry<ParamFn>("CocoaParameterSetHandle")(param, second);
    EXPECT_EQ(first->refCount, 1);
    EXPECT_EQ(second->refCount, 2);

    Entry<ParamDestructorFn>("CocoaParameterDestructor")(param);
    EXPECT_EQ(second->refCount, 1);
    // The cleared field is what lets the destructor run again: a second release would take the
    // count from 1 to 0 while the test still holds the integer.
    EXPECT_EQ(param->value, nullptr);
    Entry<ParamDestructorFn>("CocoaParameterDestructor")(param);  // a second time gives back nothing

    // A destructed parameter can take a value again, which gives the finalizer something to
    // release. The parameter must not be touched after the unlock that follows.
    Entry<ParamFn>("CocoaParameterSetHandle")(param, second);
    RuntimeUnlockObject(&param->header);  // the finalizer gives the value back
    EXPECT_EQ(second->refCount, 1);
    RuntimeUnlockObject(first);
    RuntimeUnlockObject(second);

    EXPECT_EQ(RaisedBy([] { Entry<ParamGetFn>("CocoaParameterGetHandle")(nullptr); }), "NilObjectException");
    EXPECT_EQ(RaisedBy([] { Entry<ParamFn>("CocoaParameterSetHandle")(nullptr, nullptr); }), "NilObjectException");
}

TEST_F(FrameworkConstants, ThePlatformsConstantsAreFoundByName)
{
    const ConstantFn constant = Entry<ConstantFn>("CocoaObjectGetStringConstant");
    HeldObject key = HeldObject::Adopt(constant(Str("NSAppleScriptErrorNumber"), Str("")));
    EXPECT_EQ(TypeOf(key.get()), kVarTypePtr);
    EXPECT_EQ(NSStringText(key.get()), "NSAppleScriptErrorNumber");
    HeldObject again = HeldObject::Adopt(constant(Str("NSAppleScriptErrorNumber"), Str("Foundation")));
    // The pointers inside the two results are compared, not the results themselves, so each lookup
    // may wrap the constant anew.
    EXPECT_EQ(PtrOf(again.get()), PtrOf(key.get())) << "a constant is one object";
    HeldObject mode = HeldObject::Adopt(constant(Str("NSDefaultRunLoopMode"), Str("AppKit")));
    // Here the text differs from the symbol's name, which shows that the lookup reads the
    // constant's data and does not echo the name it was given.
    EXPECT_EQ(NSStringText(mode.get()), "kCFRunLoopDefaultMode");
    EXPECT_EQ(constant(Str("NoSuchConstant"), Str("")), nullptr);
    EXPECT_EQ(constant(Str(""), Str("")), nullptr);

    // The same name was found through AppKit above, so a framework that cannot be loaded ends the
    // lookup even for a known constant. The single report expected next also shows that the
    // unknown and empty names before it failed silently.
    EXPECT_EQ(constant(Str("NSDefaultRunLoopMode"), Str("NoSuchFramework")), nullptr);
    EXPECT_EQ(Reports(), std::vector<std::string>{"Unable to load framework"});
}

TEST_F(FrameworkConstants, AFrameworkOpenedByNameExportsItsData)
{
    // The framework lies in the user's Frameworks folder of a scratch home.
    char pattern[] = "/tmp/ombrix-frameworks-XXXXXX";
    // mkdtemp writes the final name over the X characters, so the pattern has to be a writable
    // array.
    const fs::path home = mkdtemp(pattern);
    const char* oldHome = std::getenv("HOME");
    // The text is copied because setenv may invalidate what getenv returned; afterwards the old
    // pointer serves only to tell whether HOME was set.
    const std::string savedHome = oldHome ? oldHome : "";
    setenv("HOME", home.c_str(), 1);
    const fs::path framework = home / ".local/lib/Frameworks/OXTestFramework.framework";
    fs::create_directories(framework);
    fs::copy_file(OMBRIX_TEST_SUPPORT_DIR "/libOXTestFramework.so", framework / "libOXTestFramework.so");

    const ConstantFn constant = Entry<ConstantFn>("CocoaObjectGetStringConstant");
    HeldObject found = HeldObject::Adopt(constant(Str("OXTestFrameworkConstant"), Str("OXTestFramework")));
    ASSERT_EQ(TypeOf(found.get()), kVarTypePtr);
    EXPECT_STREQ(static_cast<const char*>(PtrOf(found.get())), "the framework's constant");
    // Once loaded, the framework's data is found without naming it.
    HeldObject unnamed = HeldObject::Adopt(constant(Str("OXTestFrameworkConstant"), Str("")));
    EXPECT_STREQ(static_cast<const char*>(PtrOf(unnamed.get())), "the framework's constant");

    if (oldHome)
        setenv("HOME", savedHome.c_str(), 1);
    else
        unsetenv("HOME");
    fs::remove_all(home);
}

} // namespace
