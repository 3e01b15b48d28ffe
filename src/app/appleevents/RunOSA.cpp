#include "app/appleevents/RunOSA.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <new>
#include <span>
#include <vector>

#include "platform/appleevents/AEDescriptors.h"
#include "platform/carbon/Gestalt.h"
#include "platform/carbon/Processes.h"
#include "platform/carbon/ResourceManager.h"

namespace carbon = platform::carbon;
namespace osa = platform::osa;

namespace {

constexpr ae::OSErr kResNotFound = -192;
constexpr ae::OSErr kNoScriptingComponent = -1762;
constexpr ae::OSErr kFileError = -36;
constexpr int32_t kScriptingSupportBit = 1 << 1;

carbon::ComponentInstance sScriptComponent = nullptr;
int32_t sScriptCompUsers = 0;

// Opens the generic scripting component with AppleScript as its default.
ae::OSErr OpenScriptComponent()
{
    if (sScriptComponent) return ae::noErr;
    int32_t response = 0;
    if (carbon::Gestalt(carbon::FourCharCode("evnt"), &response) != 0 || !(response & kScriptingSupportBit))
        return kNoScriptingComponent;
    sScriptComponent = carbon::OpenDefaultComponent(osa::kOSAComponentType, osa::kOSAGenericScriptingComponentSubtype);
    if (!sScriptComponent) return kNoScriptingComponent;
    return ae::OSErr(osa::OSASetDefaultScriptingComponent(sScriptComponent, osa::kAppleScriptSubtype));
}

// A new event of the class and ID to the running process.
ae::OSErr MakeEvent(ae::AEEventClass eventClass, ae::AEEventID eventID, ae::AppleEvent* event)
{
    uint8_t psn[8];
    AEStore32(psn, 0);
    AEStore32(psn + 4, carbon::kCurrentProcess);
    ae::AEDesc address{ae::typeNull, nullptr};
    ae::OSErr err = ae::AECreateDesc(ae::typeProcessSerialNumber, psn, sizeof psn, &address);
    if (!err)
        err = ae::AECreateAppleEvent(eventClass, eventID, &address, ae::kAutoGenerateReturnID, ae::kAnyTransactionID,
                                     event);
    ae::AEDisposeDesc(&address);
    return err;
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, ae::OSErr& err)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        err = carbon::fnfErr;
        return false;
    }
    uint8_t buffer[8192];
    bool ok = true;
    try {
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.insert(bytes.end(), buffer, buffer + n);
        if (std::ferror(file)) {
            err = kFileError;
            ok = false;
        }
    } catch (const std::bad_alloc&) {
        err = ae::memFullErr;
        ok = false;
    }
    std::fclose(file);
    return ok;
}

} // namespace

RunOSA::RunOSA() { ++sScriptCompUsers; }

RunOSA::~RunOSA()
{
    --sScriptCompUsers;
    // Each runner gives back what it holds, whether or not others still run.
    if (sScriptComponent) {
        if (mScriptID) osa::OSADispose(sScriptComponent, mScriptID);
        if (mResultID) osa::OSADispose(sScriptComponent, mResultID);
    }
    ae::AEDisposeDesc(&mScriptData);
    DisposeCall();
}

int32_t RunOSA::Users() { return sScriptCompUsers; }

void RunOSA::CloseComponentForTesting()
{
    carbon::CloseComponent(sScriptComponent);
    sScriptComponent = nullptr;
}

ae::OSErr RunOSA::initOSA(int32_t resourceID)
{
    std::vector<uint8_t> script;
    if (resourceID < INT16_MIN || resourceID > INT16_MAX) return kResNotFound;
    if (!carbon::GetResource(ae::typeScript, carbon::ResID(resourceID), script)) return kResNotFound;
    return myInitOSA(std::move(script));
}

ae::OSErr RunOSA::initOSA(const FSSpec& spec)
{
    carbon::FSSpec platformSpec{};
    platformSpec.vRefNum = spec.vRefNum;
    platformSpec.parID = spec.parID;
    std::memcpy(platformSpec.name, spec.name, sizeof platformSpec.name);
    const std::string path = carbon::PathFromFSSpec(platformSpec);
    if (path.empty()) return carbon::fnfErr;

    std::vector<uint8_t> bytes;
    ae::OSErr err = ae::noErr;
    if (!ReadWholeFile(path, bytes, err)) return err;
    // A resource file of this platform's format gives its first script;
    // any other file is the script itself.
    if (std::optional<carbon::ResourceFileImage> image = carbon::ResourceFileImage::Parse(bytes)) {
        if (std::optional<std::span<const uint8_t>> script = image->FindFirstOfType(ae::typeScript))
            return myInitOSA(std::vector<uint8_t>(script->begin(), script->end()));
    }
    if (bytes.empty()) return kResNotFound;
    return myInitOSA(std::move(bytes));
}

ae::OSErr RunOSA::myInitOSA(std::vector<uint8_t> script)
{
    if (ae::OSErr err = OpenScriptComponent()) return err;
    ae::AEDisposeDesc(&mScriptData);
    if (ae::OSErr err = ae::AECreateDesc(ae::typeScript, script.data(), ae::Size(script.size()), &mScriptData))
        return err;
    if (mScriptID) {
        osa::OSADispose(sScriptComponent, mScriptID);
        mScriptID = 0;
    }
    return ae::OSErr(osa::OSALoad(sScriptComponent, &mScriptData, osa::kOSAModeNull, &mScriptID));
}

