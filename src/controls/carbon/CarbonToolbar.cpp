/*
 * Mirrors a toolbar pane and its buttons in the native HIToolbar of the window. The native
 * functions are looked up by name when a pane is made; if one is missing, just the base class's
 * button vector is kept. Insert makes a native item for each button added to the vector, and maps
 * shared by all panes lead from native references back to panes and buttons. A click arrives in
 * ToolbarItemHandler, which uses those maps to update toggle state and trigger the button's
 * action. A change of layout arrives in ToolbarHandler, and Resync then rebuilds the vector from
 * the native order.
 */
#include "controls/carbon/CarbonToolbar.h"

#include <string>
#include <utility>

#include "app/services/MacUtilities.h"
#include "controls/native/OSControl.h"
#include "graphics/pictures/PictureObject.h"
#include "platform/carbon/HIView.h"
#include "text/TextTransforms.h"
#include "windows/menus/RunMenuItem.h"
#include "windows/panes/WindowPane.h"

#include <ombrix/menus.h>

namespace carbon = platform::carbon;
namespace cf = platform::corefoundation;

namespace {

constexpr const char* kToolbarIdentifier = "com.ombrixsoft.ombrix.toolbar";
// Insert appends a running number to this, so that the generic items have different identifiers.
constexpr const char* kGenericItemIdentifier = "com.ombrixsoft.ombrix.genericToolItem";

// The twenty functions, found by name in the Carbon framework.
struct ToolbarFunctions {
    decltype(&carbon::CGImageRelease) CGImageRelease = nullptr;
    decltype(&carbon::HIToolbarCreate) HIToolbarCreate = nullptr;
    decltype(&carbon::HIToolbarAppendItem) HIToolbarAppendItem = nullptr;
    decltype(&carbon::HIToolbarInsertItemAtIndex) HIToolbarInsertItemAtIndex = nullptr;
    decltype(&carbon::HIToolbarRemoveItemAtIndex) HIToolbarRemoveItemAtIndex = nullptr;
    decltype(&carbon::HIToolbarCopyItems) HIToolbarCopyItems = nullptr;
    decltype(&carbon::HIToolbarCreateItemWithIdentifier) HIToolbarCreateItemWithIdentifier = nullptr;
    decltype(&carbon::HIToolbarItemChangeAttributes) HIToolbarItemChangeAttributes = nullptr;
    decltype(&carbon::HIToolbarItemGetAttributes) HIToolbarItemGetAttributes = nullptr;
    decltype(&carbon::HIToolbarItemCreate) HIToolbarItemCreate = nullptr;
    decltype(&carbon::HIToolbarItemGetToolbar) HIToolbarItemGetToolbar = nullptr;
    decltype(&carbon::HIToolbarItemGetCommandID) HIToolbarItemGetCommandID = nullptr;
    decltype(&carbon::HIToolbarItemSetCommandID) HIToolbarItemSetCommandID = nullptr;
    decltype(&carbon::HIToolbarItemSetEnabled) HIToolbarItemSetEnabled = nullptr;
    decltype(&carbon::HIToolbarItemSetHelpText) HIToolbarItemSetHelpText = nullptr;
    decltype(&carbon::HIToolbarItemSetImage) HIToolbarItemSetImage = nullptr;
    decltype(&carbon::HIToolbarItemSetLabel) HIToolbarItemSetLabel = nullptr;
    decltype(&carbon::GetWindowToolbar) GetWindowToolbar = nullptr;
    decltype(&carbon::SetWindowToolbar) SetWindowToolbar = nullptr;
    decltype(&carbon::ShowHideWindowToolbar) ShowHideWindowToolbar = nullptr;
};

// Held inside a function so that the table exists at the first call, whichever static initializer
// makes it.
ToolbarFunctions& Functions()
{
    static ToolbarFunctions functions;
    return functions;
}

// Both are set by InitToolbarFunctions once the whole table is filled, and used when handlers are
// installed.
carbon::EventHandlerProc sToolbarHandlerProc = nullptr;
carbon::EventHandlerProc sItemHandlerProc = nullptr;
// Shared by all toolbars and raised only when a generic item was really made. The first such item
// gets 0, both in its identifier and in the button's mNativeItem.
int32_t sNextItemNumber = 0;

// A slot that is already filled is kept, so looking up again for a second toolbar costs next to
// nothing. A slot whose lookup failed is tried again the next time.
template <class F>
bool Find(F& slot, const char* name)
{
    if (!slot) slot = reinterpret_cast<F>(GetFrameworkFuncFromName(string("Carbon.framework"), string(name)));
    return slot != nullptr;
}

// The text goes over as UTF-8. The result follows the Core Foundation create rule: the caller owns
// it and has to release it.
CFStringRef NewCF(const string& text)
{
    const string utf8 = text.GetUTF8String();
    return cf::CFStringCreateWithBytes(reinterpret_cast<const uint8_t*>(utf8.CString()), utf8.Length(),
                                       cf::kCFStringEncodingUTF8, false);
}

CFStringRef NewCF(const char* text) { return NewCF(string(text)); }

// The runtime header inside the button, which is what the reference counting calls work on.
RuntimeObject* HeaderOf(ToolButtonObject* button) { return &button->item.header; }

bool IsToggle(const ToolButtonObject* button) { return button && button->mStyle == kToolStyleToggleButton; }

// The maps are built when the library loads.
const bool kMapsBuilt = (ToolbarMap(), ToolButtonMap(), ToolbarWindowMap(), true);

} // namespace

