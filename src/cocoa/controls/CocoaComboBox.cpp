/*
 * Puts a native combo box behind the PopupMenu interface. Calls on the pane go through
 * controller(), which finds the OXComboBoxController in mCocoaDelegate, and from there to the
 * OXNSComboBox. In the other direction, notifications and events from the box reach the
 * controller, which turns them into pane calls such as Change, TextChanged and KeyDown. The box
 * keeps mItems in step with its list of values, so that a row index means the same in both. While
 * the box is edited its text selection lives in the window's field editor; at other times
 * mSelection stands in for it.
 */
#include "cocoa/controls/CocoaComboBox.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "cocoa/NSStringOXXtra.h"
#include "cocoa/controls/CocoaPushButton.h"
#include "cocoa/panes/CocoaConversions.h"
#include "cocoa/panes/CocoaFonts.h"
#include "core/util/Assert.h"
#include "platform/appkit/Utf16Text.h"
#include "platform/appkit/Window.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/objc/NotificationCenter.h"
#include "platform/objc/Send.h"
#include "windows/panes/CocoaPaneDelegate.h"
#include "windows/panes/WindowPane.h"

namespace appkit = platform::appkit;
namespace objc = platform::objc;
using objc::BOOL;
using objc::NO;
using objc::YES;

namespace {

// The virtual key code of the Tab key. It stays the same with Shift held, although the character
// then changes.
constexpr unsigned short kTabKeyCode = 48;

std::string UTF8(const string& text) { return UTF8Bytes(text); }

string FromUTF8(const std::string& text) { return string::FromBytes(text.data(), text.size(), kEncodingUTF8); }

} // namespace

// A pane at (20, 100) of 120 by 30 gives x = 16, y = 100 + 15 - 13 = 102, width 128 and height 24.
// The box's middle is then at y = 114, one less than the pane's 115.
appkit::Rect ComboBoxFrame(appkit::Rect frame)
{
    const float x = float(frame.origin.x), y = float(frame.origin.y);
    const float w = float(frame.size.width), h = float(frame.size.height);
    return appkit::Rect{{x - 4.0f, y + h * 0.5f - 13.0f}, {w + 8.0f, 24.0f}};
}

// ---- CocoaComboBox

CocoaComboBox::CocoaComboBox(ComboBoxControl* control, PopupMenuDelegate* delegate, const FontStructure& font,
                             SubPane* parent, int panelIndex, Rect bounds)
    : PopupMenu(control, delegate, font, parent, panelIndex, bounds, false, false)
{
    // Declared first and so destroyed last: autoreleased objects from the set-up below live until
    // the constructor is done.
    objc::AutoreleaseScope pool;
    objc::Ref<OXComboBoxController> made =
        OXComboBoxController::Make(PaneRectInParentView(parent, bounds), this, delegate);
    // Must come before SetAutoComplete and FontChanged. Both look the controller up through
    // mCocoaDelegate, and without it they would raise the alert in controller() and change
    // nothing.
    if (mCocoaDelegate) mCocoaDelegate->SetController(made.get());
    SetAutoComplete(control && control->mAutoComplete);
    FontChanged();
}

// Empties the list while the controller can still be reached, which drops the box's references to
// its rows and, through them, their tags.
CocoaComboBox::~CocoaComboBox() { ResetContent(); }

// Gives null in three cases: no mCocoaDelegate, no controller set in it, or a controller of
// another class. Callers have to test the result.
OXComboBoxController* controller(CocoaComboBox* pane)
{
    auto* retval = pane && pane->mCocoaDelegate
                       ? dynamic_cast<OXComboBoxController*>(pane->mCocoaDelegate->GetController())
                       : nullptr;
    // Reported, and the caller goes on without it (the older form ended the application).
    if (!retval) DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, "Common/Cocoa/CocoaComboBox", 23, "retval", nullptr);
    return retval;
}

// data must be null or point to a RuntimeObject. The cast from void* checks nothing, and the new
// row locks the object.
void CocoaComboBox::AddItem(const string& text, void* data)
{
    if (OXComboBoxController* c = controller(this))
        c->addItemWithTitle_withTag(UTF8(text).c_str(), static_cast<RuntimeObject*>(data));
}

