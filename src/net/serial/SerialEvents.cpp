// The Serial object's events and the recording of failures.
#include <cerrno>

#include "core/classes/ObjectDefinition.h"
#include "net/serial/SerialControl.h"

namespace {

// A null result means there is no handler to call, and the Fire functions then do nothing.
RuntimeCode Handler(SerialControl* serial, SerialEvent event)
{
    return FindObjectCode(AsObject(serial), SerialEventHook(event));
}

} // namespace

// Codes without a case pass through unchanged: EBUSY becomes kSerialAccessDenied, but ENXIO stays
// ENXIO.
int32_t MapErrorCode(int error)
{
    switch (error) {
    case EPERM:
    case EACCES:
    case EBUSY:
        return kSerialAccessDenied;
    case EIO:
        return kSerialPortNotFound;
    case EINVAL:
        return kSerialInvalidOptions;
    default:
        return error;
    }
}

void FireSerialError(SerialControl* serial)
{
    if (RuntimeCode handler = Handler(serial, SerialEvent::Error))
        reinterpret_cast<void (*)(RuntimeObject*)>(handler)(AsObject(serial));
}

void FireSerialDataAvailable(SerialControl* serial)
{
    if (RuntimeCode handler = Handler(serial, SerialEvent::DataAvailable))
        reinterpret_cast<void (*)(RuntimeObject*)>(handler)(AsObject(serial));
}

// The caller keeps ownership of changedLines; ReportChangedLines holds it until the handler
// returns.
void FireSerialLineStateChanged(SerialControl* serial, RuntimeArray* changedLines)
{
    if (RuntimeCode handler = Handler(serial, SerialEvent::LineStateChanged))
        reinterpret_cast<void (*)(RuntimeObject*, RuntimeArray*)>(handler)(AsObject(serial), changedLines);
}

// The handler runs last, so it finds the code recorded and a lost port already closed. Other
// errors, such as EINVAL, leave the port open, so callers recheck mIsOpen.
void SerialFailed(SerialControl* serial, int error)
{
    serial->LastErrorCode = MapErrorCode(error);
    if (error == EIO || error == ENXIO || error == ENODEV) CloseInternals(serial);
    // Passing false skips the settings restore and the close.
    if (error == EBADF) CloseInternals(serial, false);
    FireSerialError(serial);
}
