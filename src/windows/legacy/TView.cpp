/*
 * Connects C++ view objects to the controls of the legacy toolbox. RegisterSubclass records a
 * constructor under a class name, and ObjectEventHandler uses it to make the view when a control
 * of that class is built, then initializes it and deletes it with the control. Each view installs
 * ViewEventHandler on its control; from there HandleEvent unpacks an event's parameters, calls the
 * matching method and writes the answers back into the event. The default methods at the end
 * answer eventNotHandledErr, which leaves the event to the control's other handlers.
 */
#include "windows/legacy/TView.h"

#include <cstring>
#include <map>
#include <vector>

namespace carbon = platform::carbon;
namespace quartz = platform::quartz;
using carbon::eventNotHandledErr;
using carbon::noErr;

namespace {

// Made on first use, so a registration that runs during another file's static initialization finds
// it ready; never freed, so it is still there while the program exits.
std::map<std::string, TView::Constructor>& Constructors()
{
    static auto* constructors = new std::map<std::string, TView::Constructor>;
    return *constructors;
}

// What every view listens to from its constructor on. An event added here also needs a case in
// HandleEvent, or it ends as eventNotHandledErr.
const std::vector<carbon::EventTypeSpec> kControlEvents = {
    {carbon::kEventClassControl, carbon::kEventControlInitialize},
    {carbon::kEventClassControl, carbon::kEventControlDraw},
    {carbon::kEventClassControl, carbon::kEventControlHitTest},
    {carbon::kEventClassControl, carbon::kEventControlTrack},
    {carbon::kEventClassControl, carbon::kEventControlHit},
    {carbon::kEventClassControl, carbon::kEventControlGetData},
    {carbon::kEventClassControl, carbon::kEventControlSetData},
    {carbon::kEventClassControl, carbon::kEventControlGetPartRegion},
    {carbon::kEventClassControl, carbon::kEventControlValueFieldChanged},
    {carbon::kEventClassControl, carbon::kEventControlTitleChanged},
    {carbon::kEventClassControl, carbon::kEventControlEnabledStateChanged},
    {carbon::kEventClassControl, carbon::kEventControlHiliteChanged},
    {carbon::kEventClassControl, carbon::kEventControlActivate},
    {carbon::kEventClassControl, carbon::kEventControlDeactivate},
    {carbon::kEventClassControl, carbon::kEventControlBoundsChanged},
    {carbon::kEventClassControl, carbon::kEventControlGetSizeConstraints},
    {carbon::kEventClassControl, carbon::kEventControlGetOptimalBounds},
    {carbon::kEventClassCommand, carbon::kEventCommandProcess},
    {carbon::kEventClassCommand, carbon::kEventCommandUpdateStatus},
};

// Added only by ActivateInterface(kDragAndDrop); until then HandleEvent's drag cases are not
// reached through the view's own handler.
const std::vector<carbon::EventTypeSpec> kDragEvents = {
    {carbon::kEventClassControl, carbon::kEventControlDragEnter},
    {carbon::kEventClassControl, carbon::kEventControlDragWithin},
    {carbon::kEventClassControl, carbon::kEventControlDragLeave},
    {carbon::kEventClassControl, carbon::kEventControlDragReceive},
};

// Added only by ActivateInterface(kKeyboardFocus). The text input event is of another class and is
// taken out at the top of HandleEvent.
const std::vector<carbon::EventTypeSpec> kFocusEvents = {
    {carbon::kEventClassControl, carbon::kEventControlSetFocusPart},
    {carbon::kEventClassControl, carbon::kEventControlGetFocusPart},
    {carbon::kEventClassTextInput, carbon::kEventTextInputUnicodeForKeyEvent},
};

constexpr carbon::OSType kKindTag = carbon::FourCC("kind");

} // namespace

// Refuses a null constructor and a name already registered, so the first registration of a name
// stands.
bool TView::RegisterSubclass(const std::string& classID, Constructor constructor)
{
    if (!constructor || Constructors().count(classID)) return false;
    const std::vector<carbon::EventTypeSpec> objectEvents = {
        {carbon::kEventClassHIObject, carbon::kEventHIObjectConstruct},
        {carbon::kEventClassHIObject, carbon::kEventHIObjectInitialize},
        {carbon::kEventClassHIObject, carbon::kEventHIObjectDestruct},
    };
    if (!carbon::HIObjectRegisterSubclass(classID, &ObjectEventHandler, objectEvents)) return false;
    // Recorded only after the toolbox has accepted the class, so a failed registration leaves no
    // entry and can be tried again.
    Constructors()[classID] = constructor;
    return true;
}