// Leads from a native toolbar to the pane that made it. A pane that merely took over a toolbar it
// found on the window is not entered.
IntMap<ToolbarImpMac*>& ToolbarMap()
{
    static IntMap<ToolbarImpMac*> map;
    return map;
}

// Leads from a native item to its button. Going the other way takes a search, as in
// GetHIToolbarItemFromObject.
IntMap<ToolButtonObject*>& ToolButtonMap()
{
    static IntMap<ToolButtonObject*> map;
    return map;
}

// Leads from a window to the pane that made its toolbar, for SwitchModeHandler.
IntMap<ToolbarImpMac*>& ToolbarWindowMap()
{
    static IntMap<ToolbarImpMac*> map;
    return map;
}

// Empties the whole table, so the next InitToolbarFunctions looks every function up again.
void ResetToolbarFunctions() { Functions() = ToolbarFunctions{}; }

// True only when the whole table is filled. The &= operator does not stop early, so one missing
// function does not keep the others from being looked up.
bool ToolbarImpMac::InitToolbarFunctions()
{
    (void)kMapsBuilt;
    ToolbarFunctions& f = Functions();
    bool all = true;
    all &= Find(f.CGImageRelease, "CGImageRelease");
    all &= Find(f.HIToolbarCreate, "HIToolbarCreate");
    all &= Find(f.HIToolbarAppendItem, "HIToolbarAppendItem");
    all &= Find(f.HIToolbarInsertItemAtIndex, "HIToolbarInsertItemAtIndex");
    all &= Find(f.HIToolbarRemoveItemAtIndex, "HIToolbarRemoveItemAtIndex");
    all &= Find(f.HIToolbarCopyItems, "HIToolbarCopyItems");
    all &= Find(f.HIToolbarCreateItemWithIdentifier, "HIToolbarCreateItemWithIdentifier");
    all &= Find(f.HIToolbarItemChangeAttributes, "HIToolbarItemChangeAttributes");
    all &= Find(f.HIToolbarItemGetAttributes, "HIToolbarItemGetAttributes");
    all &= Find(f.HIToolbarItemCreate, "HIToolbarItemCreate");
    all &= Find(f.HIToolbarItemGetToolbar, "HIToolbarItemGetToolbar");
    all &= Find(f.HIToolbarItemGetCommandID, "HIToolbarItemGetCommandID");
    all &= Find(f.HIToolbarItemSetCommandID, "HIToolbarItemSetCommandID");
    all &= Find(f.HIToolbarItemSetEnabled, "HIToolbarItemSetEnabled");
    all &= Find(f.HIToolbarItemSetHelpText, "HIToolbarItemSetHelpText");
    all &= Find(f.HIToolbarItemSetImage, "HIToolbarItemSetImage");
    all &= Find(f.HIToolbarItemSetLabel, "HIToolbarItemSetLabel");
    all &= Find(f.GetWindowToolbar, "GetWindowToolbar");
    all &= Find(f.SetWindowToolbar, "SetWindowToolbar");
    all &= Find(f.ShowHideWindowToolbar, "ShowHideWindowToolbar");
    if (!all) return false;
    sToolbarHandlerProc = &ToolbarImpMac::ToolbarHandler;
    sItemHandlerProc = &ToolbarImpMac::ToolbarItemHandler;
    return true;
}

