/*
 * Moves values in and out of a legacy event and keeps the event alive meanwhile. The typed and
 * pointer overloads all end in the raw SetParameter and GetParameter, adding just a type code and
 * a size. Reading succeeds only when the stored size is exactly the one asked for.
 */
#include "windows/legacy/TCarbonEvent.h"

namespace carbon = platform::carbon;
namespace quartz = platform::quartz;

// Takes no extra Retain: the reference from Create is the one the destructor releases.
TCarbonEvent::TCarbonEvent(OSType eventClass, uint32_t kind)
    : mEvent(carbon::CarbonEvent::Create(eventClass, kind, carbon::GetCurrentEventTime()))
{
}

// The event must not be null. The added reference pairs with the destructor's Release, so the
// caller's own stays untouched.
TCarbonEvent::TCarbonEvent(carbon::CarbonEvent* event) : mEvent(event) { mEvent->Retain(); }

TCarbonEvent::~TCarbonEvent() { mEvent->Release(); }

TCarbonEvent::OSStatus TCarbonEvent::PostToQueue(carbon::EventQueue* queue, int16_t priority)
{
    if (!queue) return carbon::eventNotHandledErr;
    queue->Post(mEvent, priority);
    return carbon::noErr;
}

TCarbonEvent::OSStatus TCarbonEvent::SetParameter(OSType name, OSType type, size_t size, const void* data)
{
    mEvent->SetParameter(name, type, size, data);
    return carbon::noErr;
}

// A two-byte read of a four-byte value gives errDataSizeMismatch, so callers must name the stored
// width exactly.
TCarbonEvent::OSStatus TCarbonEvent::GetParameter(OSType name, OSType type, size_t size, void* data) const
{
    size_t actual = 0;
    const OSStatus status = mEvent->GetParameter(name, type, size, &actual, data);
    if (status != carbon::noErr) return status;
    return actual == size ? carbon::noErr : carbon::errDataSizeMismatch;
}

// Defines a setter and getter pair for one C++ type. The setter may take a const reference, so
// remove_cvref_t strips it for the getter's pointer; sizeof on a reference already gives the size
// of the object.
#define OX_TYPED_PARAMETER(Type, code)                                                               \
    TCarbonEvent::OSStatus TCarbonEvent::SetParameter(OSType name, Type value)                       \
    {                                                                                                \
        return SetParameter(name, code, sizeof value, &value);                                       \
    }                                                                                                \
    TCarbonEvent::OSStatus TCarbonEvent::GetParameter(OSType name, std::remove_cvref_t<Type>* value) const \
    {                                                                                                \
        return GetParameter(name, code, sizeof *value, value);                                       \
    }
// The argument's C++ type alone picks the code: a short is stored as typeSInt16. A value that
// needs another code, such as a control part, must go through the raw form.
OX_TYPED_PARAMETER(bool, carbon::typeBoolean)
OX_TYPED_PARAMETER(QDPoint, carbon::typeQDPoint)
OX_TYPED_PARAMETER(quartz::Point, carbon::typeHIPoint)
OX_TYPED_PARAMETER(const QDRect&, carbon::typeQDRectangle)
OX_TYPED_PARAMETER(const quartz::Rect&, carbon::typeHIRect)
OX_TYPED_PARAMETER(quartz::Size, carbon::typeHISize)
OX_TYPED_PARAMETER(unsigned long, carbon::typeUInt32)
OX_TYPED_PARAMETER(const carbon::HICommand&, carbon::typeHICommand)
OX_TYPED_PARAMETER(short, carbon::typeSInt16)
OX_TYPED_PARAMETER(unsigned char, carbon::typeUInt8)
#undef OX_TYPED_PARAMETER

TCarbonEvent::OSStatus TCarbonEvent::SetParameter(OSType name, carbon::HIView* control)
{
    // The parameter's value is the pointer itself, hence the address of the local variable and the
    // size of a pointer.
    return SetParameter(name, carbon::typeControlRef, sizeof control, &control);
}

TCarbonEvent::OSStatus TCarbonEvent::GetParameter(OSType name, carbon::HIView** control) const
{
    return GetParameter(name, carbon::typeControlRef, sizeof *control, control);
}

TCarbonEvent::OSStatus TCarbonEvent::SetPointerParameter(OSType name, OSType type, void* value)
{
    return SetParameter(name, type, sizeof value, &value);
}

TCarbonEvent::OSStatus TCarbonEvent::GetPointerParameter(OSType name, OSType type, void** value) const
{
    // Callers should start with a null pointer, since a failed read may leave it as it was.
    return GetParameter(name, type, sizeof *value, value);
}