// Appends in list order with no tags. A null list returns before the pane is selected.
void CocoaComboBox::AddItems(SimpleVector<string>* items)
{
    if (!items) return;
    SelectPane();
    for (const string& text : *items) AddItem(text, nullptr);
}

// A row below 0 or past the end appends: with three rows, both -1 and 7 insert at 3.
void CocoaComboBox::InsertItem(int row, const string& text, void* data)
{
    if (OXComboBoxController* c = controller(this))
        c->insertItemWithTitle_withTag_atIndex(UTF8(text).c_str(), static_cast<RuntimeObject*>(data), row);
}

// The row keeps its tag, and stays selected if it was; a row out of range is ignored.
void CocoaComboBox::ChangeItem(int row, const string& text)
{
    if (OXComboBoxController* c = controller(this)) c->setTitle_atIndex(UTF8(text).c_str(), row);
}

void CocoaComboBox::RemoveItem(int row)
{
    if (OXComboBoxController* c = controller(this)) c->removeItemAtIndex(row);
}

// Tests for the controller itself before calling controller(), so that clearing a pane without
// one, as the destructor may, shows no alert.
void CocoaComboBox::ResetContent()
{
    if (!mCocoaDelegate || !mCocoaDelegate->GetController()) return;
    if (OXComboBoxController* c = controller(this)) c->removeAllItems();
}

int CocoaComboBox::GetCount()
{
    OXComboBoxController* c = controller(this);
    return c ? int(c->numberOfItems()) : 0;
}

// A row out of range gives an empty string, the same answer as a row with a blank caption.
string CocoaComboBox::GetPopupItem(int row)
{
    OXComboBoxController* c = controller(this);
    OXComboBoxItem* item = c ? c->itemAtIndex(row) : nullptr;
    return item ? FromUTF8(item->stringValue()) : string();
}

// The pointer is borrowed: no reference is added for the caller, so it is good only as long as
// something, such as the row, holds the object.
void* CocoaComboBox::GetItemData(int row)
{
    OXComboBoxController* c = controller(this);
    return c ? c->tagForItemAtIndex(row) : nullptr;
}

void CocoaComboBox::SetItemData(int row, void* data)
{
    if (OXComboBoxController* c = controller(this)) c->setTag_forItemAtIndex(static_cast<RuntimeObject*>(data), row);
}

int CocoaComboBox::Selection()
{
    OXComboBoxController* c = controller(this);
    OXNSComboBox* box = c ? c->comboBox() : nullptr;
    return box ? int(box->indexOfSelectedItem()) : -1;
}

// mLastSelection is written last, so this assignment has not happened yet while Change runs, and
// it replaces whatever Change leaves there.
void CocoaComboBox::SetSelection(int row, bool notify)
{
    OXComboBoxController* c = controller(this);
    OXNSComboBox* box = c ? c->comboBox() : nullptr;
    if (!box) return;
    box->selectItemAtIndex(row);
    if (notify) Change();
    mLastSelection = row;
}

void CocoaComboBox::FontChanged()
{
    if (OXComboBoxController* c = controller(this)) c->setOXFontStructure(&mFont);
}

string CocoaComboBox::GetText()
{
    OXComboBoxController* c = controller(this);
    return c ? FromUTF8(c->text()) : string();
}

void CocoaComboBox::SetText(const string& text)
{
    if (OXComboBoxController* c = controller(this)) c->setText(UTF8(text).c_str());
}

// Positions and lengths count UTF-16 units, not characters: an emoji outside the basic plane
// counts as two.
unsigned long CocoaComboBox::GetSelStart()
{
    OXComboBoxController* c = controller(this);
    return c ? c->selectedRange().location : 0;
}

unsigned long CocoaComboBox::GetSelLength()
{
    OXComboBoxController* c = controller(this);
    return c ? c->selectedRange().length : 0;
}

// Keeps the present length, which is then cut to what fits. In "hello" with {1, 3} selected, a
// start of 4 gives {4, 1}. To set both ends, set the start first and the length after it.
void CocoaComboBox::SetSelStart(unsigned long start)
{
    OXComboBoxController* c = controller(this);
    if (!c) return;
    const appkit::Range now = c->selectedRange();
    c->setSelectedRange({start, now.length});
}