// The handler gets this object as its user data. mHandler is kept because both the destructor and
// ActivateInterface need it.
TView::TView(ControlRef control) : mControl(control)
{
    mHandler = mControl->InstallEventHandler(&ViewEventHandler, kControlEvents, this);
}

// The handler holds a bare pointer to this view, so it must go first, or a later event would reach
// freed memory. The control must still exist here.
TView::~TView() { mControl->RemoveEventHandler(mHandler); }

// Serves the life of the object: construct runs before there is a view, and the later events get
// the made view back as userData.
TView::OSStatus TView::ObjectEventHandler(carbon::EventTarget* callRef, carbon::CarbonEvent* event, void* userData)
{
    auto* control = static_cast<carbon::HIView*>(callRef);
    auto* view = static_cast<TView*>(userData);
    switch (event->Kind()) {
    case carbon::kEventHIObjectConstruct: {
        auto it = Constructors().find(control->ClassID());
        // Reached when the control's class name has no recorded constructor; no view is made then.
        if (it == Constructors().end()) return eventNotHandledErr;
        TView* made = it->second(control);
        // Hands the new view to the toolbox as the object's instance, which is how it returns as
        // userData for initialize and destruct.
        event->SetParameter(carbon::kEventParamHIObjectInstance, carbon::typeVoidPtr, sizeof made, &made);
        return noErr;
    }
    case carbon::kEventHIObjectInitialize: {
        if (!view) return eventNotHandledErr;
        TCarbonEvent wrapped(event);
        return view->Initialize(wrapped);
    }
    case carbon::kEventHIObjectDestruct:
        // The control's end is the view's end, so no other code may delete a view made through
        // this handler.
        delete view;
        return noErr;
    default:
        return eventNotHandledErr;
    }
}

// The wrapper keeps the event retained until HandleEvent has returned and its answers are written.
TView::OSStatus TView::ViewEventHandler(carbon::EventTarget* callRef, carbon::CarbonEvent* event, void* userData)
{
    TCarbonEvent wrapped(event);
    return static_cast<TView*>(userData)->HandleEvent(callRef, wrapped);
}

