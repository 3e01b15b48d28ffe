// Views of the legacy view system: HIObject classes registered by an id
// with one class event handler, views (controls) made from a class that
// carry their frame, value range, hilite, title and states, and that send
// their control events (draw, hit test, track, data, changes) to the
// handlers installed on them and then to their class's handler.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/carbon/CarbonEvents.h"
#include "platform/quartz/Geometry.h"

namespace platform::carbon {

constexpr OSType FourCC(const char (&s)[5])
{
    return OSType(uint8_t(s[0])) << 24 | OSType(uint8_t(s[1])) << 16 | OSType(uint8_t(s[2])) << 8 | uint8_t(s[3]);
}

// Event classes and kinds.
constexpr OSType kEventClassHIObject = FourCC("hiob"), kEventClassControl = FourCC("cntl"),
                 kEventClassCommand = FourCC("cmds"), kEventClassTextInput = FourCC("text");
enum : uint32_t { kEventHIObjectConstruct = 1, kEventHIObjectInitialize = 2, kEventHIObjectDestruct = 3 };
enum : uint32_t {
    kEventControlHit = 1, kEventControlHitTest = 3, kEventControlDraw = 4, kEventControlSetFocusPart = 7,
    kEventControlGetFocusPart = 8, kEventControlActivate = 9, kEventControlDeactivate = 10,
    kEventControlDragEnter = 16, kEventControlDragWithin = 17, kEventControlDragLeave = 18, kEventControlDragReceive = 19,
    kEventControlTrack = 51, kEventControlGetPartRegion = 101, kEventControlSetData = 103, kEventControlGetData = 104,
    kEventControlGetSizeConstraints = 105, kEventControlValueFieldChanged = 151, kEventControlBoundsChanged = 154,
    kEventControlTitleChanged = 158, kEventControlHiliteChanged = 160, kEventControlEnabledStateChanged = 161,
    kEventControlInitialize = 1000, kEventControlGetOptimalBounds = 1003,
};
enum : uint32_t { kEventCommandProcess = 1, kEventCommandUpdateStatus = 2, kEventTextInputUnicodeForKeyEvent = 2 };

// Parameter names and types.
constexpr OSType kEventParamDirectObject = FourCC("----"), kEventParamHIObjectInstance = FourCC("hioi"),
                 kEventParamControlPart = FourCC("cprt"), kEventParamMouseLocation = FourCC("mloc"),
                 kEventParamCGContextRef = FourCC("cntx"), kEventParamRgnHandle = FourCC("rgnh"),
                 kEventParamControlDataTag = FourCC("cdtg"), kEventParamControlDataBuffer = FourCC("cdbf"),
                 kEventParamControlDataBufferSize = FourCC("cdbs"), kEventParamControlFeatures = FourCC("cftr"),
                 kEventParamAttributes = FourCC("attr"), kEventParamOriginalBounds = FourCC("obnd"),
                 kEventParamPreviousBounds = FourCC("pbnd"), kEventParamCurrentBounds = FourCC("crct"),
                 kEventParamMinimumSize = FourCC("mnsz"), kEventParamMaximumSize = FourCC("mxsz"),
                 kEventParamControlOptimalBounds = FourCC("ctob"), kEventParamControlOptimalBaselineOffset = FourCC("cbao"),
                 kEventParamHICommand = FourCC("hcmd"), kEventParamControlPreviousPart = FourCC("copc"),
                 kEventParamControlCurrentPart = FourCC("cncp"), kEventParamDragRef = FourCC("drag"),
                 kEventParamKeyModifiers = FourCC("kmod"), kEventParamControlWouldAcceptDrop = FourCC("cldg");
constexpr OSType typeControlRef = FourCC("ctrl"), typeCGContextRef = FourCC("cntx"), typeHIPoint = FourCC("hipt"),
                 typeHIRect = FourCC("hirc"), typeHISize = FourCC("hisz"), typeControlPartCode = FourCC("cprt"),
                 typeUInt32 = FourCC("magn"), typeSInt16 = FourCC("shor"), typeBoolean = FourCC("bool"),
                 typeVoidPtr = FourCC("void"), typePtr = FourCC("ptr "), typeQDRgnHandle = FourCC("rgnh"),
                 typeHICommand = FourCC("hcmd"), typeDragRef = FourCC("drag"), typeWindowRef = FourCC("wind"),
                 typeMenuRef = FourCC("menu"), typeQDPoint = FourCC("QDpt"), typeQDRectangle = FourCC("qdrt"),
                 typeHIObjectRef = FourCC("hiob"), typeUInt8 = FourCC("uint"), typeFloat = FourCC("sing"),
                 typeEnumeration = FourCC("enum");

struct HICommand {
    uint32_t attributes;
    uint32_t commandID;
};

class HIView;

// Registers a class: its handler gets the HIObject events and the control
// events of its views; false when the id is taken.
bool HIObjectRegisterSubclass(const std::string& classID, EventHandlerProc handler,
                              const std::vector<EventTypeSpec>& types);
bool HIObjectUnregisterClass(const std::string& classID);
// A new view of the class (the caller deletes it): construction, where the
// class's handler answers its instance data in kEventParamHIObjectInstance,
// then initialization with the event's parameters; nil for an unknown class.
HIView* HIObjectCreate(const std::string& classID, CarbonEvent* initEvent);

class HIView : public EventTarget {
public:
    ~HIView() override;

