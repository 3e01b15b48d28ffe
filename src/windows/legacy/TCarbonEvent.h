// TCarbonEvent: one legacy event, retained while the object lives, with
// typed parameter access. Only TView uses it.
#pragma once

#include "platform/carbon/CarbonEvents.h"
#include "platform/carbon/HIView.h"
#include "platform/quartz/Geometry.h"

// Holds one reference to a legacy event from construction to destruction and gives typed access to
// its parameters. The overloads choose the type code from the C++ type, while the raw forms take
// code and size from the caller. Class, kind, time and posting are passed straight to the event,
// so changes made through one wrapper are seen by every other holder of that event.
class TCarbonEvent {
public:
    using OSType = platform::carbon::OSType;
    using OSStatus = platform::carbon::OSStatus;
    // Vertical comes before horizontal, and the struct is stored byte for byte, so the field order
    // is part of the parameter's format.
    struct QDPoint {
        int16_t v, h;
    };
    struct QDRect {
        int16_t top, left, bottom, right;
    };

    // A new event of the class and kind at the current event time.
    TCarbonEvent(OSType eventClass, uint32_t kind);
    // Wraps an existing event (retained).
    explicit TCarbonEvent(platform::carbon::CarbonEvent* event);
    ~TCarbonEvent();
    // A copy would share the pointer without a reference of its own, and the two destructors would
    // release it twice.
    TCarbonEvent(const TCarbonEvent&) = delete;
    TCarbonEvent& operator=(const TCarbonEvent&) = delete;

    OSType GetClass() const { return mEvent->Class(); }
    uint32_t GetKind() const { return mEvent->Kind(); }
    void SetTime(double time) { mEvent->SetTime(time); }
    double GetTime() const { return mEvent->Time(); }
    // Acts on the event's count, not on this object; each extra Retain needs its own Release,
    // besides the one the destructor makes.
    void Retain() { mEvent->Retain(); }
    void Release() { mEvent->Release(); }
    OSStatus PostToQueue(platform::carbon::EventQueue* queue, int16_t priority);
    // Adds no reference, so a caller keeping the pointer beyond this object must retain it.
    platform::carbon::CarbonEvent* GetEventRef() const { return mEvent; }

    OSStatus SetParameter(OSType name, OSType type, size_t size, const void* data);
    OSStatus GetParameter(OSType name, OSType type, size_t size, void* data) const;
    OSStatus GetParameterType(OSType name, OSType* type) const { return mEvent->GetParameterType(name, type); }
    OSStatus GetParameterSize(OSType name, size_t* size) const { return mEvent->GetParameterSize(name, size); }

    // Typed forms, each with its own type code.
    OSStatus SetParameter(OSType name, bool value);
    OSStatus GetParameter(OSType name, bool* value) const;
    OSStatus SetParameter(OSType name, QDPoint value);
    OSStatus GetParameter(OSType name, QDPoint* value) const;
    OSStatus SetParameter(OSType name, platform::quartz::Point value);
    OSStatus GetParameter(OSType name, platform::quartz::Point* value) const;
    OSStatus SetParameter(OSType name, const QDRect& value);
    OSStatus GetParameter(OSType name, QDRect* value) const;
    OSStatus SetParameter(OSType name, const platform::quartz::Rect& value);
    OSStatus GetParameter(OSType name, platform::quartz::Rect* value) const;
    OSStatus SetParameter(OSType name, platform::quartz::Size value);
    OSStatus GetParameter(OSType name, platform::quartz::Size* value) const;
    OSStatus SetParameter(OSType name, platform::carbon::HIView* control);
    OSStatus GetParameter(OSType name, platform::carbon::HIView** control) const;
    // A plain int matches several of the integer overloads equally well and does not compile, so
    // callers cast to the exact type first.
    OSStatus SetParameter(OSType name, unsigned long value);
    OSStatus GetParameter(OSType name, unsigned long* value) const;
    OSStatus SetParameter(OSType name, const platform::carbon::HICommand& value);
    OSStatus GetParameter(OSType name, platform::carbon::HICommand* value) const;
    OSStatus SetParameter(OSType name, short value);
    OSStatus GetParameter(OSType name, short* value) const;
    OSStatus SetParameter(OSType name, unsigned char value);
    OSStatus GetParameter(OSType name, unsigned char* value) const;
    // Regions, windows, menus and drags are references of their own types.
    OSStatus SetPointerParameter(OSType name, OSType type, void* value);
    // A void* given to SetParameter would convert to bool and be stored as one, so such references
    // need this pair with its explicit type.
    OSStatus GetPointerParameter(OSType name, OSType type, void** value) const;

private:
    // Set by the constructors and never replaced, so the reference released at the end is the one
    // taken at the start.
    platform::carbon::CarbonEvent* mEvent;
};
