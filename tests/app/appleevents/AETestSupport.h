// What the Apple-event tests share: the run-time classes of the Apple-event
// classes (made as for plug-in classes), descriptors that dispose of
// themselves, handlers installed for one test, and small converters.
#pragma once

#include <gtest/gtest.h>

#include <ombrix/objects.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/appleevents/AEValues.h"
#include "platform/appleevents/AEDispatch.h"
#include "text/String.h"

namespace aetest {

// The run-time classes of Object and the six Apple-event classes, made (as
// for plug-in classes) where the application has none, and destroyed again
// when the object goes, newest first.
class AppleEventRuntimeClasses {
public:
    AppleEventRuntimeClasses();
    ~AppleEventRuntimeClasses();
    AppleEventRuntimeClasses(const AppleEventRuntimeClasses&) = delete;
    AppleEventRuntimeClasses& operator=(const AppleEventRuntimeClasses&) = delete;

private:
    std::vector<RuntimeClass*> mMade;
};

// A descriptor disposed of at the end of the scope.
struct Desc {
    ae::AEDesc desc{ae::typeNull, nullptr};
    Desc() = default;
    Desc(Desc&& other) noexcept : desc(other.desc) { ae::AEInitializeDesc(&other.desc); }
    Desc(const Desc&) = delete;
    Desc& operator=(const Desc&) = delete;
    ~Desc() { ae::AEDisposeDesc(&desc); }
};

constexpr uint32_t Code(const char (&text)[5]) { return ae::FourCharCode(text); }
uint32_t CodeOf(const std::string& text);
std::string CodeText(uint32_t code);

// Big-endian bytes of a value, and a descriptor's data.
std::vector<uint8_t> BE32(uint32_t value);
std::vector<uint8_t> BE16(uint16_t value);
std::vector<uint8_t> DataOf(const ae::AEDesc& desc);
std::vector<uint8_t> Bytes(const std::string& text);

// A parameter's type and data as stored, without coercion; type 0 when missing.
struct Stored {
    ae::DescType type = 0;
    std::vector<uint8_t> data;
};
Stored StoredParam(const ae::AEDesc& record, ae::AEKeyword keyword);

// The text of a string storage the caller owns (it is released).
std::string Take(stringStorage* storage);
// The bytes of a string.
std::string BytesOf(const string& s);

// An AEM handler for one class and ID while the object lives.
using Handler = std::function<ae::OSErr(const ae::AppleEvent& event, ae::AppleEvent& reply)>;
class InstalledHandler {
public:
    InstalledHandler(uint32_t eventClass, uint32_t eventID, Handler handler);
    ~InstalledHandler();

private:
    uint32_t mClass, mID;
};

// Removes the library's own handlers (a test of the start-up may have installed them).
void RemoveLibraryHandlers();

} // namespace aetest