    // Events go to the handlers installed on the view, then the class's
    // handler with the instance data.
    OSStatus SendEvent(CarbonEvent* event);
    void* InstanceData() const { return instance_; }
    const std::string& ClassID() const { return classID_; }

    quartz::Rect Frame() const { return frame_; }
    void SetFrame(quartz::Rect frame);
    quartz::Rect Bounds() const { return {{0, 0}, frame_.size}; }
    int32_t Value() const { return value_; }
    void SetValue(int32_t value);
    int32_t Minimum() const { return minimum_; }
    void SetMinimum(int32_t value);
    int32_t Maximum() const { return maximum_; }
    void SetMaximum(int32_t value);
    int16_t Hilite() const { return hilite_; }
    void SetHilite(int16_t part);
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title);
    bool IsVisible() const { return visible_; }
    void SetVisible(bool visible);
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActive() const { return active_; }
    void SetActive(bool active);
    void* Owner() const { return owner_; }
    void SetOwner(void* window) { owner_ = window; }

    void AddSubview(HIView* view);
    void RemoveFromSuperview();
    HIView* Superview() const { return parent_; }
    const std::vector<HIView*>& Subviews() const { return subviews_; }

    void Invalidate() { ++invalidations_; }
    int InvalidationCount() const { return invalidations_; }

    // What a person or the window does to the view, as control events.
    void Draw(void* cgContext);
    int16_t HitTest(quartz::Point point);
    // Tracking from a mouse-down at the point: the part the mouse was
    // released in; a part other than 0 is then hit.
    int16_t Track(quartz::Point point);
    OSStatus GetData(int16_t part, OSType tag, size_t size, void* buffer, size_t* actualSize);
    OSStatus SetData(int16_t part, OSType tag, size_t size, const void* buffer);

private:
    friend HIView* HIObjectCreate(const std::string&, CarbonEvent*);
    HIView() = default;
    OSStatus SendControlEvent(uint32_t kind, const std::function<void(CarbonEvent*)>& fill,
                              CarbonEvent** keep = nullptr);
    std::string classID_;
    EventHandlerProc classHandler_ = nullptr;
    std::vector<EventTypeSpec> classTypes_;
    void* instance_ = nullptr;
    quartz::Rect frame_{};
    int32_t value_ = 0, minimum_ = 0, maximum_ = 0;
    int16_t hilite_ = 0;
    std::string title_;
    bool visible_ = true, enabled_ = true, active_ = true;
    void* owner_ = nullptr;
    HIView* parent_ = nullptr;
    std::vector<HIView*> subviews_;
    int invalidations_ = 0;
};

} // namespace platform::carbon
