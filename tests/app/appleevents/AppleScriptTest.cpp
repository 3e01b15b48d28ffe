// Compiled scripts: the runner over a scripting component, and the hidden
// global functions. This platform has no scripting component; the tests
// register one of their own for the runs that need one.
#include "AETestSupport.h"
#include "app/AppTestSupport.h"
#include "app/LanguageClasses.h"

#include <ombrix/appleevents.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

#include "app/appleevents/RunOSA.h"
#include "common/TestScriptingComponent.h"
#include "platform/appleevents/AEDescriptors.h"
#include "platform/carbon/Files.h"
#include "platform/carbon/Gestalt.h"
#include "platform/carbon/ResourceManager.h"
#include "text/TextEncoding.h"

namespace {

using namespace aetest;
namespace osa = platform::osa;
namespace carbon = platform::carbon;

using test_support::ScriptLanguage;
using test_support::TestScriptingComponent;

class AppleScripts : public testing::Test {
protected:
    void SetUp() override
    {
        RunOSA::CloseComponentForTesting();
        test_support::CurrentScriptLanguage() = &language_;
        char name[] = "/tmp/ombrix-scripts-XXXXXX";
        const int fd = mkstemp(name);
        ASSERT_GE(fd, 0);
        close(fd);
        path_ = name;
        const std::vector<carbon::ResourceSpec> resources = {{Code("scpt"), 128, "result 3"},
                                                             {Code("scpt"), 129, "result params"},
                                                             {Code("scpt"), 130, "fails"}};
        const std::vector<uint8_t> bytes = carbon::BuildResourceFile(resources);
        FILE* file = std::fopen(name, "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        saved_ = carbon::CurResFile();
        file_ = carbon::FSOpenResourceFile(path_);
        carbon::UseResFile(saved_);
        ASSERT_NE(file_, 0);
    }
    void TearDown() override
    {
        carbon::CloseResFile(file_);
        carbon::UseResFile(saved_);
        std::remove(path_.c_str());
        RunOSA::CloseComponentForTesting();
        TestScriptingComponent::Unregister();
        EXPECT_EQ(RunOSA::Users(), 0);
        test_support::CurrentScriptLanguage() = nullptr;
    }

    static void RegisterLanguage() { TestScriptingComponent::Register(); }
    static bool ScriptingSupport()
    {
        int32_t response = 0;
        carbon::Gestalt(Code("evnt"), &response);
        return response & 2;
    }

    ScriptLanguage language_;
    std::string path_;
    carbon::ResFileRefNum file_ = 0, saved_ = 0;
};

TEST_F(AppleScripts, WithoutAScriptingComponentEveryRunIsQuietlyUndone)
{
    EXPECT_FALSE(ScriptingSupport());
    RunOSA runner;
    EXPECT_EQ(runner.initOSA(128), -1762);
    EXPECT_EQ(runner.runScript(), -1751);
    EXPECT_EQ(runner.startRunParamScript(), -1751);
    EXPECT_EQ(runner.addIntegerParam(1), -1751);
    EXPECT_EQ(BytesOf(runner.returnResult()), "");

    RuntimeScriptExecute(128);
    EXPECT_EQ(Take(RuntimeScriptFunction(128)), "");
    const int32_t cookie = RuntimeStartParamScript(128);
    EXPECT_NE(cookie, 0);
    RuntimeAddIntegerScriptParam(cookie, 5);
    RuntimeAddStringScriptParam(cookie, string("abc").Storage());
    EXPECT_EQ(Take(RuntimeCompleteParamScriptFunction(cookie)), "");
}

TEST_F(AppleScripts, AScriptsResultIsItsDisplayText)
{
    RegisterLanguage();
    EXPECT_TRUE(ScriptingSupport());
    const string result = string::Adopt(RuntimeScriptFunction(128));
    EXPECT_EQ(BytesOf(result.GetUTF8String()), "3");
    EXPECT_EQ(result.Encoding(), kEncodingUTF16BE);
    EXPECT_EQ(language_.log, std::vector<std::string>{"default ascr"}) << "the component is opened once";
    EXPECT_EQ(Take(RuntimeScriptFunction(130)), "") << "a script error leaves no result";
    EXPECT_EQ(Take(RuntimeScriptFunction(999)), "") << "no such resource";
    EXPECT_EQ(Take(RuntimeScriptFunction(70000)), "") << "no such resource ID";
    RuntimeScriptExecute(128);
    EXPECT_TRUE(language_.values.empty()) << "every script and result was disposed of";
}

TEST_F(AppleScripts, ParametersGoAsAListToTheRunHandler)
{
    RegisterLanguage();
    const int32_t cookie = RuntimeStartParamScript(129);
    RuntimeAddIntegerScriptParam(cookie, 5);
    RuntimeAddStringScriptParam(cookie, string("abc").Storage());  // ASCII: not the system encoding
    const string roman = string::FromBytes("r\x8E", 2, GetSystemEncoding());
    RuntimeAddStringScriptParam(cookie, roman.Storage());
    EXPECT_EQ(BytesOf(string::Adopt(RuntimeCompleteParamScriptFunction(cookie)).GetUTF8String()), "called");
    ASSERT_EQ(language_.log.size(), 2u);
    EXPECT_EQ(language_.log[1], std::string("event oapp long:") + std::string("\0\0\0\5", 4) + " utxt:" +
                                    std::string("\0a\0b\0c", 6) + " TEXT:r\x8E");
    EXPECT_TRUE(language_.values.empty());

    // A call without parameters has no direct object; Execute gives no result.
    const int32_t plain = RuntimeStartParamScript(129);
    RuntimeCompleteParamScriptExecute(plain);
    EXPECT_EQ(language_.log.back(), "event oapp");
    EXPECT_TRUE(language_.values.empty());
}

TEST_F(AppleScripts, EventsCarryTheirTextAsTheDirectObject)
{
    RegisterLanguage();
    RunOSA runner;
    ASSERT_EQ(runner.initOSA(128), 0);
    ASSERT_EQ(runner.runScript(Code("ascr"), Code("psbr"), string("hello")), 0);
    EXPECT_EQ(BytesOf(runner.returnResult().GetUTF8String()), "called");
    EXPECT_EQ(BytesOf(runner.returnResult()), "") << "the result was used up";
    ASSERT_EQ(runner.runScript(Code("aevt"), Code("quit")), 0);
    EXPECT_EQ(language_.log.back(), "event quit");
}

TEST_F(AppleScripts, AScriptFileIsItsFirstScriptResourceOrItsWholeData)
{
    RegisterLanguage();
    FSSpec spec{};
    carbon::FSSpec platformSpec{};
    ASSERT_EQ(carbon::FSSpecFromPath(path_, platformSpec), 0);
    std::memcpy(&spec, &platformSpec, sizeof spec);
    RunOSA fromResources;
    ASSERT_EQ(fromResources.initOSA(spec), 0);
    ASSERT_EQ(fromResources.runScript(), 0);
    EXPECT_EQ(BytesOf(fromResources.returnResult().GetUTF8String()), "3");

    FILE* file = std::fopen(path_.c_str(), "wb");
    std::fputs("result plain", file);
    std::fclose(file);
    RunOSA fromData;
    ASSERT_EQ(fromData.initOSA(spec), 0);
    ASSERT_EQ(fromData.runScript(), 0);
    EXPECT_EQ(BytesOf(fromData.returnResult().GetUTF8String()), "plain");

    file = std::fopen(path_.c_str(), "wb");
    std::fclose(file);
    RunOSA empty;
    EXPECT_EQ(empty.initOSA(spec), -192);
}

TEST_F(AppleScripts, AnUnknownCookieRaisesNilObjectException)
{
    apptest::Compiled();
    EXPECT_EQ(app_test::RaisedBy([] { RuntimeAddIntegerScriptParam(0, 1); }), "NilObjectException");
    EXPECT_EQ(app_test::RaisedBy([] { RuntimeCompleteParamScriptExecute(12345); }), "NilObjectException");
    const int32_t cookie = RuntimeStartParamScript(128);
    RuntimeCompleteParamScriptExecute(cookie);
    EXPECT_EQ(app_test::RaisedBy([&] { RuntimeCompleteParamScriptFunction(cookie); }), "NilObjectException")
        << "a completed call is gone";
}

} // namespace
