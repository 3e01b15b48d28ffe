// A scripting component for tests (this platform has none of its own):
// scripts are texts, loaded from 'scpt' data.
//   - "result X" run by its run handler answers X; any other text run so fails.
//   - An event sent to a script is logged ("event <ID>" and the direct
//     object's items as "<type>:<bytes>"); then "answer X" answers X,
//     "answer" answers nothing, "fails" fails with a script error
//     (-2753, "The variable x is not defined."), and anything else
//     answers "called".
// Values display as UTF-16 big-endian text. Register it for the length of
// a test with a ScriptLanguage in place.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/appleevents/AEDescriptors.h"
#include "platform/carbon/Components.h"
#include "platform/osa/OSA.h"

namespace test_support {

namespace ae = platform::appleevents;
namespace osa = platform::osa;

// What the component's methods read and write. It lives outside the component, so a test can look
// at the values and the log directly.
struct ScriptLanguage {
    std::map<osa::OSAID, std::string> values;  // scripts and results
    // Load, Execute and ExecuteEvent all draw ids from this one counter, so a result never gets
    // the id of a script: a script loaded first is 100 and its first result 101.
    osa::OSAID next = 100;
    std::vector<std::string> log;
};

// Answers a reference to the pointer, so a test can both set and clear it. The component follows
// the pointer unchecked, so it must be set before a script is loaded, run, displayed or disposed
// of.
inline ScriptLanguage*& CurrentScriptLanguage()
{
    static ScriptLanguage* language = nullptr;
    return language;
}

constexpr int32_t kTestScriptErrorNumber = -2753;
inline constexpr const char* kTestScriptErrorMessage = "The variable x is not defined.";

class TestScriptingComponent final : public osa::ScriptingComponent {
public:
    osa::OSAError Load(const ae::AEDesc& scriptData, long, osa::OSAID* scriptID) override
    {
        // Refused before an id is taken, so a wrong storage type leaves both the counter and the
        // map as they were.
        if (scriptData.descriptorType != ae::typeScript) return osa::errOSABadStorageType;
        *scriptID = Language().next++;
        Language().values[*scriptID] = TextOf(scriptData);
        return 0;
    }
    osa::OSAError Execute(osa::OSAID scriptID, osa::OSAID, long, osa::OSAID* resultID) override
    {
        auto script = Language().values.find(scriptID);
        if (script == Language().values.end()) return osa::errOSAInvalidID;
        // rfind from position 0 matches only at the start of the text. "result 42" passes, and
        // cutting the 7 characters of "result " leaves "42" as the value.
        if (script->second.rfind("result ", 0) != 0) return osa::errOSAScriptError;
        *resultID = Language().next++;
        Language().values[*resultID] = script->second.substr(7);
        return 0;
    }
    osa::OSAError ExecuteEvent(const ae::AppleEvent& event, osa::OSAID contextID, long, osa::OSAID* resultID) override
    {
        auto script = Language().values.find(contextID);
        if (script == Language().values.end()) return osa::errOSAInvalidID;
        const std::string text = script->second;
        // Starts as zeros because the status of the next call is ignored: without an event ID the
        // entry would hold four NUL characters.
        uint8_t code[4] = {};
        ae::AEGetAttributePtr(&event, ae::keyEventIDAttr, ae::typeType, nullptr, code, 4, nullptr);
        std::string entry = "event " + std::string(reinterpret_cast<const char*>(code), 4);
        ae::AEDesc list;
        // Initialized first because the list is disposed of below whether or not the event has a
        // direct object.
        ae::AEInitializeDesc(&list);
        if (ae::AEGetParamDesc(&event, ae::keyDirectObject, ae::typeAEList, &list) == ae::noErr) {
            long count = 0;
            ae::AECountItems(&list, &count);
            // Apple event lists count from 1, so the loop includes count itself.
            for (long i = 1; i <= count; ++i) {
                ae::AEDesc item;
                ae::AEInitializeDesc(&item);
                ae::AEGetNthDesc(&list, i, ae::typeWildCard, nullptr, &item);
                entry += " " + CodeText(item.descriptorType) + ":" + TextOf(item);
                ae::AEDisposeDesc(&item);
            }
        }
        ae::AEDisposeDesc(&list);
        // Logged before the text decides the outcome, so an event that fails or answers nothing is
        // in the log as well.
        Language().log.push_back(entry);
        if (text == "fails") {
            // Nothing sets this back, so ScriptError goes on answering for as long as this
            // component lives.
            failed_ = true;
            return osa::errOSAScriptError;
        }
        std::string answer = "called";
        if (text.rfind("answer", 0) == 0) {
            // "answer" has 6 characters and "answer " has 7: both succeed without touching
            // *resultID. "answer 5" has 8 and answers "5".
            if (text.size() <= 7) return 0;  // no result
            answer = text.substr(7);
        }
        *resultID = Language().next++;
        Language().values[*resultID] = answer;
        return 0;
    }
    osa::OSAError Display(osa::OSAID valueID, ae::DescType desiredType, long modeFlags, ae::AEDesc* text) override
    {
        auto value = Language().values.find(valueID);
        if (value == Language().values.end()) return osa::errOSAInvalidID;
        // These two check the caller: a wrong request fails the test, yet the text is still
        // answered.
        EXPECT_EQ(desiredType, ae::typeUnicodeText);
        EXPECT_EQ(modeFlags, osa::kOSAModeDisplayForHumans);
        const std::vector<uint8_t> utf16 = UTF16(value->second);
        return ae::AECreateDesc(ae::typeUnicodeText, utf16.data(), ae::Size(utf16.size()), text);
    }
    osa::OSAError Dispose(osa::OSAID id) override
    {
        // Erasing an unknown id does nothing, so disposing twice also succeeds.
        Language().values.erase(id);
        return 0;
    }
    osa::OSAError SetDefaultScriptingComponent(osa::OSType subtype) override
    {
        Language().log.push_back("default " + CodeText(subtype));
        return 0;
    }
    osa::OSAError ScriptError(osa::OSType selector, ae::DescType, ae::AEDesc* result) override
    {
        // Error details exist only after an event has failed on this same component.
        if (!failed_) return osa::errOSABadSelector;
        if (selector == osa::kOSAErrorNumber) {
            // The shifts write the number big-endian on any host: -2753 is 0xFFFFF53F, so the
            // bytes are FF FF F5 3F.
            const auto n = uint32_t(kTestScriptErrorNumber);
            const uint8_t bytes[4] = {uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)};
            return ae::AECreateDesc(ae::typeSInt32, bytes, 4, result);
        }
        if (selector == osa::kOSAErrorMessage) {
            const std::vector<uint8_t> utf16 = UTF16(kTestScriptErrorMessage);
            return ae::AECreateDesc(ae::typeUnicodeText, utf16.data(), ae::Size(utf16.size()), result);
        }
        return osa::errOSABadSelector;
    }