ToolbarImpMac::ToolbarImpMac(ToolbarControl* control, Rect bounds) : ToolbarImp(control, bounds)
{
    // Without the functions the constructor ends before mUsesCarbon is set, and that flag is what
    // the other methods test before they touch the native toolbar.
    if (!InitToolbarFunctions()) return;
    mUsesCarbon = true;
    ToolbarFunctions& f = Functions();
    mWindow = GetSubPaneWindow(this);
    carbon::WindowRef window = ControlWindowOf(this);
    carbon::HIToolbarRef existing = nullptr;
    // A window has one toolbar. If there is one already, this pane works on it but does not
    // register or install handlers, so clicks still reach the pane found in ToolbarMap, and the
    // destructor leaves the toolbar in place.
    if (f.GetWindowToolbar(window, &existing) == carbon::noErr && existing) {
        mToolbar = existing;
        return;
    }
    CFStringRef identifier = NewCF(kToolbarIdentifier);
    const carbon::OSStatus err = f.HIToolbarCreate(identifier, 0, &mToolbar);
    cf::CFRelease(identifier);
    // mUsesCarbon is already true here although there may be no toolbar, which is why Insert,
    // Remove and Resync test mToolbar too.
    if (err != carbon::noErr || !mToolbar) return;
    ToolbarMap().AddEntry(reinterpret_cast<IntMapKey>(mToolbar), this);
    ToolbarWindowMap().AddEntry(reinterpret_cast<IntMapKey>(mWindow), this);
    f.SetWindowToolbar(window, mToolbar);
    // Applies the pane's present visibility to the new toolbar; the last argument turns the
    // animation off.
    f.ShowHideWindowToolbar(window, mVisible, false);
    carbon::HIToolbarGetEventTarget(mToolbar)->InstallEventHandler(
        sToolbarHandlerProc,
        {{carbon::kEventClassToolbar, carbon::kEventToolbarItemRemoved},
         {carbon::kEventClassToolbar, carbon::kEventToolbarLayoutChanged},
         {carbon::kEventClassToolbar, carbon::kEventToolbarGetSelectableIdentifiers}},
        this);
    // Must come after SetWindowToolbar, or the toolbar would lose its last reference. From here on
    // mToolbar is a borrowed reference, good for as long as the window holds the toolbar.
    carbon::HIToolbarRelease(mToolbar);  // the window keeps it
    // Gives the window the title bar button that shows and hides the toolbar.
    carbon::ChangeWindowAttributes(window, carbon::kWindowToolbarButtonAttribute, 0);
    carbon::SetAutomaticControlDragTrackingEnabledForWindow(window, true);
}

ToolbarImpMac::~ToolbarImpMac()
{
    ToolbarImpMac* registered = nullptr;
    // The comparison with this matters: a pane that took over an existing toolbar finds another
    // pane's entry, or none, and must not remove it.
    if (mToolbar && ToolbarMap().GetEntry(reinterpret_cast<IntMapKey>(mToolbar), registered) && registered == this) {
        ToolbarMap().RemoveEntry(reinterpret_cast<IntMapKey>(mToolbar));
        // The toolbar this pane made goes from the window with it: nothing
        // else tells the window stand-in that the window is going away.
        if (mUsesCarbon) Functions().SetWindowToolbar(reinterpret_cast<platform::carbon::WindowRef>(mWindow), nullptr);
    }
    // The same test for the window's entry, so that closing one pane does not unregister another
    // of the same window.
    if (ToolbarWindowMap().GetEntry(reinterpret_cast<IntMapKey>(mWindow), registered) && registered == this)
        ToolbarWindowMap().RemoveEntry(reinterpret_cast<IntMapKey>(mWindow));
}

void ToolbarImpMac::Append(ToolButtonObject* button) { Insert(Count(), button); }

