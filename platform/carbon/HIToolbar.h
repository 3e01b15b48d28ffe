// The window toolbar of the Carbon era: toolbars and their items, each
// with an identifier, attributes, a command number, a label, help, an image
// and an enabled state, reference counted and attached to windows. A
// toolbar's handlers hear of an item a person removed, a layout a person
// changed and the request for its selectable identifiers; an item's
// handlers hear of its perform-action. Tests stand in for the person:
// UserMoveToolbarItem, UserRemoveToolbarItem and UserClickToolbarItem.
//
// Compiled code and the library find these functions by name in the
// Carbon framework (CarbonFunctions.h), as they did on the platform.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/carbon/CarbonEvents.h"
#include "platform/carbon/QuickDrawPort.h"
#include "platform/corefoundation/CFString.h"
#include "platform/quartz/Image.h"

namespace platform::carbon {

using HIToolbarRef = struct HIToolbarRecord*;
using HIToolbarItemRef = struct HIToolbarItemRecord*;
using OptionBits = uint32_t;
using MenuCommand = uint32_t;

// An image handed across by pointer; CGImageRelease frees the handle.
struct CGImageHandle {
    quartz::ImageRef image;
};
using CGImageRef = CGImageHandle*;
CGImageRef CGImageCreateWithImage(quartz::ImageRef image);
void CGImageRelease(CGImageRef image);

// The items' list that HIToolbarCopyItems answers: one reference, released
// with HIToolbarItemListRelease; each entry is held while the list lives.
using HIToolbarItemListRef = struct HIToolbarItemList*;
size_t HIToolbarItemListCount(HIToolbarItemListRef list);
HIToolbarItemRef HIToolbarItemListAt(HIToolbarItemListRef list, size_t index);
void HIToolbarItemListRelease(HIToolbarItemListRef list);

// The standard items' identifiers.
constexpr const char* kHIToolbarSeparatorIdentifier = "com.apple.hitoolbox.toolbar.separator";
constexpr const char* kHIToolbarSpaceIdentifier = "com.apple.hitoolbox.toolbar.space";
constexpr const char* kHIToolbarFlexibleSpaceIdentifier = "com.apple.hitoolbox.toolbar.flexiblespace";

// Item attributes.
enum : OptionBits {
    kHIToolbarItemAllowDuplicates = 1u << 0,
    kHIToolbarItemCantBeRemoved = 1u << 1,
    kHIToolbarItemAnchoredLeft = 1u << 2,
    kHIToolbarItemIsSeparator = 1u << 3,
    kHIToolbarItemSendCmdToUserFocus = 1u << 4,
    kHIToolbarItemLabelDisabled = 1u << 5,
    kHIToolbarItemDisabled = 1u << 6,
    kHIToolbarItemSelected = 1u << 7,
};

// Events.
constexpr OSType kEventClassToolbar = 0x74626172;      // 'tbar'
constexpr OSType kEventClassToolbarItem = 0x74626974;  // 'tbit'
enum : uint32_t {
    kEventToolbarGetDefaultIdentifiers = 1,
    kEventToolbarGetAllowedIdentifiers = 2,
    kEventToolbarCreateItemWithIdentifier = 3,
    kEventToolbarItemAdded = 5,
    kEventToolbarItemRemoved = 6,
    kEventToolbarGetSelectableIdentifiers = 10,
    kEventToolbarLayoutChanged = 9,
};
enum : uint32_t { kEventToolbarItemPerformAction = 8 };
constexpr OSType kEventParamToolbarItem = 0x74626974;  // 'tbit': an HIToolbarItemRef
constexpr OSType kEventParamToolbar = 0x74626172;      // 'tbar': an HIToolbarRef
constexpr OSType kEventParamIndex = 0x696e6478;        // 'indx': uint32_t
constexpr OSType typeHIToolbarItemRef = 0x74626974;
constexpr OSType typeHIToolbarRef = 0x74626172;

// Window attributes a toolbar uses.
enum : uint32_t { kWindowToolbarButtonAttribute = 64 };

// ---- Toolbars
OSStatus HIToolbarCreate(CFStringRef identifier, OptionBits attributes, HIToolbarRef* toolbar);
void HIToolbarRetain(HIToolbarRef toolbar);
void HIToolbarRelease(HIToolbarRef toolbar);
std::string HIToolbarGetIdentifier(HIToolbarRef toolbar);
EventTarget* HIToolbarGetEventTarget(HIToolbarRef toolbar);
// The toolbar holds each item it shows.
OSStatus HIToolbarAppendItem(HIToolbarRef toolbar, HIToolbarItemRef item);
OSStatus HIToolbarInsertItemAtIndex(HIToolbarRef toolbar, HIToolbarItemRef item, long index);
OSStatus HIToolbarRemoveItemAtIndex(HIToolbarRef toolbar, long index);
OSStatus HIToolbarCopyItems(HIToolbarRef toolbar, HIToolbarItemListRef* items);
// A standard item for a standard identifier, else one made by the
// toolbar's create-item handlers; one reference for the caller.
OSStatus HIToolbarCreateItemWithIdentifier(HIToolbarRef toolbar, CFStringRef identifier, const void* configData,
                                           HIToolbarItemRef* item);

// ---- Items
OSStatus HIToolbarItemCreate(CFStringRef identifier, OptionBits attributes, HIToolbarItemRef* item);
void HIToolbarItemRetain(HIToolbarItemRef item);
void HIToolbarItemRelease(HIToolbarItemRef item);
EventTarget* HIToolbarItemGetEventTarget(HIToolbarItemRef item);
std::string HIToolbarItemGetIdentifier(HIToolbarItemRef item);
OSStatus HIToolbarItemChangeAttributes(HIToolbarItemRef item, OptionBits setThese, OptionBits clearThese);
OSStatus HIToolbarItemGetAttributes(HIToolbarItemRef item, OptionBits* attributes);
// The toolbar that shows the item; nil for none.
HIToolbarRef HIToolbarItemGetToolbar(HIToolbarItemRef item);
OSStatus HIToolbarItemGetCommandID(HIToolbarItemRef item, MenuCommand* command);
OSStatus HIToolbarItemSetCommandID(HIToolbarItemRef item, MenuCommand command);
OSStatus HIToolbarItemSetEnabled(HIToolbarItemRef item, bool enabled);
bool HIToolbarItemIsEnabled(HIToolbarItemRef item);
OSStatus HIToolbarItemSetHelpText(HIToolbarItemRef item, CFStringRef shortText, CFStringRef longText);
std::string HIToolbarItemGetHelpText(HIToolbarItemRef item);
OSStatus HIToolbarItemSetLabel(HIToolbarItemRef item, CFStringRef label);
std::string HIToolbarItemGetLabel(HIToolbarItemRef item);
// The item keeps the image; the caller still releases its handle.
OSStatus HIToolbarItemSetImage(HIToolbarItemRef item, CGImageRef image);
quartz::ImageRef HIToolbarItemGetImage(HIToolbarItemRef item);

// ---- Windows
OSStatus GetWindowToolbar(WindowRef window, HIToolbarRef* toolbar);
// The window holds its toolbar; nil takes it away.
OSStatus SetWindowToolbar(WindowRef window, HIToolbarRef toolbar);
OSStatus ShowHideWindowToolbar(WindowRef window, bool show, bool animate);
bool IsWindowToolbarVisible(WindowRef window);
OSStatus ChangeWindowAttributes(WindowRef window, uint32_t setThese, uint32_t clearThese);
uint32_t GetWindowAttributes(WindowRef window);
OSStatus SetAutomaticControlDragTrackingEnabledForWindow(WindowRef window, bool enabled);
bool IsAutomaticControlDragTrackingEnabledForWindow(WindowRef window);
// Forgets what the model keeps for the window, its toolbar released.
void ForgetWindowToolbar(WindowRef window);

// ---- A person at the toolbar (tests)
// Drags the item at from to the position to: the layout-changed event.
OSStatus UserMoveToolbarItem(HIToolbarRef toolbar, long from, long to);
// Drags the item at index off the toolbar (refused for one that cannot be
// removed): the item-removed event, then the layout-changed event.
OSStatus UserRemoveToolbarItem(HIToolbarRef toolbar, long index);
// Clicks the item: its perform-action event; the handlers' answer.
OSStatus UserClickToolbarItem(HIToolbarItemRef item);

// Objects alive (tests).
size_t CountLiveToolbars();
size_t CountLiveToolbarItems();

} // namespace platform::carbon
