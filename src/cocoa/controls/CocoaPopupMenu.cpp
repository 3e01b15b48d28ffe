/*
 * Backs a popup menu pane with an AppKit popup button, which itself stores the rows, titles and
 * selection. The pane's methods look up the controller for each call and pass the work on,
 * answering with neutral values when there is none. Each row can carry a runtime object as its
 * tag, and the controller holds a lock on it for as long as it is there. Selection changes reach
 * the pane through selectionChanged, which compares against the last index reported. Both creation
 * and later moves widen the pane's frame to suit the button.
 */
#include "cocoa/controls/CocoaPopupMenu.h"

#include <cmath>
#include <cstring>

#include "cocoa/NSStringOXXtra.h"
#include "cocoa/controls/CocoaPushButton.h"
#include "cocoa/panes/CocoaConversions.h"
#include "cocoa/panes/CocoaFonts.h"
#include "core/util/Assert.h"
#include "platform/objc/AutoreleasePool.h"
#include "text/TextTransforms.h"
#include "windows/panes/CocoaPaneDelegate.h"

namespace appkit = platform::appkit;
namespace objc = platform::objc;
using objc::BOOL;
using objc::NO;
using objc::YES;

namespace {

// The caption as the menu shows it: '&' markers taken out, UTF-8.
std::string Caption(const string& text) { return UTF8Bytes(StripAmpersand(text, nullptr)); }

// Lets the callers handle a missing button and a missing item with a single null check.
appkit::MenuItem* ItemAt(appkit::PopUpButton* b, long index) { return b ? b->itemAtIndex(index) : nullptr; }

} // namespace

// Adds 4 to each side and sets a fixed height of 32 placed around the pane's middle. A pane at
// 100, 50 of 120 by 20 gives a button at 96, 43 of 128 by 32. Pass the pane's own frame: a result
// passed in again would grow by another 8.
appkit::Rect PopupButtonFrame(appkit::Rect frame)
{
    const float x = float(frame.origin.x), y = float(frame.origin.y);
    const float w = float(frame.size.width), h = float(frame.size.height);
    return appkit::Rect{{x - 4.0f, y + h * 0.5f - 17.0f}, {w + 8.0f, 32.0f}};
}

// ---- CocoaPopupMenu

CocoaPopupMenu::CocoaPopupMenu(ComboBoxControl* control, PopupMenuDelegate* delegate, const FontStructure& font,
                               SubPane* parent, int panelIndex, Rect bounds)
    : PopupMenu(control, delegate, font, parent, panelIndex, bounds, false, false)
{
    objc::AutoreleaseScope pool;
    objc::Ref<OXPopupButtonController> made =
        OXPopupButtonController::Make(PaneRectInParentView(parent, bounds), this, delegate);
    if (mCocoaDelegate) mCocoaDelegate->SetController(made.get());
    // Must follow SetController, as the font reaches the button through the controller.
    FontChanged();
}

// Rows hold locks on their data objects, and clearing the menu releases them.
CocoaPopupMenu::~CocoaPopupMenu() { ResetContent(); }

// Raises an alert when the pane has no controller of this class, and then still returns null. Use
// it where a controller is expected; ResetContent looks first to avoid the alert.
OXPopupButtonController* controller(CocoaPopupMenu* pane)
{
    auto* retval = pane && pane->mCocoaDelegate
                       ? dynamic_cast<OXPopupButtonController*>(pane->mCocoaDelegate->GetController())
                       : nullptr;
    if (!retval) DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, "Common/Cocoa/CocoaPopupMenu", 21, "retval", nullptr);
    return retval;
}

// The present count is the index just past the last row, so the new row goes to the end.
void CocoaPopupMenu::AddItem(const string& text, void* data) { InsertItem(GetCount(), text, data); }

void CocoaPopupMenu::AddItems(SimpleVector<string>* items)
{
    if (!items) return;
    SelectPane();
    for (const string& text : *items) AddItem(text, nullptr);
}

void CocoaPopupMenu::InsertItem(int row, const string& text, void* data)
{
    // The caption is turned into a temporary UTF-8 string that lives until the call ends. The data
    // pointer must be a RuntimeObject or null, since the controller locks it.
    objc::AutoreleaseScope pool;
    if (OXPopupButtonController* c = controller(this))
        c->insertItemWithTitle_withTag_atIndex(Caption(text).c_str(), static_cast<RuntimeObject*>(data), row);
}

void CocoaPopupMenu::ChangeItem(int row, const string& text)
{
    OXPopupButtonController* c = controller(this);
    // An item can be found only through a controller and its button, so both may be used unchecked
    // inside. The row keeps its tag; only the title changes.
    if (appkit::MenuItem* item = ItemAt(c ? c->button() : nullptr, row)) {
        item->setTitle(Caption(text).c_str());
        c->button()->setNeedsDisplay(true);
    }
}

void CocoaPopupMenu::AddSeparator()
{
    OXPopupButtonController* c = controller(this);
    if (appkit::PopUpButton* b = c ? c->button() : nullptr) b->menu()->addItem(appkit::MenuItem::separatorItem());
}