void CocoaComboBox::SetSelLength(unsigned long length)
{
    OXComboBoxController* c = controller(this);
    if (!c) return;
    const appkit::Range now = c->selectedRange();
    c->setSelectedRange({now.location, length});
}

void CocoaComboBox::SetAutoComplete(bool flag)
{
    OXComboBoxController* c = controller(this);
    if (OXNSComboBox* box = c ? c->comboBox() : nullptr) box->setCompletes(flag);
}

void CocoaComboBox::SetUseFocus(bool flag)
{
    OXComboBoxController* c = controller(this);
    // In AppKit's numbering 0 is the default focus ring and 1 is none.
    if (OXNSComboBox* box = c ? c->comboBox() : nullptr) box->setFocusRingType(flag ? 0 : 1);
}

// Answers true even when there is no controller or no bounds and nothing was moved.
bool CocoaComboBox::UpdateBounds(Rect* bounds)
{
    if (OXComboBoxController* c = controller(this); c && bounds) c->setOXFrame(bounds);
    return true;
}

objc::Object* CocoaComboBox::getControlHandle()
{
    OXComboBoxController* c = controller(this);
    return c ? c->view() : nullptr;
}

// ---- OXComboBoxItem

objc::Ref<OXComboBoxItem> OXComboBoxItem::Make(const char* title, RuntimeObject* tag)
{
    // Adopt takes over the reference that new creates, while setTag takes one of its own on the
    // tag.
    auto item = objc::Ref<OXComboBoxItem>::Adopt(new OXComboBoxItem);
    item->setStringValue(title);
    item->setTag(tag);
    return item;
}

OXComboBoxItem::~OXComboBoxItem()
{
    // Gives back the reference taken in setTag. The field is cleared first, so code run by the
    // unlock cannot find the old pointer in it.
    if (RuntimeObject* tag = std::exchange(mTag, nullptr)) RuntimeUnlockObject(tag);
}

void OXComboBoxItem::setTag(RuntimeObject* tag)
{
    // The new tag is locked before the old one is released. With the same object passed again and
    // this row its last holder, the other order would free it before the lock.
    if (tag) RuntimeLockObject(tag);
    if (RuntimeObject* old = std::exchange(mTag, tag)) RuntimeUnlockObject(old);
}

// ---- OXNSComboBox

objc::Ref<OXNSComboBox> OXNSComboBox::Make(appkit::Rect frame) { return objc::Ref<OXNSComboBox>::Adopt(new OXNSComboBox(frame)); }

// Follows "delegate" from object to object until a controller turns up, so another object may sit
// between the box and its controller.
OXComboBoxController* OXNSComboBox::oxController() const
{
    static const objc::SEL kDelegate = objc::SelectorFromString("delegate");
    std::vector<objc::Object*> seen;
    for (objc::Object* o = delegate(); o;) {
        if (auto* c = dynamic_cast<OXComboBoxController*>(o)) return c;
        // An object met twice means the chain is a loop, and without this test the walk would not
        // end. An object without a delegate method ends it too.
        if (std::find(seen.begin(), seen.end(), o) != seen.end() || !o->respondsToSelector(kDelegate)) return nullptr;
        seen.push_back(o);
        o = objc::Send<objc::Object*>(o, kDelegate);
    }
    return nullptr;
}

void OXNSComboBox::addItem(OXComboBoxItem* item) { insertItem_atIndex(item, long(mItems.size())); }

// The row enters mItems before its value enters the list, and the removals below work the other
// way round. In between, mItems is thus the longer of the two, and a value's index still has a row
// object.
void OXNSComboBox::insertItem_atIndex(OXComboBoxItem* item, long index)
{
    if (!item) return;
    if (index < 0 || index > long(mItems.size())) index = long(mItems.size());
    // Retain adds the box's own reference, so the caller may let go of the item after the call.
    mItems.insert(mItems.begin() + index, objc::Ref<OXComboBoxItem>::Retain(item));
    insertItemWithObjectValue_atIndex(item->stringValue(), index);
}

