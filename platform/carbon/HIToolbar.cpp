/*
 * Keeps toolbars, their items and the toolbar state of windows in memory, and tells event handlers
 * of what a person does to them. Ownership runs one way: a window's entry holds its toolbar, a
 * toolbar holds its items, and an item points back without holding. Objects start with one
 * reference for their creator and are deleted when the last is released. Edits made through the
 * HIToolbar calls are silent, while the User calls make the same kind of change and then send
 * events. ForgetWindowToolbar ends a window's entry.
 */
#include "platform/carbon/HIToolbar.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/carbon/HIView.h"

namespace platform::carbon {

namespace cf = platform::corefoundation;

namespace {

constexpr OSStatus kParamErr = -50;
// Raised by the create functions and lowered when a last reference goes, so a count that stays
// above its start shows a reference not released.
size_t sLiveToolbars = 0;
size_t sLiveItems = 0;

std::string Text(CFStringRef string)
{
    if (!string) return std::string();
    const cf::CFIndex length = cf::CFStringGetLength(string);
    cf::CFIndex used = 0;
    // The first call has no buffer and only measures. The UTF-8 size can exceed the string's
    // length: an e with an acute accent is one character and two bytes.
    cf::CFStringGetBytes(string, cf::CFRange{0, length}, cf::kCFStringEncodingUTF8, 0, false, nullptr, 0, &used);
    std::string out(size_t(used), '\0');
    cf::CFStringGetBytes(string, cf::CFRange{0, length}, cf::kCFStringEncodingUTF8, 0, false,
                         reinterpret_cast<uint8_t*>(out.data()), used, &used);
    out.resize(size_t(used));
    return out;
}

bool IsStandardIdentifier(const std::string& id)
{
    return id == kHIToolbarSeparatorIdentifier || id == kHIToolbarSpaceIdentifier ||
           id == kHIToolbarFlexibleSpaceIdentifier;
}

} // namespace

// Deriving from EventTarget lets the item's own pointer serve as the target for its handlers. The
// toolbar field is not counted, since toolbar and item would otherwise keep each other alive;
// whatever takes the item out of a toolbar must therefore set it to null.
struct HIToolbarItemRecord : EventTarget {
    int refs = 1;
    std::string identifier;
    OptionBits attributes = 0;
    MenuCommand command = 0;
    bool enabled = true;
    std::string label, helpText, longHelpText;
    quartz::ImageRef image;
    HIToolbarRecord* toolbar = nullptr;  // not held
};

// Each entry in items stands for one reference, and the order of the vector is the order that the
// index parameters refer to.
struct HIToolbarRecord : EventTarget {
    int refs = 1;
    std::string identifier;
    OptionBits attributes = 0;
    std::vector<HIToolbarItemRecord*> items;  // held
};

struct HIToolbarItemList {
    std::vector<HIToolbarItemRecord*> items;  // held
};

namespace {

// One entry per window, made by the first setter that names it. The getters use find, so that
// asking about a window adds no entry, and they answer as these defaults do.
struct WindowToolbarState {
    HIToolbarRecord* toolbar = nullptr;  // held
    bool visible = false;
    uint32_t attributes = 0;
    bool dragTracking = false;
};

std::unordered_map<WindowRef, WindowToolbarState>& WindowStates()
{
    static std::unordered_map<WindowRef, WindowToolbarState> states;
    return states;
}

// A null item or a negative index leaves that parameter out of the event, as a layout change needs
// neither.
OSStatus SendToolbarEvent(HIToolbarRecord* toolbar, uint32_t kind, HIToolbarItemRecord* item, long index)
{
    CarbonEvent* event = CarbonEvent::Create(kEventClassToolbar, kind, GetCurrentEventTime());
    // The parameter's value is the pointer itself, hence the address of the variable and the size
    // of a pointer.
    event->SetParameter(kEventParamDirectObject, typeHIToolbarRef, sizeof toolbar, &toolbar);
    if (item) event->SetParameter(kEventParamToolbarItem, typeHIToolbarItemRef, sizeof item, &item);
    if (index >= 0) {
        const uint32_t at = uint32_t(index);
        event->SetParameter(kEventParamIndex, 0x6d61676e /* 'magn' */, sizeof at, &at);
    }
    const OSStatus status = toolbar->SendEvent(event);
    event->Release();
    return status;
}

} // namespace

CGImageRef CGImageCreateWithImage(quartz::ImageRef image) { return image ? new CGImageHandle{std::move(image)} : nullptr; }

void CGImageRelease(CGImageRef image) { delete image; }

size_t HIToolbarItemListCount(HIToolbarItemListRef list) { return list ? list->items.size() : 0; }

HIToolbarItemRef HIToolbarItemListAt(HIToolbarItemListRef list, size_t index)
{
    return list && index < list->items.size() ? list->items[index] : nullptr;
}

void HIToolbarItemListRelease(HIToolbarItemListRef list)
{
    if (!list) return;
    // Gives back the references taken by HIToolbarCopyItems; an item that has left its toolbar
    // since then may be deleted here.
    for (HIToolbarItemRecord* item : list->items) HIToolbarItemRelease(item);
    delete list;
}

// ---- Toolbars

OSStatus HIToolbarCreate(CFStringRef identifier, OptionBits attributes, HIToolbarRef* toolbar)
{
    if (!toolbar) return kParamErr;
    auto* made = new HIToolbarRecord;
    ++sLiveToolbars;
    made->identifier = Text(identifier);
    made->attributes = attributes;
    *toolbar = made;
    return noErr;
}

void HIToolbarRetain(HIToolbarRef toolbar)
{
    if (toolbar) ++toolbar->refs;
}

void HIToolbarRelease(HIToolbarRef toolbar)
{
    if (!toolbar || --toolbar->refs > 0) return;
    for (HIToolbarItemRecord* item : toolbar->items) {
        // Cleared before the release, which may delete the item. An item held elsewhere lives on
        // and must not point to the deleted toolbar.
        item->toolbar = nullptr;
        HIToolbarItemRelease(item);
    }
    delete toolbar;
    --sLiveToolbars;
}

std::string HIToolbarGetIdentifier(HIToolbarRef toolbar) { return toolbar ? toolbar->identifier : std::string(); }
EventTarget* HIToolbarGetEventTarget(HIToolbarRef toolbar) { return toolbar; }

OSStatus HIToolbarAppendItem(HIToolbarRef toolbar, HIToolbarItemRef item)
{
    return HIToolbarInsertItemAtIndex(toolbar, item, toolbar ? long(toolbar->items.size()) : 0);
}

OSStatus HIToolbarInsertItemAtIndex(HIToolbarRef toolbar, HIToolbarItemRef item, long index)
{
    // An item sits in one toolbar at a time, and once in it: it has to be removed before it can be
    // inserted again, even in the same toolbar.
    if (!toolbar || !item || item->toolbar) return kParamErr;
    // Out-of-range positions move to the nearest end: with three items, 9 becomes 3 and -2 becomes
    // 0. Removal, by contrast, refuses a bad index.
    index = std::clamp<long>(index, 0, long(toolbar->items.size()));
    // The toolbar takes a reference of its own, so a caller that created the item still has to
    // release its own.
    HIToolbarItemRetain(item);
    item->toolbar = toolbar;
    toolbar->items.insert(toolbar->items.begin() + index, item);
    return noErr;
}

OSStatus HIToolbarRemoveItemAtIndex(HIToolbarRef toolbar, long index)
{
    if (!toolbar || index < 0 || size_t(index) >= toolbar->items.size()) return kParamErr;
    HIToolbarItemRecord* item = toolbar->items[size_t(index)];
    toolbar->items.erase(toolbar->items.begin() + index);
    // Must come before the release, which deletes the item if the toolbar's reference was the
    // last.
    item->toolbar = nullptr;
    HIToolbarItemRelease(item);
    return noErr;
}

OSStatus HIToolbarCopyItems(HIToolbarRef toolbar, HIToolbarItemListRef* items)
{
    if (!toolbar || !items) return kParamErr;
    // Copies the pointers and then retains each, so the list stays as it is when the toolbar
    // changes later.
    auto* list = new HIToolbarItemList{toolbar->items};
    for (HIToolbarItemRecord* item : list->items) HIToolbarItemRetain(item);
    *items = list;
    return noErr;
}

OSStatus HIToolbarCreateItemWithIdentifier(HIToolbarRef toolbar, CFStringRef identifier, const void*,
                                           HIToolbarItemRef* item)
{
    if (!toolbar || !item) return kParamErr;
    *item = nullptr;
    const std::string id = Text(identifier);
    if (IsStandardIdentifier(id)) {
        // A separator ends up with both the separator and the duplicates bit, 8 | 1 = 9; the two
        // kinds of space have the duplicates bit alone.
        OptionBits attributes = id == kHIToolbarSeparatorIdentifier ? OptionBits(kHIToolbarItemIsSeparator) : OptionBits(0);
        return HIToolbarItemCreate(identifier, attributes | kHIToolbarItemAllowDuplicates, item);
    }
    // Other identifiers are the toolbar's handlers' to make.
    CarbonEvent* event = CarbonEvent::Create(kEventClassToolbar, kEventToolbarCreateItemWithIdentifier, GetCurrentEventTime());
    event->SetParameter(kEventParamDirectObject, typeHIToolbarRef, sizeof toolbar, &toolbar);
    event->SetParameter(0x74626969 /* 'tbii' */, 0x63667374 /* 'cfst' */, id.size(), id.data());
    HIToolbarItemRecord* made = nullptr;
    // The status is not looked at: success is judged by whether a handler put an item into the
    // event. That item is read before the event is released.
    toolbar->SendEvent(event);
    size_t size = 0;
    event->GetParameter(kEventParamToolbarItem, typeHIToolbarItemRef, sizeof made, &size, &made);
    event->Release();
    // The item is handed on without a retain, so the handler's reference becomes the caller's. It
    // is not yet in the toolbar; the caller inserts it.
    if (!made) return kParamErr;
    *item = made;
    return noErr;
}

// ---- Items

OSStatus HIToolbarItemCreate(CFStringRef identifier, OptionBits attributes, HIToolbarItemRef* item)
{
    if (!item) return kParamErr;
    auto* made = new HIToolbarItemRecord;
    ++sLiveItems;
    made->identifier = Text(identifier);
    made->attributes = attributes;
    *item = made;
    return noErr;
}

void HIToolbarItemRetain(HIToolbarItemRef item)
{
    if (item) ++item->refs;
}

void HIToolbarItemRelease(HIToolbarItemRef item)
{
    // The toolbar's own reference keeps the count above zero for an item it shows, as long as
    // retains and releases balance.
    if (!item || --item->refs > 0) return;
    delete item;
    --sLiveItems;
}

EventTarget* HIToolbarItemGetEventTarget(HIToolbarItemRef item) { return item; }
std::string HIToolbarItemGetIdentifier(HIToolbarItemRef item) { return item ? item->identifier : std::string(); }

OSStatus HIToolbarItemChangeAttributes(HIToolbarItemRef item, OptionBits setThese, OptionBits clearThese)
{
    if (!item) return kParamErr;
    // Clearing comes last, so a bit named in both masks ends up cleared: attributes 1 with 2 set
    // and 2 cleared stay 1.
    item->attributes = (item->attributes | setThese) & ~clearThese;
    return noErr;
}

OSStatus HIToolbarItemGetAttributes(HIToolbarItemRef item, OptionBits* attributes)
{
    if (!item || !attributes) return kParamErr;
    *attributes = item->attributes;
    return noErr;
}

HIToolbarRef HIToolbarItemGetToolbar(HIToolbarItemRef item) { return item ? item->toolbar : nullptr; }

OSStatus HIToolbarItemGetCommandID(HIToolbarItemRef item, MenuCommand* command)
{
    if (!item || !command) return kParamErr;
    *command = item->command;
    return noErr;
}

OSStatus HIToolbarItemSetCommandID(HIToolbarItemRef item, MenuCommand command)
{
    if (!item) return kParamErr;
    item->command = command;
    return noErr;
}

OSStatus HIToolbarItemSetEnabled(HIToolbarItemRef item, bool enabled)
{
    if (!item) return kParamErr;
    item->enabled = enabled;
    return noErr;
}

bool HIToolbarItemIsEnabled(HIToolbarItemRef item) { return item && item->enabled; }

OSStatus HIToolbarItemSetHelpText(HIToolbarItemRef item, CFStringRef shortText, CFStringRef longText)
{
    if (!item) return kParamErr;
    // Both texts are replaced on every call, and a null string empties its text.
    item->helpText = Text(shortText);
    item->longHelpText = Text(longText);
    return noErr;
}

std::string HIToolbarItemGetHelpText(HIToolbarItemRef item) { return item ? item->helpText : std::string(); }

OSStatus HIToolbarItemSetLabel(HIToolbarItemRef item, CFStringRef label)
{
    if (!item) return kParamErr;
    item->label = Text(label);
    return noErr;
}

std::string HIToolbarItemGetLabel(HIToolbarItemRef item) { return item ? item->label : std::string(); }

OSStatus HIToolbarItemSetImage(HIToolbarItemRef item, CGImageRef image)
{
    if (!item) return kParamErr;
    item->image = image ? image->image : nullptr;
    return noErr;
}

quartz::ImageRef HIToolbarItemGetImage(HIToolbarItemRef item) { return item ? item->image : nullptr; }

// ---- Windows

OSStatus GetWindowToolbar(WindowRef window, HIToolbarRef* toolbar)
{
    if (!window || !toolbar) return kParamErr;
    // A window without an entry gives a null toolbar and noErr. The toolbar is lent, not retained,
    // so the caller must not release it.
    auto found = WindowStates().find(window);
    *toolbar = found == WindowStates().end() ? nullptr : found->second.toolbar;
    return noErr;
}

OSStatus SetWindowToolbar(WindowRef window, HIToolbarRef toolbar)
{
    if (!window) return kParamErr;
    WindowToolbarState& state = WindowStates()[window];
    // Setting the toolbar that is already there changes no counts.
    if (state.toolbar == toolbar) return noErr;
    // Retain and release both accept null, so this pair covers the first toolbar, a replacement
    // and taking it away. Visibility is a separate field and survives the change.
    HIToolbarRetain(toolbar);
    HIToolbarRelease(state.toolbar);
    state.toolbar = toolbar;
    return noErr;
}

OSStatus ShowHideWindowToolbar(WindowRef window, bool show, bool)
{
    if (!window) return kParamErr;
    // Remembered even without a toolbar; IsWindowToolbarVisible needs both the flag and a toolbar.
    // The animation argument is ignored.
    WindowStates()[window].visible = show;
    return noErr;
}

bool IsWindowToolbarVisible(WindowRef window)
{
    auto found = WindowStates().find(window);
    return found != WindowStates().end() && found->second.toolbar && found->second.visible;
}

OSStatus ChangeWindowAttributes(WindowRef window, uint32_t setThese, uint32_t clearThese)
{
    if (!window) return kParamErr;
    uint32_t& attributes = WindowStates()[window].attributes;
    // As with item attributes, a bit in both masks ends up cleared.
    attributes = (attributes | setThese) & ~clearThese;
    return noErr;
}

uint32_t GetWindowAttributes(WindowRef window)
{
    auto found = WindowStates().find(window);
    return found == WindowStates().end() ? 0 : found->second.attributes;
}

OSStatus SetAutomaticControlDragTrackingEnabledForWindow(WindowRef window, bool enabled)
{
    if (!window) return kParamErr;
    WindowStates()[window].dragTracking = enabled;
    return noErr;
}

bool IsAutomaticControlDragTrackingEnabledForWindow(WindowRef window)
{
    auto found = WindowStates().find(window);
    return found != WindowStates().end() && found->second.dragTracking;
}

// Call this when a window goes away: the map is keyed by the WindowRef, and a later window with
// the same value would otherwise take over the old state.
void ForgetWindowToolbar(WindowRef window)
{
    auto found = WindowStates().find(window);
    if (found == WindowStates().end()) return;
    // Copied out first, because erase destroys the entry. The release follows the erase, so the
    // map no longer names the toolbar when it may be deleted.
    HIToolbarRecord* toolbar = found->second.toolbar;
    WindowStates().erase(found);
    HIToolbarRelease(toolbar);
}

// ---- A person at the toolbar

OSStatus UserMoveToolbarItem(HIToolbarRef toolbar, long from, long to)
{
    if (!toolbar || from < 0 || size_t(from) >= toolbar->items.size()) return kParamErr;
    // The target is a position in the list after the item is taken out, hence size - 1 at most.
    // Moving A from 0 to 2 in A B C D leaves B C D, then gives B C A D.
    to = std::clamp<long>(to, 0, long(toolbar->items.size()) - 1);
    HIToolbarItemRecord* item = toolbar->items[size_t(from)];
    toolbar->items.erase(toolbar->items.begin() + from);
    // The pointer moves together with its reference, so no count changes.
    toolbar->items.insert(toolbar->items.begin() + to, item);
    SendToolbarEvent(toolbar, kEventToolbarLayoutChanged, nullptr, -1);
    return noErr;
}

OSStatus UserRemoveToolbarItem(HIToolbarRef toolbar, long index)
{
    if (!toolbar || index < 0 || size_t(index) >= toolbar->items.size()) return kParamErr;
    HIToolbarItemRecord* item = toolbar->items[size_t(index)];
    // This binds the person only; HIToolbarRemoveItemAtIndex does not look at the attribute.
    if (item->attributes & kHIToolbarItemCantBeRemoved) return kParamErr;
    // Held for the events, which name it.
    HIToolbarItemRetain(item);
    // The item leaves before the events go out, so handlers find the shortened toolbar and an item
    // without one; the index they get is its former position.
    toolbar->items.erase(toolbar->items.begin() + index);
    item->toolbar = nullptr;
    HIToolbarItemRelease(item);
    SendToolbarEvent(toolbar, kEventToolbarItemRemoved, item, index);
    SendToolbarEvent(toolbar, kEventToolbarLayoutChanged, nullptr, -1);
    // Ends the hold taken above; if nobody else kept the item, it is deleted here.
    HIToolbarItemRelease(item);
    return noErr;
}

OSStatus UserClickToolbarItem(HIToolbarItemRef item)
{
    if (!item) return kParamErr;
    // A disabled item sends no event, and its caller gets the same answer as for a click that no
    // handler took.
    if (!item->enabled) return eventNotHandledErr;
    // A handler may release the item or remove it from its toolbar, so it is held until the event
    // has been sent and released.
    HIToolbarItemRetain(item);
    CarbonEvent* event = CarbonEvent::Create(kEventClassToolbarItem, kEventToolbarItemPerformAction, GetCurrentEventTime());
    event->SetParameter(kEventParamDirectObject, typeHIToolbarItemRef, sizeof item, &item);
    const OSStatus status = item->SendEvent(event);
    event->Release();
    HIToolbarItemRelease(item);
    return status;
}

size_t CountLiveToolbars() { return sLiveToolbars; }
size_t CountLiveToolbarItems() { return sLiveItems; }

} // namespace platform::carbon
