// TView: the base of custom views of the legacy view system. A subclass
// registers itself by class id; the shared object-event handler makes it
// for each new view of that class, and the view's control events become
// calls of its virtual operations, whose answers go back into the events.
// Nothing in the library makes one; custom views of that kind may.
#pragma once

#include <cstdint>
#include <string>

#include "platform/carbon/HIView.h"
#include "windows/legacy/TCarbonEvent.h"

// Each view works on one control through a bare pointer, and the forwarders below use it without a
// null test, so a view must be built on a real control and must not be used once that control is
// gone.
class TView {
public:
    using OSType = platform::carbon::OSType;
    using OSStatus = platform::carbon::OSStatus;
    using ControlRef = platform::carbon::HIView*;
    using Constructor = TView* (*)(ControlRef control);
    // Two four-character codes that name a kind of control together; the same kind under another
    // signature is a different control.
    struct ControlKind {
        OSType signature;
        OSType kind;
    };
    // The values start at 1, which leaves 0 free to mean no interface, as in the initial value of
    // mSettingUp.
    enum Interface { kDragAndDrop = 1, kKeyboardFocus = 2 };
    // Each flag has a bit of its own, so they combine with "or": activate and enable give 1 | 4 =
    // 5, and all five give 31.
    enum : uint32_t {
        kAutoInvalidateOnActivate = 1 << 0,
        kAutoInvalidateOnHilite = 1 << 1,
        kAutoInvalidateOnEnable = 1 << 2,
        kAutoInvalidateOnValueChange = 1 << 3,
        kAutoInvalidateOnTitleChange = 1 << 4,
    };

    // Registers the class id with the shared object-event handler; false
    // when the id is taken.
    static bool RegisterSubclass(const std::string& classID, Constructor constructor);

    // Virtual, because the Constructor type hands views back as TView pointers, and deleting one
    // through that type must run the subclass's destructor.
    virtual ~TView();

    // ---- The virtual operations, in slot order
    virtual ControlKind GetKind() = 0;
    // An override replaces this value whole, so a subclass that only wants further bits has to
    // "or" them with the inherited result.
    virtual uint32_t GetBehaviors() { return 0x00020040; }
    // In the Carbon convention eventNotHandledErr lets an event go on to the next handler. An
    // override that has dealt with the change has to return something else, or the event counts as
    // not handled.
    virtual OSStatus ActiveStateChanged() { return platform::carbon::eventNotHandledErr; }
    virtual OSStatus BoundsChanged(unsigned long attributes, const platform::quartz::Rect& original,
                                   const platform::quartz::Rect& current, void* invalidRegion);
    virtual OSStatus ControlHit(int16_t part, unsigned long modifiers) { return platform::carbon::eventNotHandledErr; }
    virtual OSStatus EnabledStateChanged() { return platform::carbon::eventNotHandledErr; }
    // An override of one Draw hides the other by name inside the subclass, unless it brings both
    // in with a using declaration.
    virtual void Draw(void* limitRegion, void* cgContext) {}
    // The unnamed int only tells this overload from the one above; without it both would take two
    // void pointers and be the same function.
    virtual void Draw(void* limitRegion, void* grafPort, int) {}
    virtual OSStatus GetData(OSType tag, int16_t part, long size, long* outSize, void* data);
    virtual OSStatus GetRegion(int16_t part, void* region) { return platform::carbon::eventNotHandledErr; }
    virtual OSStatus HiliteChanged(int16_t originalPart, int16_t currentPart, void* invalidRegion);
    // Part 0 is Carbon's "no part", so a view without an override is hit nowhere.
    virtual int16_t HitTest(const platform::quartz::Point& where) { return 0; }
    virtual OSStatus Initialize(TCarbonEvent& event) { return platform::carbon::eventNotHandledErr; }
    virtual OSStatus SetData(OSType tag, int16_t part, long size, const void* data);
    virtual OSStatus SetFocusPart(int16_t desired, void* invalidRegion, bool focusEverything, int16_t* actual);
    virtual OSStatus GetFocusPart(int16_t* part) { return platform::carbon::eventNotHandledErr; }
    virtual OSStatus TextInput(void* callRef, TCarbonEvent& event) { return platform::carbon::eventNotHandledErr; }
    virtual OSStatus TitleChanged() { return platform::carbon::eventNotHandledErr; }
    virtual OSStatus Track(TCarbonEvent& event, int16_t* part) { return platform::carbon::eventNotHandledErr; }
    virtual OSStatus ValueChanged() { return platform::carbon::eventNotHandledErr; }
    virtual OSStatus GetSizeConstraints(platform::quartz::Size* minimum, platform::quartz::Size* maximum);
    virtual OSStatus GetOptimalSize(platform::quartz::Size* size, float* baseline);
    // The drag defaults refuse: the three tracking calls answer false and DragReceive answers
    // dragNotAcceptedErr, so a view that takes drops has to override them.
    virtual bool DragEnter(void* drag) { return false; }
    virtual bool DragWithin(void* drag) { return false; }
    virtual bool DragLeave(void* drag) { return false; }
    virtual OSStatus DragReceive(void* drag) { return platform::carbon::dragNotAcceptedErr; }
    virtual OSStatus ProcessCommand(const platform::carbon::HICommand& command);
    virtual OSStatus UpdateCommandStatus(const platform::carbon::HICommand& command);
    virtual OSStatus ActivateInterface(Interface which);
    virtual void PrintDebugInfo() {}