// The value goes first. The erase then drops the box's reference, which may destroy the row and
// release its tag.
void OXNSComboBox::removeItemAtIndex(long index)
{
    if (index < 0 || index >= long(mItems.size())) return;
    ComboBox::removeItemAtIndex(index);
    mItems.erase(mItems.begin() + index);
}

void OXNSComboBox::removeAllItems()
{
    ComboBox::removeAllItems();
    mItems.clear();
}

OXComboBoxItem* OXNSComboBox::itemAtIndex(long index) const
{
    return index >= 0 && index < long(mItems.size()) ? mItems[size_t(index)].get() : nullptr;
}

// Replaces the value by inserting the new one and removing the old one behind it. With A, B, C and
// row 1 renamed X, the values go A, X, B, C and then A, X, C. In between, mItems holds the same
// row object at 1 and 2.
void OXNSComboBox::setTitle_atIndex(const char* title, long index)
{
    OXComboBoxItem* item = itemAtIndex(index);
    if (!item) return;
    // Keeps the row object alive through both list changes, whatever happens to mItems meanwhile.
    objc::Ref<OXComboBoxItem> keep = objc::Ref<OXComboBoxItem>::Retain(item);
    // Read before the list changes, because inserting and removing can move or drop the selection.
    // It is restored at the end if this row had it.
    const long selected = indexOfSelectedItem();
    item->setStringValue(title);
    insertItem_atIndex(item, index);
    removeItemAtIndex(index + 1);
    if (selected == index) selectItemAtIndex(index);
}

// The list shows no tags, so its values need no update.
void OXNSComboBox::setTag_atIndex(RuntimeObject* tag, long index)
{
    if (OXComboBoxItem* item = itemAtIndex(index)) item->setTag(tag);
}

void OXNSComboBox::mouseDown(Event* event)
{
    // The controller hears of the click before the box handles it. Its answer is dropped, so it
    // cannot stop the box from opening or tracking.
    if (OXComboBoxController* c = oxController()) (void)c->mouseDownToDelegate(event);
    ComboBox::mouseDown(event);
}

void OXNSComboBox::mouseUp(Event* event)
{
    if (OXComboBoxController* c = oxController()) (void)c->mouseUpToDelegate(event);
    ComboBox::mouseUp(event);
}

// Does not call the base class, so the wheel does not change the box's value here. What the
// controller refuses goes on to the next responder; without a controller the event ends here.
void OXNSComboBox::scrollWheel(Event* event)
{
    OXComboBoxController* c = oxController();
    if (!c) return;
    static const objc::SEL kNext = objc::SelectorFromString("scrollWheel:");
    if (!c->scrollWheelToDelegate(event))
        if (objc::Object* next = nextResponder(); next && next->respondsToSelector(kNext))
            objc::Send<void>(next, kNext, event);
}

// As with the wheel, the base class is not called: a key the controller answers with NO goes to
// the next responder.
void OXNSComboBox::keyDown(Event* event)
{
    OXComboBoxController* c = oxController();
    if (!c) return;
    static const objc::SEL kNext = objc::SelectorFromString("keyDown:");
    if (!c->keyDownToDelegate(event))
        if (objc::Object* next = nextResponder(); next && next->respondsToSelector(kNext))
            objc::Send<void>(next, kNext, event);
}

bool OXNSComboBox::becomeFirstResponder()
{
    // The controller is told before the base class decides, so it hears of the attempt even if the
    // focus is then refused.
    if (OXComboBoxController* c = oxController()) c->becomeFirstResponderToDelegate();
    const bool became = ComboBox::becomeFirstResponder();
    if (became) setNeedsDisplay(true);
    return became;
}

// ---- OXComboBoxController

objc::Ref<OXComboBoxController> OXComboBoxController::Make(appkit::Rect frame, PopupMenu* owner,
                                                           PopupMenuDelegate* delegate)
{
    auto controller = objc::Ref<OXComboBoxController>::Adopt(new OXComboBoxController);
    controller->setOwner(owner);
    controller->mOXComboBoxDelegate = delegate;
    controller->mLastSelected = 0;
    objc::Ref<OXNSComboBox> box = OXNSComboBox::Make(ComboBoxFrame(frame));
    // This link is what lets oxController() find the controller for mouse, wheel, key and focus
    // events.
    box->setDelegate(controller.get());
    objc::NotificationCenter* center = objc::NotificationCenter::defaultCenter();
    // Passing the box as the object limits both observers to its own notifications; other combo
    // boxes' changes do not arrive here. The selector strings must match the names registered at
    // the end of the code.
    center->addObserver(controller.get(), objc::SelectorFromString("selectionChanged:"),
                        appkit::kComboBoxSelectionDidChangeNotification, box.get());
    center->addObserver(controller.get(), objc::SelectorFromString("textDidChange:"),
                        "NSControlTextDidChangeNotification", box.get());
    controller->addSubView(box.get());
    controller->setView(box.get());
    return controller;
}

