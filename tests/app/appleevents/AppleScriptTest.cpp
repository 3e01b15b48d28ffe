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
#include "platform/appleevents/AEDescriptors.h"
#include "platform/carbon/Files.h"
#include "platform/carbon/Gestalt.h"
#include "platform/carbon/ResourceManager.h"
#include "text/TextEncoding.h"

namespace {

using namespace aetest;
namespace osa = platform::osa;
namespace carbon = platform::carbon;

// A scripting component whose scripts are texts: "result X" runs to the value X.
struct FakeLanguage {
    std::map<osa::OSAID, std::string> values;  // scripts and results
    osa::OSAID next = 100;
    std::vector<std::string> log;
};
FakeLanguage* sLanguage = nullptr;

class FakeScripting final : public osa::ScriptingComponent {
public:
    osa::OSAError Load(const ae::AEDesc& scriptData, long, osa::OSAID* scriptID) override
    {
        const std::vector<uint8_t> bytes = DataOf(scriptData);
        if (scriptData.descriptorType != Code("scpt")) return osa::errOSABadStorageType;
        *scriptID = sLanguage->next++;
        sLanguage->values[*scriptID] = std::string(bytes.begin(), bytes.end());
        return 0;
    }
    osa::OSAError Execute(osa::OSAID scriptID, osa::OSAID, long, osa::OSAID* resultID) override
    {
        auto script = sLanguage->values.find(scriptID);
        if (script == sLanguage->values.end()) return osa::errOSAInvalidID;
        if (script->second.rfind("result ", 0) != 0) return osa::errOSAScriptError;
        *resultID = sLanguage->next++;
        sLanguage->values[*resultID] = script->second.substr(7);
        return 0;
    }
    osa::OSAError ExecuteEvent(const ae::AppleEvent& event, osa::OSAID contextID, long, osa::OSAID* resultID) override
    {
        if (!sLanguage->values.count(contextID)) return osa::errOSAInvalidID;
        uint8_t code[4];
        ae::AEGetAttributePtr(&event, Code("evid"), Code("type"), nullptr, code, 4, nullptr);
        std::string entry = "event " + CodeText(AELoad32(code));
        Desc list;
        if (ae::AEGetParamDesc(&event, Code("----"), Code("list"), &list.desc) == ae::noErr) {
            long count = 0;
            ae::AECountItems(&list.desc, &count);
            for (long i = 1; i <= count; ++i) {
                Desc item;
                ae::AEGetNthDesc(&list.desc, i, Code("****"), nullptr, &item.desc);
                const std::vector<uint8_t> data = DataOf(item.desc);
                entry += " " + CodeText(item.desc.descriptorType) + ":" + std::string(data.begin(), data.end());
            }
        }
        sLanguage->log.push_back(entry);
        *resultID = sLanguage->next++;
        sLanguage->values[*resultID] = "called";
        return 0;
    }
    osa::OSAError Display(osa::OSAID valueID, ae::DescType desiredType, long modeFlags, ae::AEDesc* text) override
    {
        auto value = sLanguage->values.find(valueID);
        if (value == sLanguage->values.end()) return osa::errOSAInvalidID;
        EXPECT_EQ(desiredType, Code("utxt"));
        EXPECT_EQ(modeFlags, osa::kOSAModeDisplayForHumans);
        std::vector<uint8_t> utf16;
        for (char c : value->second) utf16.insert(utf16.end(), {0, uint8_t(c)});
        return ae::AECreateDesc(Code("utxt"), utf16.data(), ae::Size(utf16.size()), text);
    }
    osa::OSAError Dispose(osa::OSAID id) override
    {
        sLanguage->values.erase(id);
        return 0;
    }
    osa::OSAError SetDefaultScriptingComponent(osa::OSType subtype) override
    {
        sLanguage->log.push_back("default " + CodeText(subtype));
        return 0;
    }
};

class AppleScripts : public testing::Test {
protected:
    void SetUp() override
    {
        RunOSA::CloseComponentForTesting();
        sLanguage = &language_;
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
        carbon::UnregisterComponent(osa::kOSAComponentType, osa::kOSAGenericScriptingComponentSubtype);
        EXPECT_EQ(RunOSA::Users(), 0);
        sLanguage = nullptr;
    }

    static void RegisterLanguage()
    {
        carbon::RegisterComponent(osa::kOSAComponentType, osa::kOSAGenericScriptingComponentSubtype,
                                  [] { return std::make_unique<FakeScripting>(); });
    }
    static bool ScriptingSupport()
    {
        int32_t response = 0;
        carbon::Gestalt(Code("evnt"), &response);
        return response & 2;
    }

    FakeLanguage language_;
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