void CocoaPopupMenu::RemoveItem(int row)
{
    if (OXPopupButtonController* c = controller(this)) c->removeItemAtIndex(row);
}

void CocoaPopupMenu::ResetContent()
{
    // Tested here first because the destructor comes this way too, when a controller may no longer
    // be there and that is no error.
    if (!mCocoaDelegate || !mCocoaDelegate->GetController()) return;
    if (OXPopupButtonController* c = controller(this)) c->removeAllItems();
}

int CocoaPopupMenu::GetCount()
{
    OXPopupButtonController* c = controller(this);
    appkit::PopUpButton* b = c ? c->button() : nullptr;
    return b ? int(b->numberOfItems()) : 0;
}

string CocoaPopupMenu::GetPopupItem(int row)
{
    OXPopupButtonController* c = controller(this);
    appkit::MenuItem* item = ItemAt(c ? c->button() : nullptr, row);
    // Decodes the title the menu shows, so '&' markers removed on the way in do not come back. A
    // row without an item gives an empty string.
    return item ? string::FromBytes(item->title(), std::strlen(item->title()), kEncodingUTF8) : string();
}

void* CocoaPopupMenu::GetItemData(int row)
{
    OXPopupButtonController* c = controller(this);
    return c ? c->tagForItemAtIndex(row) : nullptr;
}

void CocoaPopupMenu::SetItemData(int row, void* data)
{
    if (OXPopupButtonController* c = controller(this)) c->setTag_forItemAtIndex(static_cast<RuntimeObject*>(data), row);
}

int CocoaPopupMenu::Selection()
{
    OXPopupButtonController* c = controller(this);
    appkit::PopUpButton* b = c ? c->button() : nullptr;
    // Without a button the answer is -1, which no row has.
    return b ? int(b->indexOfSelectedItem()) : -1;
}

void CocoaPopupMenu::SetSelection(int row, bool notify)
{
    OXPopupButtonController* c = controller(this);
    appkit::PopUpButton* b = c ? c->button() : nullptr;
    if (!b) return;
    b->selectItemAtIndex(row);
    // The row shown now is the last one reported: the person choosing it
    // again raises no second Change.
    c->setLastSelected(b->indexOfSelectedItem());
    // Change runs after the button and the last reported index are up to date, so a handler that
    // asks for the selection gets the new row. mLastSelection is set only after it.
    if (notify) Change();
    mLastSelection = row;
}

void CocoaPopupMenu::FontChanged()
{
    if (OXPopupButtonController* c = controller(this)) c->setOXFontStructure(&mFont);
}

bool CocoaPopupMenu::UpdateBounds(Rect* bounds)
{
    // A missing controller or null bounds leaves the button where it is; the result is true either
    // way.
    if (OXPopupButtonController* c = controller(this); c && bounds) c->setOXFrame(bounds);
    return true;
}

objc::Object* CocoaPopupMenu::getControlHandle()
{
    OXPopupButtonController* c = controller(this);
    return c ? c->view() : nullptr;
}

// ---- OXPopupButtonController

objc::Ref<OXPopupButtonController> OXPopupButtonController::Make(appkit::Rect frame, PopupMenu* owner,
                                                                 PopupMenuDelegate* delegate)
{
    auto controller = objc::Ref<OXPopupButtonController>::Adopt(new OXPopupButtonController);
    controller->setOwner(owner);
    controller->mOXDelegate = delegate;
    controller->mLastSelected = 0;
    // The button gets the widened frame at once, by the same rule setFrame applies later.
    objc::Ref<OXNSPopUpButton> button = OXNSPopUpButton::Make(PopupButtonFrame(frame));
    button->setDelegate(controller.get());
    controller->addSubView(button.get());
    controller->setView(button.get());
    return controller;
}

appkit::PopUpButton* OXPopupButtonController::button() const { return dynamic_cast<appkit::PopUpButton*>(view()); }

// Reports a choice once. If the last index was 0 and the person picks 2, 2 is stored and Change
// runs; picking 2 again ends at the comparison. If the handler moves the selection to 1, then 1 is
// what is stored at the end.
void OXPopupButtonController::selectionChanged()
{
    appkit::PopUpButton* b = button();
    PopupMenu* pane = oxButton();
    if (!b || !pane) return;
    const long i = b->indexOfSelectedItem();
    if (i == mLastSelected) return;
    // The handler may close the pane, so the controller holds itself until its last member is
    // written.
    objc::Ref<OXPopupButtonController> keep = objc::Ref<OXPopupButtonController>::Retain(this);
    // The pane's Change protects the pane; the handler may change the
    // selection again, and that is what was reported last.
    mLastSelected = int32_t(i);
    pane->Change();
    // The button is fetched afresh, as the view may be gone once the handler returns.
    if (appkit::PopUpButton* now = button()) mLastSelected = int32_t(now->indexOfSelectedItem());
}

BOOL OXPopupButtonController::mouseDownToDelegate(Event*)
{
    PopupMenu* pane = oxButton();
    if (!pane) return NO;
    // The position comes from MouseInWindow and not from the event, which is left unused.
    const Point p = MouseInWindow();
    return pane->MouseDown(p.h, p.v) ? YES : NO;
}