// Takes the controller out of the notification centre, so that no later notification is sent to a
// destroyed object.
OXComboBoxController::~OXComboBoxController() { objc::NotificationCenter::defaultCenter()->removeObserver(this); }

// Null when there is no view or it is of another class, which is why the methods below test it.
OXNSComboBox* OXComboBoxController::comboBox() const { return dynamic_cast<OXNSComboBox*>(view()); }

void OXComboBoxController::textDidChange(Object*)
{
    if (PopupMenu* pane = oxComboBox()) pane->TextChanged();
}

void OXComboBoxController::selectionChanged(Object*)
{
    PopupMenu* pane = oxComboBox();
    if (!pane) return;
    // Change may run code that closes the pane and lets go of this controller. The extra reference
    // keeps this object valid until the method returns.
    objc::Ref<OXComboBoxController> keep = objc::Ref<OXComboBoxController>::Retain(this);
    if (isFirstResponder())
        if (auto* editor = dynamic_cast<appkit::TextView*>(fieldEditor())) {
            const appkit::TextRange r = editor->selectedRange();
            // Saves the editor's selection before the pane reacts, so selectedRange() can still
            // give it once editing has ended.
            mSelection = {(unsigned long)(r.location), (unsigned long)(r.length)};
        }
    // Change comes before TextChanged. The owner is then read again, because Change may have
    // cleared it.
    pane->Change();
    if (PopupMenu* still = oxComboBox()) still->TextChanged();
}

// YES means the key is used up. The pane gets it first; what it leaves can still move the focus if
// it is Tab.
BOOL OXComboBoxController::keyDownToDelegate(Event* event)
{
    PopupMenu* pane = oxComboBox();
    if (!pane || !event) return NO;
    const unsigned long flags = event->modifierFlags();
    const int carbon = NSKeyMaskToCarbonKeyMask(flags);
    const char* chars = event->characters();
    // Takes just the first byte of the characters; a key that produces none is passed as 0.
    unsigned char c = chars && *chars ? static_cast<unsigned char>(chars[0]) : 0;
    if (pane->KeyDown(c)) return YES;
    // Keys other than Tab, and Tab with Command held, go back to the caller as not handled.
    if (event->keyCode() != kTabKeyCode || (flags & appkit::kCommandKeyMask)) return NO;
    // Tab and back-tab move the keyboard focus through the window.
    if (c == 25 && (flags & appkit::kShiftKeyMask)) c = 9;
    // Shift-Tab arrives as character 25 and has been turned into 9 by now. Shift is still present
    // in carbon, so the window can tell back from forward.
    Window* window = GetSubPaneWindow(pane);
    return window && window->HandleKeyPress(c, kTabKeyCode, short(carbon)) ? YES : NO;
}

// The position comes from MouseInWindow, not from the event passed in.
BOOL OXComboBoxController::mouseDownToDelegate(Event*)
{
    PopupMenu* pane = oxComboBox();
    if (!pane) return NO;
    const Point p = MouseInWindow();
    return pane->CBMouseDown(p.h, p.v) ? YES : NO;
}

BOOL OXComboBoxController::mouseUpToDelegate(Event*)
{
    PopupMenu* pane = oxComboBox();
    if (!pane) return NO;
    const Point p = MouseInWindow();
    return pane->CBMouseUp(p.h, p.v) ? YES : NO;
}

BOOL OXComboBoxController::becomeFirstResponderToDelegate()
{
    // The pane becomes the window's focus pane (unless it is already).
    return OXPaneController::becomeFirstResponderToDelegate();
}

