/*
 * Reads a script file into memory, has a scripting component load it, and runs it with Apple
 * events. LoadContentsOfURL goes from URL to path to bytes to a script ID, and the object it
 * returns keeps both the component and that ID until its destructor gives them back.
 * executeAppleEvent uses the same pair and turns the answer into display text. Failures in both go
 * through SetError, which builds a dictionary only when the caller passed a place for it.
 */
#include "platform/osa/AppleScript.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/appleevents/AEDescriptors.h"
#include "platform/objc/ExportedConstants.h"

namespace platform::osa {

OX_OBJC_EXPORT_STRING(NSAppleScriptErrorNumber, "NSAppleScriptErrorNumber");
OX_OBJC_EXPORT_STRING(NSAppleScriptErrorMessage, "NSAppleScriptErrorMessage");

namespace {

namespace ae = appleevents;

constexpr size_t kDefaultScriptFileLimit = size_t(16) << 20;
constexpr OSAError kFileNotFound = -43;  // fnfErr
constexpr OSAError kIOError = -36;       // ioErr
constexpr OSAError kParamError = -50;    // paramErr
constexpr OSAError kMemoryFull = -108;   // memFullErr: larger than the limit

// A new error dictionary with the number and the component's message, if any.
objc::Dictionary* ErrorInfo(OSAError number, ComponentInstance component)
{
    objc::Dictionary* info = objc::Dictionary::dictionary();
    OSAError reported = number;
    objc::String* message = nullptr;
    // errOSAScriptError says only that the script failed, so the component is asked for the
    // script's own number. If it gives none of exactly four bytes, -1753 itself is reported.
    if (component && number == errOSAScriptError) {
        ae::AEDesc desc;
        ae::AEInitializeDesc(&desc);
        int32_t scriptNumber = 0;
        if (OSAScriptError(component, kOSAErrorNumber, ae::typeSInt32, &desc) == 0 &&
            ae::AEGetDescDataSize(&desc) == sizeof scriptNumber) {
            uint8_t bytes[4];
            ae::AEGetDescData(&desc, bytes, 4);
            // The bytes are joined highest first: FF FF FF D5 gives -43.
            scriptNumber = int32_t(uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3]);
            reported = scriptNumber;
        }
        ae::AEDisposeDesc(&desc);
        // On success desc is handed to WithDescriptor and not disposed here; only the failing
        // branch disposes it.
        if (OSAScriptError(component, kOSAErrorMessage, ae::typeUnicodeText, &desc) == 0)
            message = ae::AppleEventDescriptor::WithDescriptor(desc)->stringValue();
        else
            ae::AEDisposeDesc(&desc);
    }
    info->setObjectForKey(objc::Number::numberWithLongLong(reported), NSAppleScriptErrorNumber());
    if (message) info->setObjectForKey(message, NSAppleScriptErrorMessage());
    return info;
}

void SetError(objc::Dictionary** errorInfo, OSAError number, ComponentInstance component)
{
    if (errorInfo) *errorInfo = ErrorInfo(number, component);
}

// The whole file, bounded by the limit; a file that is not a regular file
// (a folder, a pipe, a device) is refused, so no read can block.
OSAError ReadScriptFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    // Without O_NONBLOCK, opening a pipe that has no writer would wait here, before fstat could
    // refuse it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? kFileNotFound : kIOError;
    struct stat info {};
    OSAError err = 0;
    const size_t limit = ScriptFileSizeLimit();
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        err = kParamError;
    } else if (uint64_t(info.st_size) > limit) {
        err = kMemoryFull;
    } else {
        bytes.resize(size_t(info.st_size));
        size_t have = 0;
        // read may return fewer bytes than asked, so the loop goes on until the size taken from
        // fstat is reached. Bytes added to the file after that are not read.
        while (have < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + have, bytes.size() - have);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                err = kIOError;
                break;
            }
            if (n == 0) break;  // the file shrank meanwhile
            have += size_t(n);
        }
        // Drops the zero-filled tail when the file ended early.
        bytes.resize(have);
    }
    ::close(fd);
    return err;
}

} // namespace