BOOL OXPopupButtonController::mouseUpToDelegate(Event*)
{
    PopupMenu* pane = oxButton();
    if (!pane) return NO;
    const Point p = MouseInWindow();
    return pane->MouseUp(p.h, p.v) ? YES : NO;
}

BOOL OXPopupButtonController::resignFirstResponderToDelegate()
{
    // The pane hears of the loss of focus, but cannot refuse it: the answer is YES in any case.
    if (PopupMenu* pane = oxButton()) pane->LostFocus();
    return YES;
}

// Takes the pane's frame, not the button's, and widens it before the base class applies it.
void OXPopupButtonController::setFrame(appkit::Rect frame) { OXPaneController::setFrame(PopupButtonFrame(frame)); }

void OXPopupButtonController::setOXFontStructure(const FontStructure* font)
{
    appkit::PopUpButton* b = button();
    if (!b || !font) return;
    // Only bold and italic are taken from the font; both can be set together as separate bits.
    // They go to the items present at this call.
    const unsigned traits = (font->bold ? appkit::kMenuBoldTrait : 0u) | (font->italic ? appkit::kMenuItalicTrait : 0u);
    for (long i = 0; i < b->numberOfItems(); ++i)
        if (appkit::MenuItem* item = b->itemAtIndex(i)) item->setAttributedTitleTraits(traits);
    b->setNeedsDisplay(true);
}

void OXPopupButtonController::insertItemWithTitle_withTag_atIndex(const char* title, RuntimeObject* tag, long index)
{
    appkit::PopUpButton* b = button();
    if (!b) return;
    b->insertItemWithTitle_atIndex(title, index);
    // The tag must land on the row just made. An index outside the menu counts as the end: with 3
    // rows after the insert, index -1 or 7 puts the tag on row 2.
    if (tag) setTag_forItemAtIndex(tag, index < 0 || index >= b->numberOfItems() ? b->numberOfItems() - 1 : index);
}

void OXPopupButtonController::setTag_forItemAtIndex(RuntimeObject* tag, long index)
{
    appkit::MenuItem* item = ItemAt(button(), index);
    if (!item) return;
    auto* old = reinterpret_cast<RuntimeObject*>(item->tag());
    // The new object is locked before the old one is unlocked. If both are the same object, the
    // other order could free it in between. A null tag simply releases what the row held.
    if (tag) RuntimeLockObject(tag);
    item->setTag(reinterpret_cast<intptr_t>(tag));
    if (old) RuntimeUnlockObject(old);
}

RuntimeObject* OXPopupButtonController::tagForItemAtIndex(long index) const
{
    appkit::MenuItem* item = ItemAt(button(), index);
    // The pointer is handed out without a further lock, so it is good only while the row or
    // someone else holds the object.
    return item ? reinterpret_cast<RuntimeObject*>(item->tag()) : nullptr;
}

void OXPopupButtonController::removeItemAtIndex(long index)
{
    appkit::PopUpButton* b = button();
    if (!ItemAt(b, index)) return;
    // The tag is a plain number to the menu item, which would not release the object, so it is
    // cleared while the row still exists.
    setTag_forItemAtIndex(nullptr, index);
    b->removeItemAtIndex(index);
}

void OXPopupButtonController::removeAllItems()
{
    appkit::PopUpButton* b = button();
    if (!b) return;
    // All tags are released before the rows go, because afterwards no item is left to find them
    // through.
    for (long i = 0; i < b->numberOfItems(); ++i) setTag_forItemAtIndex(nullptr, i);
    b->removeAllItems();
}

// ---- OXNSPopUpButton

objc::Ref<OXNSPopUpButton> OXNSPopUpButton::Make(appkit::Rect frame)
{
    return objc::Ref<OXNSPopUpButton>::Adopt(new OXNSPopUpButton(frame));
}

OX_OBJC_DEFINE_CLASS(OXPopupButtonController, "OXPopupButtonController");
OX_OBJC_METHOD(OXPopupButtonController, "button", &OXPopupButtonController::button);
OX_OBJC_METHOD(OXPopupButtonController, "selectionChanged", &OXPopupButtonController::selectionChanged);
OX_OBJC_METHOD(OXPopupButtonController, "insertItemWithTitle:withTag:atIndex:",
               &OXPopupButtonController::insertItemWithTitle_withTag_atIndex);
OX_OBJC_METHOD(OXPopupButtonController, "setTag:forItemAtIndex:", &OXPopupButtonController::setTag_forItemAtIndex);
OX_OBJC_METHOD(OXPopupButtonController, "tagForItemAtIndex:", &OXPopupButtonController::tagForItemAtIndex);
OX_OBJC_METHOD(OXPopupButtonController, "removeItemAtIndex:", &OXPopupButtonController::removeItemAtIndex);
OX_OBJC_METHOD(OXPopupButtonController, "removeAllItems", &OXPopupButtonController::removeAllItems);
OX_OBJC_DEFINE_CLASS(OXNSPopUpButton, "OXNSPopUpButton");
OX_CONTROL_VIEW_METHODS(OXNSPopUpButton);