TView::OSStatus TView::HandleEvent(void* callRef, TCarbonEvent& event)
{
    const bool command = event.GetClass() == carbon::kEventClassCommand;
    // Classes are told apart before the switch because it looks at the kind alone, and kinds are
    // numbered separately within each class.
    if (event.GetClass() == carbon::kEventClassTextInput) return TextInput(callRef, event);
    if (command) {
        carbon::HICommand hi{};
        event.GetParameter(carbon::kEventParamDirectObject, &hi);
        return event.GetKind() == carbon::kEventCommandProcess ? ProcessCommand(hi) : UpdateCommandStatus(hi);
    }
    // The status argument is worked out before the body runs, so the view's method has already
    // seen the change when the redraw is asked for. The redraw depends on the flag alone: a title
    // change still invalidates when TitleChanged answers eventNotHandledErr.
    auto invalidateIf = [&](uint32_t flag, OSStatus status) {
        if (mAutoInvalidate & flag) Invalidate();
        return status;
    };
    switch (event.GetKind()) {
    case carbon::kEventControlInitialize: {
        const OSStatus status = Initialize(event);
        // Written after Initialize, whatever its status, so GetBehaviors can depend on what
        // Initialize set up.
        event.SetParameter(carbon::kEventParamControlFeatures, static_cast<unsigned long>(GetBehaviors()));
        return status;
    }
    case carbon::kEventControlDraw: {
        void* context = nullptr;
        event.GetPointerParameter(carbon::kEventParamCGContextRef, carbon::typeCGContextRef, &context);
        Draw(nullptr, context);
        return noErr;
    }
    case carbon::kEventControlHitTest: {
        quartz::Point where{};
        event.GetParameter(carbon::kEventParamMouseLocation, &where);
        const short part = HitTest(where);
        // The raw form is needed because the typed short overload would store the part as
        // typeSInt16 instead of typeControlPartCode.
        event.SetParameter(carbon::kEventParamControlPart, carbon::typeControlPartCode, sizeof part, &part);
        return noErr;
    }
    case carbon::kEventControlTrack: {
        int16_t part = 0;
        // The part is written back only on noErr, so a view that declines tracking leaves the
        // event without an answer of its own.
        const OSStatus status = Track(event, &part);
        if (status == noErr)
            event.SetParameter(carbon::kEventParamControlPart, carbon::typeControlPartCode, sizeof part, &part);
        return status;
    }
    case carbon::kEventControlHit: {
        int16_t part = 0;
        unsigned long modifiers = 0;
        event.GetParameter(carbon::kEventParamControlPart, carbon::typeControlPartCode, sizeof part, &part);
        // The size is given as 4 because unsigned long can be 8 bytes, and the exact-size check
        // would then refuse the four-byte value. The variable starts at zero so the bytes not
        // written stay clear.
        event.GetParameter(carbon::kEventParamKeyModifiers, carbon::typeUInt32, 4, &modifiers);
        return ControlHit(part, modifiers);
    }
    case carbon::kEventControlGetData:
    case carbon::kEventControlSetData: {
        int16_t part = 0;
        OSType tag = 0;
        void* buffer = nullptr;
        int32_t size = 0;
        event.GetParameter(carbon::kEventParamControlPart, carbon::typeControlPartCode, sizeof part, &part);
        event.GetParameter(carbon::kEventParamControlDataTag, carbon::typeEnumeration, sizeof tag, &tag);
        event.GetPointerParameter(carbon::kEventParamControlDataBuffer, carbon::typePtr, &buffer);
        event.GetParameter(carbon::kEventParamControlDataBufferSize, carbon::typeUInt32, sizeof size, &size);
        if (event.GetKind() == carbon::kEventControlSetData) return SetData(tag, part, size, buffer);
        // Starts as the buffer's size, so a GetData that leaves it alone reports that size back.
        // With a 64-byte buffer and an unknown tag, the event gets 64 and the status
        // eventNotHandledErr.
        long outSize = size;
        const OSStatus status = GetData(tag, part, size, &outSize, buffer);
        const int32_t answered = int32_t(outSize);
        event.SetParameter(carbon::kEventParamControlDataBufferSize, carbon::typeUInt32, sizeof answered, &answered);
        return status;
    }
    case carbon::kEventControlGetPartRegion: {
        int16_t part = 0;
        void* region = nullptr;
        event.GetParameter(carbon::kEventParamControlPart, carbon::typeControlPartCode, sizeof part, &part);
        event.GetPointerParameter(carbon::kEventParamRgnHandle, carbon::typeQDRgnHandle, &region);
        return GetRegion(part, region);
    }
    case carbon::kEventControlValueFieldChanged:
        return invalidateIf(kAutoInvalidateOnValueChange, ValueChanged());
    case carbon::kEventControlTitleChanged:
        return invalidateIf(kAutoInvalidateOnTitleChange, TitleChanged());
    case carbon::kEventControlEnabledStateChanged:
        return invalidateIf(kAutoInvalidateOnEnable, EnabledStateChanged());
    // Both directions share one method, which is not told which of them happened.
    case carbon::kEventControlActivate:
    case carbon::kEventControlDeactivate:
        return invalidateIf(kAutoInvalidateOnActivate, ActiveStateChanged());
    case carbon::kEventControlHiliteChanged: {
        int16_t previous = 0, current = 0;
        event.GetParameter(carbon::kEventParamControlPreviousPart, carbon::typeControlPartCode, sizeof previous, &previous);
        event.GetParameter(carbon::kEventParamControlCurrentPart, carbon::typeControlPartCode, sizeof current, &current);
        return invalidateIf(kAutoInvalidateOnHilite, HiliteChanged(previous, current, nullptr));
    }
    case carbon::kEventControlBoundsChanged: {
        unsigned long attributes = 0;
        quartz::Rect original{}, current{};
        // Read as four bytes into a zeroed variable, like the modifiers of a hit.
        event.GetParameter(carbon::kEventParamAttributes, carbon::typeUInt32, 4, &attributes);
        event.GetParameter(carbon::kEventParamOriginalBounds, &original);
        event.GetParameter(carbon::kEventParamCurrentBounds, &current);
        return BoundsChanged(attributes, original, current, nullptr);
    }
    case carbon::kEventControlGetSizeConstraints: {
        quartz::Size minimum{}, maximum{};
        const OSStatus status = GetSizeConstraints(&minimum, &maximum);
        // The limits go into the event only when the view answers; otherwise the zero sizes would
        // pass for real limits.
        if (status == noErr) {
            event.SetParameter(carbon::kEventParamMinimumSize, minimum);
            event.SetParameter(carbon::kEventParamMaximumSize, maximum);
        }
        return status;
    }
    case carbon::kEventControlGetOptimalBounds: {
        quartz::Size size{};
        float baseline = 0;
        const OSStatus status = GetOptimalSize(&size, &baseline);
        if (status == noErr) {
            // Only the size comes from the view; the origin stays where the frame is now. A frame
            // at 20, 30 with an answered size of 80 by 22 gives bounds at 20, 30 of 80 by 22.
            const quartz::Rect bounds{Frame().origin, size};
            event.SetParameter(carbon::kEventParamControlOptimalBounds, bounds);
            // The fraction is dropped, so a baseline of 15.7 is stored as 15; the cast to short
            // also picks the typeSInt16 overload.
            const short offset = short(baseline);
            event.SetParameter(carbon::kEventParamControlOptimalBaselineOffset, offset);
        }
        return status;
    }
    case carbon::kEventControlSetFocusPart: {
        int16_t part = 0;
        event.GetParameter(carbon::kEventParamControlPart, carbon::typeControlPartCode, sizeof part, &part);
        // Starts as the requested part, so a view that accepts without choosing another one
        // reports the part it was asked for.
        int16_t actual = part;
        const OSStatus status = SetFocusPart(part, nullptr, false, &actual);
        if (status == noErr)
            event.SetParameter(carbon::kEventParamControlPart, carbon::typeControlPartCode, sizeof actual, &actual);
        return status;
    }
    case carbon::kEventControlGetFocusPart: {
        int16_t part = 0;
        const OSStatus status = GetFocusPart(&part);
        if (status == noErr)
            event.SetParameter(carbon::kEventParamControlPart, carbon::typeControlPartCode, sizeof part, &part);
        return status;
    }
    case carbon::kEventControlDragEnter:
    case carbon::kEventControlDragWithin:
    case carbon::kEventControlDragLeave:
    case carbon::kEventControlDragReceive: {
        void* drag = nullptr;
        // All four drag events carry the drag as a reference, so it is read once here before they
        // part.
        event.GetPointerParameter(carbon::kEventParamDragRef, carbon::typeDragRef, &drag);
        switch (event.GetKind()) {
        case carbon::kEventControlDragEnter: {
            // Entering always answers noErr and puts the view's yes or no in the parameter, while
            // the within and leave events give theirs through the status.
            const bool likes = DragEnter(drag);
            event.SetParameter(carbon::kEventParamControlWouldAcceptDrop, likes);
            return noErr;
        }
        case carbon::kEventControlDragWithin: return DragWithin(drag) ? noErr : eventNotHandledErr;
        case carbon::kEventControlDragLeave: return DragLeave(drag) ? noErr : eventNotHandledErr;
        // Only the receive event can get here, since the outer cases admit just these four kinds.
        default: return DragReceive(drag);
        }
    }
    default:
        return eventNotHandledErr;
    }
}

