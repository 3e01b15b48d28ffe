// The System module's list of serial ports and the SerialPort objects that
// describe them.
#include <ombrix/exceptions.h>
#include <ombrix/serial.h>

#include <string>
#include <utility>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "net/serial/SerialControl.h"
#include "platform/iokit/SerialPorts.h"
#include "text/String.h"

namespace {

constexpr int32_t kRatedSpeed = 115200;
constexpr int32_t kMaximumSpeed = 230400;

// Device names and paths are ASCII; anything else is taken as UTF-8.
stringStorage* NewText(const std::string& text)
{
    // The bytes are first labelled ASCII and then tested, so a plain path such as /dev/ttyS0 keeps
    // that label and only text with other bytes is relabelled.
    string result = string::FromBytes(text.data(), text.size(), kEncodingASCII);
    if (!result.ContainsOnlyASCII()) result.SetEncoding(kEncodingUTF8);
    return result.ExtractStringStorage();
}

// A new SerialPort object holding the three strings (one reference each taken over).
RuntimeObject* NewSerialPort(stringStorage* name, stringStorage* input, stringStorage* output)
{
    // This function owns the three references from the moment it is called. When no object can be
    // made it gives them up itself, so callers have nothing to release after a nil answer.
    RuntimeObject* object = CreateInstance(SerialPortClass());
    if (!object) {
        RuntimeUnlockString(name);
        RuntimeUnlockString(input);
        RuntimeUnlockString(output);
        return nullptr;
    }
    auto* port = reinterpret_cast<SerialPortObject*>(object);
    port->Name = name;
    port->InputDriverName = input;
    port->OutputDriverName = output;
    port->RatedSpeed = kRatedSpeed;
    port->MaximumSpeed = kMaximumSpeed;
    return object;
}

} // namespace

extern "C" OMBRIX_API const int32_t kSerialPortInstanceSize = sizeof(SerialPortObject);

extern "C" OMBRIX_API int32_t getSerialPortCount(RuntimeObject*)
{
    return int32_t(platform::iokit::SerialServices().size());
}

extern "C" OMBRIX_API RuntimeObject* getSerialPort(RuntimeObject*, int32_t index)
{
    const auto ports = platform::iokit::SerialServices();
    // The sign is tested before the cast, as a negative index would turn into a huge size_t. With
    // two ports, index 2 raises the exception and answers nil.
    if (index < 0 || size_t(index) >= ports.size()) return RaiseOutOfBoundsException(), nullptr;
    const platform::iokit::SerialService& port = ports[size_t(index)];
    // The callout device serves for both input and output. It is made into two strings because
    // each field gives up a reference of its own in the destructor.
    return NewSerialPort(NewText(port.ttyDevice), NewText(port.calloutDevice), NewText(port.calloutDevice));
}

extern "C" OMBRIX_API RuntimeObject* getSerialPortByPath(RuntimeObject*, stringStorage* path)
{
    if (!path || path->length == 0) return nullptr;
    // One reference for each of the three fields that share the string; the caller's own reference
    // is left alone.
    for (int i = 0; i < 3; ++i) RuntimeLockString(path);
    return NewSerialPort(path, path, path);
}

extern "C" OMBRIX_API void SerialPortDestructor(RuntimeObject* object)
{
    if (!object) return;
    auto* port = reinterpret_cast<SerialPortObject*>(object);
    RuntimeUnlockString(std::exchange(port->Name, nullptr));
    RuntimeUnlockString(std::exchange(port->InputDriverName, nullptr));
    RuntimeUnlockString(std::exchange(port->OutputDriverName, nullptr));
}