    static void Register()
    {
        // Registers a factory rather than an instance. Each component it makes has its own
        // failed_, while scripts, results and log are shared through ScriptLanguage.
        platform::carbon::RegisterComponent(osa::kOSAComponentType, osa::kOSAGenericScriptingComponentSubtype,
                                            [] { return std::make_unique<TestScriptingComponent>(); });
    }
    static void Unregister()
    {
        platform::carbon::UnregisterComponent(osa::kOSAComponentType, osa::kOSAGenericScriptingComponentSubtype);
    }

private:
    static ScriptLanguage& Language() { return *CurrentScriptLanguage(); }
    static std::string TextOf(const ae::AEDesc& desc)
    {
        std::string bytes(size_t(ae::AEGetDescDataSize(&desc)), '\0');
        ae::AEGetDescData(&desc, bytes.data(), ae::Size(bytes.size()));
        return bytes;
    }
    static std::string CodeText(uint32_t code)
    {
        // Highest byte first, so the code reads as it is written: 0x61657674 gives "aevt".
        return std::string{char(code >> 24), char(code >> 16), char(code >> 8), char(code)};
    }
    // ASCII text as UTF-16 big-endian.
    static std::vector<uint8_t> UTF16(const std::string& text)
    {
        std::vector<uint8_t> utf16;
        // A zero byte goes before each character, so "hi" becomes 00 68 00 69. This holds for
        // ASCII only, and no byte order mark is added.
        for (char c : text) utf16.insert(utf16.end(), {0, uint8_t(c)});
        return utf16;
    }

    bool failed_ = false;
};

} // namespace test_support