void ToolbarImpMac::Insert(long index, ToolButtonObject* button)
{
    // The base class decides whether the button goes in. An unchanged count means it did not, and
    // then no native item is made either, so that vector and toolbar keep the same order and
    // indexes.
    const long before = Count();
    ToolbarImp::Insert(index, button);
    if (!mUsesCarbon || !mToolbar || Count() == before) return;
    ToolbarFunctions& f = Functions();
    carbon::HIToolbarItemRef item = nullptr;
    // Spaces and separators have system identifiers and are made by the toolbar itself. They get
    // no label, help text, image or action handler. Other styles become generic items.
    const char* standard = button->mStyle == kToolStyleSpace           ? carbon::kHIToolbarSpaceIdentifier
                           : button->mStyle == kToolStyleFlexibleSpace ? carbon::kHIToolbarFlexibleSpaceIdentifier
                           : button->mStyle == kToolStyleSeparator     ? carbon::kHIToolbarSeparatorIdentifier
                                                                       : nullptr;
    if (standard) {
        CFStringRef id = NewCF(standard);
        f.HIToolbarCreateItemWithIdentifier(mToolbar, id, nullptr, &item);
        cf::CFRelease(id);
    } else {
        CFStringRef id = NewCF((std::string(kGenericItemIdentifier) + std::to_string(sNextItemNumber)).c_str());
        f.HIToolbarItemCreate(id, 0, &item);
        cf::CFRelease(id);
        if (item) {
            // The item is its own user data; ToolbarItemHandler works out the pane and the button
            // from it.
            carbon::HIToolbarItemGetEventTarget(item)->InstallEventHandler(
                sItemHandlerProc, {{carbon::kEventClassToolbarItem, carbon::kEventToolbarItemPerformAction}}, item);
            button->mNativeItem = sNextItemNumber++;
            f.HIToolbarItemSetEnabled(item, button->item.mEnabled);
            CFStringRef label = NewCF(StripAmpersand(string(button->mCaption), nullptr));
            f.HIToolbarItemSetLabel(item, label);
            cf::CFRelease(label);
            CFStringRef help = NewCF(string(button->item.mHelpTag));
            f.HIToolbarItemSetHelpText(item, help, nullptr);
            cf::CFRelease(help);
            // A toggle button may arrive already pushed. The others are then released, so
            // inserting a pushed A and after it a pushed B leaves only B pushed. The new item is
            // not in the toolbar yet, and the button is skipped by pointer in any case.
            if (IsToggle(button) && button->mPushed) {
                f.HIToolbarItemChangeAttributes(item, carbon::kHIToolbarItemSelected, 0);
                UntoggleOtherButtons(button);
            }
            auto* picture = reinterpret_cast<PictureObject*>(button->mIcon);
            // A button without a picture, or whose picture yields no image, keeps the item without
            // one.
            if (platform::quartz::ImageRef pixels = picture ? PictureImage(picture, false) : nullptr) {
                carbon::CGImageRef image = carbon::CGImageCreateWithImage(pixels);
                f.HIToolbarItemSetImage(item, image);
                // The image was created here, so this reference is given up once the item has been
                // handed it.
                f.CGImageRelease(image);
            }
        }
    }
    if (!item) return;
    f.HIToolbarInsertItemAtIndex(mToolbar, item, index);
    // The second argument holds the attributes to set, the third those to clear. This one keeps
    // the user from removing the item.
    f.HIToolbarItemChangeAttributes(item, carbon::kHIToolbarItemCantBeRemoved, 0);
    // Standard items too: they stand for buttons of the vector as well.
    ToolButtonMap().AddEntry(reinterpret_cast<IntMapKey>(item), button);
    carbon::HIToolbarItemRelease(item);  // the toolbar holds it
}

void ToolbarImpMac::Remove(long index)
{
    const long before = Count();
    ToolbarImp::Remove(index);
    // The base class removes from the vector first. If the count did not drop, the index was not
    // accepted and the native item at that place stays as well.
    if (mUsesCarbon && mToolbar && Count() < before) Functions().HIToolbarRemoveItemAtIndex(mToolbar, index);
}

