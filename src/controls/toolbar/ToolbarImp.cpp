// The portable toolbar pane: its vector of buttons and the two events.
#include "controls/toolbar/ToolbarControls.h"

#include "core/WhileHolding.h"
#include "windows/panes/WindowPane.h"
#include "windows/menus/RunMenuItem.h"

namespace {

constinit ToolbarPaneServices sServices;

RuntimeObject* HeaderOf(ToolButtonObject* button) { return &button->item.header; }

} // namespace

ToolbarPaneServices& GetToolbarPaneServices() { return sServices; }

// Answers nil when no factory is installed, when the control is nil or when it has no window pane
// yet, so callers must check.
ToolbarImp* ToolbarImp::New(ToolbarControl* control, Rect bounds)
{
    auto make = GetToolbarPaneServices().newToolbar;
    return make && control && control->control.mWindowPane ? make(control, bounds) : nullptr;
}

ToolbarImp::ToolbarImp(ToolbarControl* control, Rect bounds)
    : SubPane(control ? control->control.mWindowPane : nullptr, control ? control->control.mPanelIndex : 0, bounds),
      mOwner(control)
{
}

// Gives back the one reference that Insert took for each entry still in the list.
ToolbarImp::~ToolbarImp()
{
    for (ToolButtonObject* button : mButtons) RuntimeUnlockObject(HeaderOf(button));
    mButtons.deleteAll();
}

void ToolbarImp::Append(ToolButtonObject* button) { Insert(Count(), button); }

void ToolbarImp::Insert(long index, ToolButtonObject* button)
{
    // An index equal to Count is allowed, which is how Append adds at the end: with 2 buttons, 0,
    // 1 and 2 pass and 3 does nothing.
    if (!button || index < 0 || index > Count()) return;
    RuntimeLockObject(HeaderOf(button));
    InsertAt(mButtons, uint32_t(index), button);
}

ToolButtonObject* ToolbarImp::Item(long index)
{
    if (index < 0 || index >= Count()) return nullptr;
    return mButtons[uint32_t(index)];
}

void ToolbarImp::Remove(long index)
{
    if (index < 0 || index >= Count()) return;
    ToolButtonObject* button = mButtons[uint32_t(index)];
    // The entry leaves the list before its reference is dropped, because the unlock may be the
    // last one and free the button.
    mButtons.erase(uint32_t(index));
    ShrinkAfterRemove(mButtons);
    RuntimeUnlockObject(HeaderOf(button));
}

void ToolbarImp::TriggerAction(ToolItemObject* item)
{
    // The handler can run code that calls DetachOwner, so the call works from this copy, and
    // WhileHolding keeps the owner alive until the handler returns.
    ToolbarControl* owner = mOwner;
    if (!owner || !item) return;
    RuntimeCode code = ToolbarEvent(owner, kToolbarAction);
    if (!code) return;
    WhileHolding(&owner->control.header, [&] {
        reinterpret_cast<void (*)(RuntimeObject*, RuntimeObject*)>(code)(&owner->control.header, &item->header);
    });
}

void ToolbarImp::TriggerDropDownMenuAction(ToolItemObject* item, RunMenuItem* hitItem)
{
    ToolbarControl* owner = mOwner;
    if (!owner || !item) return;
    RuntimeCode code = ToolbarEvent(owner, kToolbarDropDownMenuAction);
    if (!code) return;
    // The event fires even without a hit item; the handler then gets nil as its last argument.
    WhileHolding(&owner->control.header, [&] {
        reinterpret_cast<void (*)(RuntimeObject*, RuntimeObject*, RuntimeObject*)>(code)(
            &owner->control.header, &item->header, hitItem ? AsObject(hitItem) : nullptr);
    });
}