// Tells the pane that the focus is going and agrees in every case, so the pane cannot hold on to
// it.
BOOL OXComboBoxController::resignFirstResponderToDelegate()
{
    if (PopupMenu* pane = oxComboBox()) pane->PopupMenuLostFocus();
    return YES;
}

// The box itself is not the first responder during editing: AppKit puts a field editor shared by
// the window's controls there. Comparing its delegate tells whether this box is the one being
// edited.
BOOL OXComboBoxController::isFirstResponder() const
{
    OXNSComboBox* box = comboBox();
    appkit::Window* w = box ? box->window() : nullptr;
    auto* editor = w ? dynamic_cast<appkit::TextView*>(w->FirstResponderView()) : nullptr;
    return editor && editor->delegate() == box ? YES : NO;
}

// True asks the window to create the editor if it has none. As the editor is shared, test
// isFirstResponder() before using its selection, or it may belong to another control.
objc::Object* OXComboBoxController::fieldEditor() const
{
    OXNSComboBox* box = comboBox();
    appkit::Window* w = box ? box->window() : nullptr;
    return w ? w->fieldEditor_forObject(true, box) : nullptr;
}

std::string OXComboBoxController::text() const
{
    OXNSComboBox* box = comboBox();
    return box ? box->StringValue() : std::string();
}

void OXComboBoxController::setText(const char* text)
{
    if (OXNSComboBox* box = comboBox()) {
        if (appkit::TextView* editor = box->currentEditor()) {
            objc::Object* delegate = editor->delegate();
            // With its delegate detached, the editor does not report the new text to the box as
            // typing. It has to be put back afterwards, as isFirstResponder() relies on it.
            editor->setDelegate(nullptr);
            editor->SetText(appkit::Utf16FromUtf8(text ? text : ""));
            editor->setDelegate(delegate);
        } else {
            box->setStringValue(text);
        }
        box->setNeedsDisplay(true);
    }
}

// The editor's live range wins while the box is edited; otherwise the saved one is returned.
appkit::Range OXComboBoxController::selectedRange()
{
    Range answer = mSelection;
    if (isFirstResponder())
        if (auto* editor = dynamic_cast<appkit::TextView*>(fieldEditor())) {
            const appkit::TextRange r = editor->selectedRange();
            answer = {(unsigned long)(r.location), (unsigned long)(r.length)};
        }
    // Can hold only during editing, since answer is otherwise mSelection itself. With {3, 2} saved
    // and the editor at {0, 0}, the saved range is cleared so that it does not come back after
    // editing.
    if (answer.location == 0 && answer.length == 0 && mSelection.location != 0 && mSelection.length != 0)
        mSelection = {0, 0};
    return answer;
}

void OXComboBoxController::setSelectedRange(Range range)
{
    // Both ends stay inside the text: the start at most its length, the
    // length at most what is left after the start.
    const unsigned long length = (unsigned long)(appkit::Utf16FromUtf8(text()).size());
    // The start is limited first, so the unsigned subtraction below cannot wrap. For "hello", {7,
    // 3} becomes {5, 0} and {3, 9} becomes {3, 2}.
    range.location = std::min(range.location, length);
    range.length = std::min(range.length, length - range.location);
    if (isFirstResponder())
        if (auto* editor = dynamic_cast<appkit::TextView*>(fieldEditor()))
            editor->setSelectedRange({long(range.location), long(range.length)});
    // Saved even when the box is not being edited, so that selectedRange() gives back what was
    // set.
    mSelection = range;
}

// Expects the pane's frame, not the box's. Passing the box's own frame back in would widen it by
// another 8.
void OXComboBoxController::setFrame(appkit::Rect frame) { OXPaneController::setFrame(ComboBoxFrame(frame)); }

void OXComboBoxController::setOXFontStructure(const FontStructure* font)
{
    OXNSComboBox* box = comboBox();
    if (!box || !font) return;
    box->setFont(&FontWithOXFontStructure(*font, 1.0f));
}

void OXComboBoxController::addItemWithTitle_withTag(const char* title, RuntimeObject* tag)
{
    // The temporary reference from Make lasts until the end of this statement; by then the box has
    // taken its own.
    if (OXNSComboBox* box = comboBox()) box->addItem(OXComboBoxItem::Make(title, tag).get());
}