// Changes the native look of the button and, when pushing, releases the others. The mPushed field
// of the button itself is not written here, whereas UntoggleOtherButtons does write it for the
// others.
void ToolbarImpMac::ToggleButton(ToolButtonObject* button, bool pushed)
{
    if (!button || button->mStyle == kToolStylePushButton || !mUsesCarbon) return;
    carbon::HIToolbarItemRef item = GetHIToolbarItemFromObject(button);
    if (!item) return;
    if (pushed) {
        Functions().HIToolbarItemChangeAttributes(item, carbon::kHIToolbarItemSelected, 0);
        UntoggleOtherButtons(button);
    } else {
        Functions().HIToolbarItemChangeAttributes(item, 0, carbon::kHIToolbarItemSelected);
    }
}

void ToolbarImpMac::VisibilityChanged(bool visible)
{
    SubPane::VisibilityChanged(visible);
    if (mUsesCarbon) Functions().ShowHideWindowToolbar(ControlWindowOf(this), visible, false);
}

// Searches the toolbar's items for the one mapped to this button, and gives null if there is none.
// The result is not retained, so the caller must not release it.
carbon::HIToolbarItemRef ToolbarImpMac::GetHIToolbarItemFromObject(ToolButtonObject* button)
{
    if (!mUsesCarbon || !mToolbar) return nullptr;
    carbon::HIToolbarItemListRef items = nullptr;
    // The list is a copy that belongs to the caller, so it has to be released on each path after
    // this succeeds.
    if (Functions().HIToolbarCopyItems(mToolbar, &items) != carbon::noErr) return nullptr;
    carbon::HIToolbarItemRef found = nullptr;
    for (size_t i = 0; i < carbon::HIToolbarItemListCount(items) && !found; ++i) {
        carbon::HIToolbarItemRef item = carbon::HIToolbarItemListAt(items, i);
        ToolButtonObject* mapped = nullptr;
        if (ToolButtonMap().GetEntry(reinterpret_cast<IntMapKey>(item), mapped) && mapped == button) found = item;
    }
    // The toolbar still holds what was found.
    carbon::HIToolbarItemListRelease(items);
    return found;
}

// Makes the toggle buttons of a toolbar act as one group: with A pushed, pushing B clears A.
// Separators do not divide the group, and buttons of other styles are passed over. No action is
// triggered for the buttons released.
void ToolbarImpMac::UntoggleOtherButtons(ToolButtonObject* button)
{
    if (!mUsesCarbon || !mToolbar) return;
    carbon::HIToolbarItemListRef items = nullptr;
    if (Functions().HIToolbarCopyItems(mToolbar, &items) != carbon::noErr) return;
    for (size_t i = 0; i < carbon::HIToolbarItemListCount(items); ++i) {
        carbon::HIToolbarItemRef item = carbon::HIToolbarItemListAt(items, i);
        ToolButtonObject* other = nullptr;
        if (!ToolButtonMap().GetEntry(reinterpret_cast<IntMapKey>(item), other) || other == button || !IsToggle(other))
            continue;
        Functions().HIToolbarItemChangeAttributes(item, 0, carbon::kHIToolbarItemSelected);
        // The field is cleared along with the native attribute, because the next click on that
        // button flips mPushed and would otherwise start from the wrong state.
        other->mPushed = 0;
    }
    carbon::HIToolbarItemListRelease(items);
}

// Rebuilds mButtons in the order of the native items, which a person may have rearranged. Items
// without a mapped button are left out.
void ToolbarImpMac::Resync()
{
    if (!mUsesCarbon || !mToolbar) return;
    carbon::HIToolbarItemListRef items = nullptr;
    if (Functions().HIToolbarCopyItems(mToolbar, &items) != carbon::noErr) return;
    // The vector holds one reference per entry: the refilled entries take
    // theirs before the dropped ones (a button a person removed) let go.
    SimpleVector<ToolButtonObject*> refilled;
    for (size_t i = 0; i < carbon::HIToolbarItemListCount(items); ++i) {
        ToolButtonObject* button = nullptr;
        if (!ToolButtonMap().GetEntry(reinterpret_cast<IntMapKey>(carbon::HIToolbarItemListAt(items, i)), button) ||
            !button)
            continue;
        // Say the vector held A, B, C and the toolbar now shows C, A. A and C go from one vector
        // reference to two here and back to one below, while B just loses its own. Unlocking first
        // could destroy A and C before they were stored again.
        RuntimeLockObject(HeaderOf(button));
        refilled.push_back(button);
    }
    carbon::HIToolbarItemListRelease(items);
    SimpleVector<ToolButtonObject*> old = std::move(mButtons);
    // The new vector is in place before the old references go, so code that runs as a button is
    // destroyed does not find that button in mButtons.
    mButtons = std::move(refilled);
    for (ToolButtonObject* button : old) RuntimeUnlockObject(HeaderOf(button));
}