TView::OSStatus TView::BoundsChanged(unsigned long, const quartz::Rect&, const quartz::Rect&, void*)
{
    return eventNotHandledErr;
}

// Answers just the kind tag. The size must equal that of ControlKind with or without a buffer; a
// null buffer is skipped and the size still reported. An override for other tags should pass this
// one on, or the kind query stops working.
TView::OSStatus TView::GetData(OSType tag, int16_t, long size, long* outSize, void* data)
{
    if (tag != kKindTag) return eventNotHandledErr;
    if (size != long(sizeof(ControlKind))) return carbon::errDataSizeMismatch;
    const ControlKind kind = GetKind();
    if (data) std::memcpy(data, &kind, sizeof kind);
    if (outSize) *outSize = long(sizeof kind);
    return noErr;
}

// These defaults decline, and HandleEvent then writes no sizes, bounds or focus part into the
// event, so unanswered values never look like real ones.
TView::OSStatus TView::HiliteChanged(int16_t, int16_t, void*) { return eventNotHandledErr; }
TView::OSStatus TView::SetData(OSType, int16_t, long, const void*) { return eventNotHandledErr; }
TView::OSStatus TView::SetFocusPart(int16_t, void*, bool, int16_t*) { return eventNotHandledErr; }
TView::OSStatus TView::GetSizeConstraints(quartz::Size*, quartz::Size*) { return eventNotHandledErr; }
TView::OSStatus TView::GetOptimalSize(quartz::Size*, float*) { return eventNotHandledErr; }
TView::OSStatus TView::ProcessCommand(const carbon::HICommand&) { return eventNotHandledErr; }
TView::OSStatus TView::UpdateCommandStatus(const carbon::HICommand&) { return eventNotHandledErr; }

// Widens the handler made by the constructor, so the new events arrive at the same HandleEvent
// with the same user data. mSettingUp takes the value before the check, so it changes even when
// the interface is unknown and eventNotHandledErr comes back.
TView::OSStatus TView::ActivateInterface(Interface which)
{
    mSettingUp = which;
    if (which == kDragAndDrop) mControl->AddEventTypesToHandler(mHandler, kDragEvents);
    else if (which == kKeyboardFocus) mControl->AddEventTypesToHandler(mHandler, kFocusEvents);
    else return eventNotHandledErr;
    return noErr;
}