size_t ScriptFileSizeLimit()
{
    if (const char* text = std::getenv("OMBRIX_MAX_SCRIPT_FILE_BYTES")) {
        char* end = nullptr;
        // strtoull reports overflow through errno and leaves it alone on success, so it must be
        // cleared first. "1048576" is taken as it stands, while "16M" stops at the M and gives the
        // default, as does "0".
        errno = 0;
        const unsigned long long value = std::strtoull(text, &end, 10);
        if (errno == 0 && end != text && *end == '\0' && value > 0 && text[0] != '-') return size_t(value);
    }
    return kDefaultScriptFileLimit;
}

AppleScript* AppleScript::LoadContentsOfURL(objc::URL* url, objc::Dictionary** errorInfo)
{
    objc::String* path = url ? url->path() : nullptr;
    if (!path) {
        SetError(errorInfo, kFileNotFound, nullptr);
        return nullptr;
    }
    std::vector<uint8_t> bytes;
    // The file is read before a component is opened, so a failure up to here has nothing to close.
    if (OSAError err = ReadScriptFile(std::string(path->Text()), bytes)) {
        SetError(errorInfo, err, nullptr);
        return nullptr;
    }
    ComponentInstance component =
        carbon::OpenDefaultComponent(kOSAComponentType, kOSAGenericScriptingComponentSubtype);
    if (!component) {
        SetError(errorInfo, errOSACantOpenComponent, nullptr);
        return nullptr;
    }
    OSAError err = OSASetDefaultScriptingComponent(component, kAppleScriptSubtype);
    ae::AEDesc data;
    ae::AEInitializeDesc(&data);
    // Each step runs only while err is 0. data was initialised above, so it can be disposed even
    // when AECreateDesc was skipped.
    if (!err) err = ae::AECreateDesc(ae::typeScript, bytes.data(), ae::Size(bytes.size()), &data);
    OSAID script = kOSANullScript;
    if (!err) err = OSALoad(component, &data, kOSAModeNull, &script);
    ae::AEDisposeDesc(&data);
    if (err) {
        // The component must still be open here, because ErrorInfo may ask it for the script's
        // number and message.
        SetError(errorInfo, err, component);
        carbon::CloseComponent(component);
        return nullptr;
    }
    return new AppleScript(component, script);
}

AppleScript::~AppleScript()
{
    // The ID means something only to this component, so it is disposed before the component is
    // closed.
    if (script_) OSADispose(component_, script_);
    carbon::CloseComponent(component_);
}

appleevents::AppleEventDescriptor* AppleScript::executeAppleEvent(appleevents::AppleEventDescriptor* event,
                                                                  objc::Dictionary** errorInfo)
{
    if (!event) {
        SetError(errorInfo, kParamError, nullptr);
        return nullptr;
    }
    OSAID result = kOSANullScript;
    // The loaded script is passed as the context in which the event is handled.
    OSAError err = OSAExecuteEvent(component_, &event->Descriptor(), script_, kOSAModeNull, &result);
    if (err) {
        SetError(errorInfo, err, component_);
        return nullptr;
    }
    if (result == kOSANullScript) return appleevents::AppleEventDescriptor::nullDescriptor();
    ae::AEDesc text;
    ae::AEInitializeDesc(&text);
    err = OSADisplay(component_, result, ae::typeUnicodeText, kOSAModeDisplayForHumans, &text);
    // The result was needed only for its text, so it is disposed before err is looked at, which
    // covers both outcomes.
    OSADispose(component_, result);
    if (err) {
        ae::AEDisposeDesc(&text);
        SetError(errorInfo, err, component_);
        return nullptr;
    }
    return appleevents::AppleEventDescriptor::WithDescriptor(text);
}

OX_OBJC_DEFINE_CLASS(AppleScript, "NSAppleScript");
OX_OBJC_METHOD(AppleScript, "executeAppleEvent:error:", &AppleScript::executeAppleEvent);

} // namespace platform::osa