    // ---- Forwarders to the view
    platform::quartz::Rect Frame() const { return mControl->Frame(); }
    void SetFrame(const platform::quartz::Rect& frame) { mControl->SetFrame(frame); }
    platform::quartz::Rect Bounds() const { return mControl->Bounds(); }
    void Show() { mControl->SetVisible(true); }
    void Hide() { mControl->SetVisible(false); }
    // The control is itself the event target, so handlers installed on the result sit on the
    // view's own control.
    platform::carbon::EventTarget* GetEventTarget() const { return mControl; }
    // A null view is ignored. Only the two controls are linked; this object keeps no record of the
    // child view.
    void AddSubView(TView* view) { if (view) mControl->AddSubview(view->mControl); }
    void RemoveFromSuperView() { mControl->RemoveFromSuperview(); }
    int16_t GetHilite() const { return mControl->Hilite(); }
    int32_t GetValue() const { return mControl->Value(); }
    void SetValue(int32_t value) { mControl->SetValue(value); }
    int32_t GetMinimum() const { return mControl->Minimum(); }
    void SetMinimum(int32_t value) { mControl->SetMinimum(value); }
    int32_t GetMaximum() const { return mControl->Maximum(); }
    void SetMaximum(int32_t value) { mControl->SetMaximum(value); }
    void* GetOwner() const { return mControl->Owner(); }
    void Hilite(int16_t part) { mControl->SetHilite(part); }
    void Invalidate() { mControl->Invalidate(); }
    bool IsVisible() const { return mControl->IsVisible(); }
    bool IsEnabled() const { return mControl->IsEnabled(); }
    bool IsActive() const { return mControl->IsActive(); }
    ControlRef GetViewRef() const { return mControl; }

    // Bits are set first and cleared second, so a bit named in both arguments ends up clear. With
    // flags 1, set 6 and clear 3, (1 | 6) & ~3 leaves 4.
    void ChangeAutoInvalidateFlags(uint32_t set, uint32_t clear) { mAutoInvalidate = (mAutoInvalidate | set) & ~clear; }
    uint32_t GetAutoInvalidateFlags() const { return mAutoInvalidate; }

protected:
    // Protected, so views are made through a subclass, normally by the Constructor it registered.
    explicit TView(ControlRef control);
    // Turns one control event into its operation; the answer goes back into the event.
    OSStatus HandleEvent(void* callRef, TCarbonEvent& event);

private:
    // Static, since a Carbon handler is a plain function pointer without an object; whatever
    // context it needs has to come through userData.
    static OSStatus ObjectEventHandler(platform::carbon::EventTarget* callRef, platform::carbon::CarbonEvent* event,
                                       void* userData);
    static OSStatus ViewEventHandler(platform::carbon::EventTarget* callRef, platform::carbon::CarbonEvent* event,
                                     void* userData);
    ControlRef mControl;
    int mHandler = 0;
    uint32_t mAutoInvalidate = 0;
    Interface mSettingUp = Interface(0);
};
