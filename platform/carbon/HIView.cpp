/*
 * Keeps a table of view classes by id and builds views from it, then turns state changes and
 * requests into CarbonEvents that reach a view's handlers through one path. A setter that reports
 * a change stores the new state first, then SendControlEvent builds the event and SendEvent
 * delivers it, so a handler reading the view sees the new state. Questions such as HitTest and
 * GetData read their answer back out of the same event after delivery. Construct, initialize and
 * destruct events bypass SendEvent and go straight to the class handler. Parent and child links
 * are plain pointers that own nothing.
 */
#include "platform/carbon/HIView.h"

#include <algorithm>
#include <map>

namespace platform::carbon {
namespace {

struct ClassRecord {
    EventHandlerProc handler;
    std::vector<EventTypeSpec> types;
};

std::map<std::string, ClassRecord>& Classes()
{
    // Built on first use and not freed, so the table does not depend on the order in which static
    // objects are set up or torn down.
    static auto* classes = new std::map<std::string, ClassRecord>;
    return *classes;
}

} // namespace

bool HIObjectRegisterSubclass(const std::string& classID, EventHandlerProc handler, const std::vector<EventTypeSpec>& types)
{
    // A taken id is refused rather than overwritten, so the first registration stays in force
    // until it is unregistered.
    if (!handler || Classes().count(classID)) return false;
    Classes()[classID] = {handler, types};
    return true;
}

// Views made earlier keep working, because each holds its own copy of the handler and the type
// list.
bool HIObjectUnregisterClass(const std::string& classID) { return Classes().erase(classID) == 1; }

HIView* HIObjectCreate(const std::string& classID, CarbonEvent* initEvent)
{
    auto it = Classes().find(classID);
    if (it == Classes().end()) return nullptr;
    HIView* view = new HIView;
    view->classID_ = classID;
    view->classHandler_ = it->second.handler;
    view->classTypes_ = it->second.types;
    CarbonEvent* construct = CarbonEvent::Create(kEventClassHIObject, kEventHIObjectConstruct, GetCurrentEventTime());
    construct->SetParameter(kEventParamHIObjectInstance, typeHIObjectRef, sizeof view, &view);
    // Called directly, so the class gets its construct event even if its type list does not name
    // it. The instance data is null because the handler is about to supply it.
    view->classHandler_(view, construct, nullptr);
    void* instance = nullptr;
    OSType type = 0;
    // The parameter went in as typeHIObjectRef holding the view. Only a handler that replaced it
    // with a typeVoidPtr has answered, so without this check the view's own address could be taken
    // for instance data.
    if (construct->GetParameterType(kEventParamHIObjectInstance, &type) == noErr && type == typeVoidPtr)
        construct->GetParameter(kEventParamHIObjectInstance, typeVoidPtr, sizeof instance, nullptr, &instance);
    construct->Release();
    view->instance_ = instance;
    CarbonEvent* initialize =
        initEvent ? initEvent : CarbonEvent::Create(kEventClassHIObject, kEventHIObjectInitialize, GetCurrentEventTime());
    // The extra reference balances the Release below, which serves both a caller's event and one
    // created here; the caller's own reference survives.
    if (initEvent) initEvent->Retain();
    view->classHandler_(view, initialize, view->instance_);
    initialize->Release();
    return view;
}

HIView::~HIView()
{
    RemoveFromSuperview();
    // Children are not deleted with their parent. Clearing their link keeps a later
    // RemoveFromSuperview on them from reaching into this destroyed view.
    for (HIView* child : subviews_) child->parent_ = nullptr;
    if (classHandler_) {
        CarbonEvent* destruct = CarbonEvent::Create(kEventClassHIObject, kEventHIObjectDestruct, GetCurrentEventTime());
        // The last call that carries instance_, and so the class's chance to free it. By now the
        // view has left its parent.
        classHandler_(this, destruct, instance_);
        destruct->Release();
    }
}

OSStatus HIView::SendEvent(CarbonEvent* event)
{
    const OSStatus status = EventTarget::SendEvent(event);
    // The class handler is a fallback: a result other than eventNotHandledErr from an installed
    // handler, even an error, ends delivery here.
    if (status != eventNotHandledErr || !classHandler_) return status;
    const bool wants = std::any_of(classTypes_.begin(), classTypes_.end(), [&](const EventTypeSpec& t) {
        return t.eventClass == event->Class() && t.eventKind == event->Kind();
    });
    return wants ? classHandler_(this, event, instance_) : eventNotHandledErr;
}

OSStatus HIView::SendControlEvent(uint32_t kind, const std::function<void(CarbonEvent*)>& fill, CarbonEvent** keep)
{
    CarbonEvent* event = CarbonEvent::Create(kEventClassControl, kind, GetCurrentEventTime());
    HIView* self = this;
    event->SetParameter(kEventParamDirectObject, typeControlRef, sizeof self, &self);
    if (fill) fill(event);
    const OSStatus status = SendEvent(event);
    // With keep, the reference passes to the caller, who must Release it. The event is handed over
    // whatever the status, so callers can read it without checking for null.
    if (keep) *keep = event;
    else event->Release();
    return status;
}

void HIView::SetFrame(quartz::Rect frame)
{
    const quartz::Rect previous = frame_;
    frame_ = frame;
    SendControlEvent(kEventControlBoundsChanged, [&](CarbonEvent* e) {
        const uint32_t attributes = 0;
        e->SetParameter(kEventParamAttributes, typeUInt32, sizeof attributes, &attributes);
        e->SetParameter(kEventParamOriginalBounds, typeHIRect, sizeof previous, &previous);
        // Original and previous bounds are the same rectangle here, as each call is one complete
        // step. The event goes out even if the frame did not change.
        e->SetParameter(kEventParamPreviousBounds, typeHIRect, sizeof previous, &previous);
        e->SetParameter(kEventParamCurrentBounds, typeHIRect, sizeof frame, &frame);
    });
}

void HIView::SetValue(int32_t value)
{
    // std::clamp needs its upper bound to be no less than its lower one. With minimum 10 and
    // maximum 0 the upper bound becomes 10, so the value is 10. A new view's range is 0 to 0, so
    // raise the maximum before setting a value.
    value = std::clamp(value, minimum_, std::max(minimum_, maximum_));
    if (value == value_) return;
    value_ = value;
    SendControlEvent(kEventControlValueFieldChanged, nullptr);
}

void HIView::SetMinimum(int32_t value)
{
    minimum_ = value;
    if (value_ < minimum_) SetValue(minimum_);
}

void HIView::SetMaximum(int32_t value)
{
    maximum_ = value;
    // SetValue clamps again, so the minimum wins over a lower maximum: with minimum and value 10,
    // a new maximum of 5 leaves the value at 10 and sends no event.
    if (value_ > maximum_) SetValue(maximum_);
}

void HIView::SetHilite(int16_t part)
{
    const int16_t previous = hilite_;
    hilite_ = part;
    SendControlEvent(kEventControlHiliteChanged, [&](CarbonEvent* e) {
        e->SetParameter(kEventParamControlPreviousPart, typeControlPartCode, sizeof previous, &previous);
        e->SetParameter(kEventParamControlCurrentPart, typeControlPartCode, sizeof part, &part);
    });
}

void HIView::SetTitle(const std::string& title)
{
    title_ = title;
    SendControlEvent(kEventControlTitleChanged, nullptr);
}

void HIView::SetVisible(bool visible) { visible_ = visible; }

void HIView::SetEnabled(bool enabled)
{
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    SendControlEvent(kEventControlEnabledStateChanged, nullptr);
}

void HIView::SetActive(bool active)
{
    if (active_ == active) return;
    active_ = active;
    SendControlEvent(active ? kEventControlActivate : kEventControlDeactivate, nullptr);
}

void HIView::AddSubview(HIView* view)
{
    if (!view || view == this) return;
    // A view has one parent at a time. Adding a view that is already here moves it to the end of
    // the list instead of listing it twice.
    view->RemoveFromSuperview();
    view->parent_ = this;
    subviews_.push_back(view);
}

void HIView::RemoveFromSuperview()
{
    if (!parent_) return;
    auto& siblings = parent_->subviews_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void HIView::Draw(void* cgContext)
{
    SendControlEvent(kEventControlDraw,
                     [&](CarbonEvent* e) { e->SetParameter(kEventParamCGContextRef, typeCGContextRef, sizeof cgContext, &cgContext); });
}

int16_t HIView::HitTest(quartz::Point point)
{
    CarbonEvent* event = nullptr;
    SendControlEvent(kEventControlHitTest,
                     [&](CarbonEvent* e) { e->SetParameter(kEventParamMouseLocation, typeHIPoint, sizeof point, &point); },
                     &event);
    // Starting from 0 makes an event that comes back without a part read as no part hit.
    int16_t part = 0;
    event->GetParameter(kEventParamControlPart, typeControlPartCode, sizeof part, nullptr, &part);
    event->Release();
    return part;
}

int16_t HIView::Track(quartz::Point point)
{
    CarbonEvent* event = nullptr;
    SendControlEvent(kEventControlTrack,
                     [&](CarbonEvent* e) { e->SetParameter(kEventParamMouseLocation, typeHIPoint, sizeof point, &point); },
                     &event);
    int16_t part = 0;
    event->GetParameter(kEventParamControlPart, typeControlPartCode, sizeof part, nullptr, &part);
    event->Release();
    // The hit is a second event, sent after tracking has ended and its event is released;
    // releasing outside the parts sends none.
    if (part != 0)
        SendControlEvent(kEventControlHit, [&](CarbonEvent* e) {
            e->SetParameter(kEventParamControlPart, typeControlPartCode, sizeof part, &part);
            const uint32_t modifiers = 0;
            e->SetParameter(kEventParamKeyModifiers, typeUInt32, sizeof modifiers, &modifiers);
        });
    return part;
}

OSStatus HIView::GetData(int16_t part, OSType tag, size_t size, void* buffer, size_t* actualSize)
{
    CarbonEvent* event = nullptr;
    void* out = buffer;
    const int32_t bufferSize = int32_t(size);
    const OSStatus status = SendControlEvent(kEventControlGetData, [&](CarbonEvent* e) {
        e->SetParameter(kEventParamControlPart, typeControlPartCode, sizeof part, &part);
        e->SetParameter(kEventParamControlDataTag, typeEnumeration, sizeof tag, &tag);
        e->SetParameter(kEventParamControlDataBuffer, typePtr, sizeof out, &out);
        e->SetParameter(kEventParamControlDataBufferSize, typeUInt32, sizeof bufferSize, &bufferSize);
    }, &event);
    // The size parameter goes in as the buffer's capacity and comes out as the size the handler
    // answered. A handler that leaves it alone makes actualSize equal the capacity, so check the
    // status before relying on it.
    int32_t answered = bufferSize;
    event->GetParameter(kEventParamControlDataBufferSize, typeUInt32, sizeof answered, nullptr, &answered);
    event->Release();
    // A negative answer would turn into a huge size_t, so it is reported as 0.
    if (actualSize) *actualSize = size_t(std::max(answered, 0));
    return status;
}

OSStatus HIView::SetData(int16_t part, OSType tag, size_t size, const void* buffer)
{
    // The event carries the buffer's address, not its bytes.
    const void* in = buffer;
    const int32_t bufferSize = int32_t(size);
    return SendControlEvent(kEventControlSetData, [&](CarbonEvent* e) {
        e->SetParameter(kEventParamControlPart, typeControlPartCode, sizeof part, &part);
        e->SetParameter(kEventParamControlDataTag, typeEnumeration, sizeof tag, &tag);
        e->SetParameter(kEventParamControlDataBuffer, typePtr, sizeof in, &in);
        e->SetParameter(kEventParamControlDataBufferSize, typeUInt32, sizeof bufferSize, &bufferSize);
    });
}

} // namespace platform::carbon