void ToolbarImpMac::ToggleVisibility()
{
    // The owner's flag and the pane's are each flipped, not copied, so they stay equal only if
    // they were equal before. The native toolbar follows the pane's flag.
    if (mOwner) mOwner->control.mVisible = !mOwner->control.mVisible;
    mVisible = !mVisible;
    if (mUsesCarbon) Functions().ShowHideWindowToolbar(ControlWindowOf(this), mVisible, false);
}

// A window that has no entry in ToolbarWindowMap is ignored.
void ToolbarImpMac::SwitchModeHandler(Window* window)
{
    ToolbarImpMac* pane = nullptr;
    if (ToolbarWindowMap().GetEntry(reinterpret_cast<IntMapKey>(window), pane) && pane) pane->ToggleVisibility();
}

// Only a layout change is acted on. The answer is not handled in every case, so the system's own
// handlers still see the event.
carbon::OSStatus ToolbarImpMac::ToolbarHandler(carbon::EventTarget*, carbon::CarbonEvent* event, void* userData)
{
    if (event->Class() == carbon::kEventClassToolbar && event->Kind() == carbon::kEventToolbarLayoutChanged)
        if (auto* pane = static_cast<ToolbarImpMac*>(userData)) pane->Resync();
    return carbon::eventNotHandledErr;
}

carbon::OSStatus ToolbarImpMac::ToolbarItemHandler(carbon::EventTarget*, carbon::CarbonEvent* event, void* userData)
{
    if (event->Class() != carbon::kEventClassToolbarItem || event->Kind() != carbon::kEventToolbarItemPerformAction)
        return carbon::eventNotHandledErr;
    auto item = static_cast<carbon::HIToolbarItemRef>(userData);
    ToolbarImpMac* pane = nullptr;
    ToolButtonObject* button = nullptr;
    // ResetToolbarFunctions may have emptied the table while items still exist. The function is
    // therefore tested before the call, and the click then counts as not handled.
    carbon::HIToolbarRef toolbar = Functions().HIToolbarItemGetToolbar ? Functions().HIToolbarItemGetToolbar(item) : nullptr;
    // The item gives its toolbar, the toolbar its pane, and the item also its button. If any step
    // finds nothing, the event is passed on.
    if (!toolbar || !ToolbarMap().GetEntry(reinterpret_cast<IntMapKey>(toolbar), pane) || !pane ||
        !ToolButtonMap().GetEntry(reinterpret_cast<IntMapKey>(item), button) || !button)
        return carbon::eventNotHandledErr;
    if (IsToggle(button)) {
        // A second click releases a toggle button, so the group may end with none pushed. The
        // state is settled before TriggerAction, so that the action sees the new one.
        button->mPushed = !button->mPushed;
        if (button->mPushed) {
            Functions().HIToolbarItemChangeAttributes(item, carbon::kHIToolbarItemSelected, 0);
            pane->UntoggleOtherButtons(button);
        } else {
            Functions().HIToolbarItemChangeAttributes(item, 0, carbon::kHIToolbarItemSelected);
        }
        pane->TriggerAction(&button->item);
    } else if (button->mStyle == kToolStyleDropDown || button->mStyle == kToolStyleSeparateDropDown) {
        // A drop-down button without a menu still counts as handled but does nothing.
        if (button->mDropDownMenu) {
            Point mouse{};
            pane->GetMouse(mouse);
            // The mouse position is in the pane's coordinates, while the menu is placed in global
            // ones.
            pane->ToGlobal(mouse);
            RuntimeObject* chosen = RuntimeMenuItemPopUp(AsObject(button->mDropDownMenu), mouse.h, mouse.v);
            if (chosen) {
                pane->TriggerDropDownMenuAction(&button->item, AsMenuItem(chosen));
                // The chosen item comes with a reference that is given up here, after the action
                // has used it. Null means that nothing was chosen, and then no action follows.
                RuntimeUnlockObject(chosen);
            }
        }
    } else {
        pane->TriggerAction(&button->item);
    }
    return carbon::noErr;
}