void RunOSA::DisposeResult()
{
    if (mResultID && sScriptComponent) osa::OSADispose(sScriptComponent, mResultID);
    mResultID = 0;
}

void RunOSA::DisposeCall()
{
    for (ae::AEDesc** desc : {&mCallEvent, &mParameterList}) {
        if (!*desc) continue;
        ae::AEDisposeDesc(*desc);
        delete *desc;
        *desc = nullptr;
    }
}

ae::OSErr RunOSA::runScript()
{
    if (!sScriptComponent) return ae::OSErr(osa::errOSAInvalidID);
    DisposeResult();
    return ae::OSErr(osa::OSAExecute(sScriptComponent, mScriptID, osa::kOSANullScript, osa::kOSAModeNull, &mResultID));
}

ae::OSErr RunOSA::Execute(const ae::AppleEvent& event)
{
    DisposeResult();
    return ae::OSErr(osa::OSAExecuteEvent(sScriptComponent, &event, mScriptID, osa::kOSAModeNull, &mResultID));
}

ae::OSErr RunOSA::runScript(ae::AEEventClass eventClass, ae::AEEventID eventID)
{
    if (!sScriptComponent) return ae::OSErr(osa::errOSAInvalidID);
    ae::AppleEvent event{ae::typeNull, nullptr};
    ae::OSErr err = MakeEvent(eventClass, eventID, &event);
    if (!err) err = Execute(event);
    ae::AEDisposeDesc(&event);
    return err;
}

ae::OSErr RunOSA::runScript(ae::AEEventClass eventClass, ae::AEEventID eventID, const string& text)
{
    if (!sScriptComponent) return ae::OSErr(osa::errOSAInvalidID);
    ae::AppleEvent event{ae::typeNull, nullptr};
    ae::OSErr err = MakeEvent(eventClass, eventID, &event);
    if (!err) err = ae::AEPutParamPtr(&event, ae::keyDirectObject, ae::typeChar, text.CString(), text.Length());
    if (!err) err = Execute(event);
    ae::AEDisposeDesc(&event);
    return err;
}

ae::OSErr RunOSA::startRunParamScript()
{
    if (!sScriptComponent) return ae::OSErr(osa::errOSAInvalidID);
    DisposeCall();
    mCallEvent = new ae::AppleEvent{ae::typeNull, nullptr};
    ae::OSErr err = MakeEvent(ae::kCoreEventClass, ae::kAEOpenApplication, mCallEvent);
    if (err) DisposeCall();
    return err;
}

ae::OSErr RunOSA::addIntegerParam(int32_t value)
{
    if (!sScriptComponent) return ae::OSErr(osa::errOSAInvalidID);
    if (!mCallEvent) return ae::noErr;
    if (!mParameterList) {
        mParameterList = new ae::AEDescList{ae::typeNull, nullptr};
        if (ae::OSErr err = ae::AECreateList(nullptr, 0, false, mParameterList)) return err;
    }
    uint8_t bytes[4];
    AEStore32(bytes, uint32_t(value));
    return ae::AEPutPtr(mParameterList, 0, ae::typeSInt32, bytes, 4);
}

ae::OSErr RunOSA::addStringParam(const string& value)
{
    if (!sScriptComponent) return ae::OSErr(osa::errOSAInvalidID);
    if (!mCallEvent) return ae::noErr;
    if (!mParameterList) {
        mParameterList = new ae::AEDescList{ae::typeNull, nullptr};
        if (ae::OSErr err = ae::AECreateList(nullptr, 0, false, mParameterList)) return err;
    }
    ae::AEDesc text{ae::typeNull, nullptr};
    ae::OSErr err = AECreateStringDesc(value, &text);
    if (!err) err = ae::AEPutDesc(mParameterList, 0, &text);
    ae::AEDisposeDesc(&text);
    return err;
}

ae::OSErr RunOSA::completeRun()
{
    if (!sScriptComponent) return ae::OSErr(osa::errOSAInvalidID);
    if (!mCallEvent) return ae::noErr;
    ae::OSErr err = ae::noErr;
    if (mParameterList) err = ae::AEPutParamDesc(mCallEvent, ae::keyDirectObject, mParameterList);
    if (!err) err = Execute(*mCallEvent);
    DisposeCall();
    return err;
}

ae::OSErr RunOSA::getResultDesc(string& text)
{
    text = string();
    if (!sScriptComponent || !mResultID) return ae::OSErr(osa::errOSAInvalidID);
    ae::AEDesc display{ae::typeNull, nullptr};
    const ae::OSErr err = ae::OSErr(
        osa::OSADisplay(sScriptComponent, mResultID, ae::typeUnicodeText, osa::kOSAModeDisplayForHumans, &display));
    ae::Size size = 0;
    if (!err) size = ae::AEGetDescDataSize(&display);
    DisposeResult();
    if (size > 0) {
        std::vector<uint8_t> bytes(static_cast<size_t>(size));
        ae::AEGetDescData(&display, bytes.data(), size);
        text = AEStringFromTextData(display.descriptorType, bytes.data(), size);
    }
    ae::AEDisposeDesc(&display);
    return err;
}

string RunOSA::returnResult()
{
    string text;
    getResultDesc(text);
    return text;
}