void OXComboBoxController::insertItemWithTitle_withTag_atIndex(const char* title, RuntimeObject* tag, long index)
{
    if (OXNSComboBox* box = comboBox()) box->insertItem_atIndex(OXComboBoxItem::Make(title, tag).get(), index);
}

void OXComboBoxController::setTitle_atIndex(const char* title, long index)
{
    if (OXNSComboBox* box = comboBox()) box->setTitle_atIndex(title, index);
}

OXComboBoxItem* OXComboBoxController::itemAtIndex(long index) const
{
    OXNSComboBox* box = comboBox();
    return box ? box->itemAtIndex(index) : nullptr;
}

// Counts the list's values rather than mItems; the insert and remove methods of OXNSComboBox keep
// the two equal.
long OXComboBoxController::numberOfItems() const
{
    OXNSComboBox* box = comboBox();
    return box ? box->numberOfItems() : 0;
}

// Null stands both for a row without a tag and for an index out of range.
RuntimeObject* OXComboBoxController::tagForItemAtIndex(long index) const
{
    OXComboBoxItem* item = itemAtIndex(index);
    return item ? item->tag() : nullptr;
}

void OXComboBoxController::setTag_forItemAtIndex(RuntimeObject* tag, long index)
{
    if (OXNSComboBox* box = comboBox()) box->setTag_atIndex(tag, index);
}

void OXComboBoxController::removeItemAtIndex(long index)
{
    if (OXNSComboBox* box = comboBox()) box->removeItemAtIndex(index);
}

void OXComboBoxController::removeAllItems()
{
    if (OXNSComboBox* box = comboBox()) box->removeAllItems();
}

// These entries tie Objective-C class and selector names to the C++ methods, so that code which
// sends a message by name can reach them.
OX_OBJC_DEFINE_CLASS(OXComboBoxItem, "OXComboBoxItem");
OX_OBJC_METHOD(OXComboBoxItem, "tag", &OXComboBoxItem::tag);
OX_OBJC_METHOD(OXComboBoxItem, "setTag:", &OXComboBoxItem::setTag);
OX_OBJC_METHOD(OXComboBoxItem, "stringValue", &OXComboBoxItem::stringValue);
OX_OBJC_METHOD(OXComboBoxItem, "setStringValue:", &OXComboBoxItem::setStringValue);
OX_OBJC_DEFINE_CLASS(OXNSComboBox, "OXNSComboBox");
OX_OBJC_METHOD(OXNSComboBox, "addItem:", &OXNSComboBox::addItem);
OX_OBJC_METHOD(OXNSComboBox, "insertItem:atIndex:", &OXNSComboBox::insertItem_atIndex);
OX_OBJC_METHOD(OXNSComboBox, "itemAtIndex:", &OXNSComboBox::itemAtIndex);
OX_OBJC_METHOD(OXNSComboBox, "setTitle:atIndex:", &OXNSComboBox::setTitle_atIndex);
OX_OBJC_METHOD(OXNSComboBox, "setTag:atIndex:", &OXNSComboBox::setTag_atIndex);
OX_OBJC_METHOD(OXNSComboBox, "acceptsFirstResponder", &OXNSComboBox::acceptsFirstResponder);
OX_OBJC_METHOD(OXNSComboBox, "needsPanelToBecomeKey", &OXNSComboBox::needsPanelToBecomeKey);
OX_OBJC_DEFINE_CLASS(OXComboBoxController, "OXComboBoxController");
OX_OBJC_METHOD(OXComboBoxController, "comboBox", &OXComboBoxController::comboBox);
// Make registers this selector and the next with the notification centre by string. Renaming one
// here without changing it there would cut the pane off from those changes.
OX_OBJC_METHOD(OXComboBoxController, "textDidChange:", &OXComboBoxController::textDidChange);
OX_OBJC_METHOD(OXComboBoxController, "selectionChanged:", &OXComboBoxController::selectionChanged);
OX_OBJC_METHOD(OXComboBoxController, "isFirstResponder", &OXComboBoxController::isFirstResponder);
OX_OBJC_METHOD(OXComboBoxController, "fieldEditor", &OXComboBoxController::fieldEditor);
