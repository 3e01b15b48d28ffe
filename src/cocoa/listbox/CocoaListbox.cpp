/*
 * Turns AppKit events into listbox calls and draws the list's platform-specific parts. The pane's
 * constructor makes the controller and its view and hands the controller to mCocoaDelegate; from
 * then on the view's events come to the controller, which finds the list through List() and passes
 * on the mouse position in the pane's terms. One piece of state links the mouse handlers:
 * mHandleMouseUp, set on a press and read on the release. Drawing goes the other way, from the
 * pane into the Graphics it is given, with the fore colour put back after a fill. Check-box cells
 * share one button, whose image is drawn for one cell after another.
 */
#include "cocoa/listbox/CocoaListbox.h"

#include <cmath>

#include "app/EventFocus.h"
#include "cocoa/controls/CocoaPushButton.h"
#include "cocoa/panes/CocoaConversions.h"
#include "cocoa/panes/OXNSView.h"
#include "graphics/quartz/CocoaGraphics.h"
#include "listbox/ListboxEvents.h"
#include "platform/appkit/SystemColors.h"
#include "platform/appkit/Window.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/objc/Send.h"
#include "windows/panes/CocoaPaneDelegate.h"
#include "windows/panes/WindowPane.h"

namespace appkit = platform::appkit;
namespace objc = platform::objc;

namespace {

// The name is looked up on each call and nothing is kept here, so a colour is as current as the
// drawing that asks for it.
RGBColor Named(const char* name)
{
    const appkit::RGBColor16 c = appkit::NamedControlColor(name);
    return RGBColor{c.red, c.green, c.blue};
}

constexpr RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};

// Button type 3 is the switch (check box), bezel 1 the rounded one.
constexpr long kSwitchButton = 3;
constexpr long kRoundedBezel = 1;
// A click in a check-box cell counts within this many pixels of the box's left.
constexpr long kCheckBoxHitWidth = 16;

} // namespace

// ---- The controller

objc::Ref<OXListboxController> OXListboxController::Make(appkit::Rect frame, SubPane* owner)
{
    objc::Ref<OXListboxController> controller = objc::Ref<OXListboxController>::Adopt(new OXListboxController);
    controller->setOwner(owner);
    objc::Ref<OXNSView> view = OXNSView::Make(frame, false);
    view->setDelegate(controller.get());
    view->setHidden(false);
    controller->addSubView(view.get());
    controller->setView(view.get());
    controller->mHandleMouseUp = false;
    return controller;
}

// Null both when the owner is gone and when it is some other kind of pane. Callers must test the
// result, and ask again after running handlers that may close the list.
RuntimeListbox* OXListboxController::List() const { return dynamic_cast<RuntimeListbox*>(owner()); }

OXListboxController::BOOL OXListboxController::mouseDownToDelegate(Event* event)
{
    // A handler may close the window, and with it the list's view and this controller.
    objc::Ref<OXListboxController> keep = objc::Ref<OXListboxController>::Retain(this);
    RuntimeListbox* list = List();
    // Without a list the press still counts as taken, while a release, a drag or a wheel turn
    // without a list is answered with NO.
    if (!list) return objc::YES;
    const Point p = MouseInWindow();
    list->HandleClick(p.h, p.v, NSKeyMaskToCarbonKeyMask(event->modifierFlags()));
    // The handlers may have closed the list.
    if ((list = List())) mHandleMouseUp = list->GetUserHandledMouse() != 0;
    // Reached even when the handlers closed the list: it touches only the controller, which keep
    // holds alive until the return.
    setMouseHandled(objc::YES);
    return objc::YES;
}

OXListboxController::BOOL OXListboxController::mouseUpToDelegate(Event*)
{
    // A release reaches the list in two cases: the press was taken by the user's handler
    // (mHandleMouseUp), or this controller holds the mouse capture. In the second case the capture
    // is given up before HandleMouseUp runs, so the list's code runs without it. The flag is not
    // cleared here; it stands until the next press sets it.
    RuntimeListbox* list = List();
    if (!list) return objc::NO;
    if (!mHandleMouseUp) {
        if (!GetCaptureMouse()) return objc::NO;
        ReleaseMouse();
    }
    const Point p = MouseInWindow();
    list->HandleMouseUp(p.h, p.v);
    return objc::YES;
}

OXListboxController::BOOL OXListboxController::mouseDraggedEvent(Event*)
{
    RuntimeListbox* list = List();
    // A drag counts only after a press marked as handled, so movement that began elsewhere is not
    // passed to the list.
    if (!mouseHanlded() || !list) return objc::NO;
    const Point p = MouseInWindow();
    list->HandleMouseDrag(p.h, p.v);
    return objc::YES;
}

OXListboxController::BOOL OXListboxController::scrollWheelToDelegate(Event* event)
{
    RuntimeListbox* list = List();
    if (!list) return objc::NO;
    // Converting a double that is infinite, NaN or out of range to long is undefined, so such
    // values become 0 or are clamped first. The limits are symmetric, which keeps the negation
    // below from overflowing even where long has 32 bits. Fractions are cut towards zero: a delta
    // of 2.7 becomes 2 and is passed as -2, and 0.6 becomes 0.
    auto truncated = [](double d) {
        return std::isfinite(d) ? long(std::trunc(std::clamp(d, -2147483647.0, 2147483647.0))) : 0L;
    };
    const long dx = -truncated(event->deltaX());
    const long dy = -truncated(event->deltaY());
    Point mouse{0, 0};
    list->GetMouse(mouse);
    return list->HandleMouseWheel(mouse.h, mouse.v, dx, dy) ? objc::YES : objc::NO;
}

OXListboxController::BOOL OXListboxController::acceptsFirstResponder()
{
    RuntimeListbox* list = List();
    return list && list->AcceptFocus() ? objc::YES : objc::NO;
}

OXListboxController::BOOL OXListboxController::resignFirstResponderToDelegate()
{
    if (RuntimeListbox* list = List()) list->LostFocus();
    // The list is told of the loss but has no say in it: the answer is YES with or without a list.
    return objc::YES;
}

void OXListboxController::constructionCompleted()
{
    registerForMouseTracking();
    RuntimeListbox* list = List();
    // Only a list that already has a cell editor with a controller gets the move; otherwise mouse
    // tracking is all that is set up.
    SubPane* editor = list ? list->mCellEditor : nullptr;
    if (editor && editor->mCocoaDelegate)
        if (objc::Object* editorController = editor->mCocoaDelegate->GetController())
        {
            // The editor's controller is known here only as an Object, so the call goes by
            // selector. The selector is looked up once and kept for later lists.
            static const objc::SEL kSetParentView = objc::SelectorFromString("setParentView:");
            objc::Send<void>(editorController, kSetParentView, viewObject());
        }
}

// The strings are the names that messages use, so renaming a C++ method does not change them. This
// matters most for mouseDraggedEvent, acceptsFirstResponder and constructionCompleted, which the
// class does not mark as overrides.
OX_OBJC_DEFINE_CLASS(OXListboxController, "OXListboxController");
OX_OBJC_METHOD(OXListboxController, "mouseDownToDelegate:", &OXListboxController::mouseDownToDelegate);
OX_OBJC_METHOD(OXListboxController, "mouseUpToDelegate:", &OXListboxController::mouseUpToDelegate);
OX_OBJC_METHOD(OXListboxController, "mouseDraggedEvent:", &OXListboxController::mouseDraggedEvent);
OX_OBJC_METHOD(OXListboxController, "scrollWheelToDelegate:", &OXListboxController::scrollWheelToDelegate);
OX_OBJC_METHOD(OXListboxController, "acceptsFirstResponder", &OXListboxController::acceptsFirstResponder);
OX_OBJC_METHOD(OXListboxController, "resignFirstResponderToDelegate",
               &OXListboxController::resignFirstResponderToDelegate);
OX_OBJC_METHOD(OXListboxController, "constructionCompleted", &OXListboxController::constructionCompleted);

// ---- The pane

CocoaListbox::CocoaListbox(ListboxControl* control, SubPane* parent, int panelIndex, Rect bounds)
    : RuntimeListbox(control, parent, panelIndex, bounds)
{
    objc::AutoreleaseScope pool;
    objc::Ref<OXListboxController> c = OXListboxController::Make(PaneRectInParentView(parent, bounds), this);
    mCocoaDelegate->SetController(c.get());
    // Must follow SetController: enableDragReordering returns without doing anything when there is
    // no controller. A null control counts as reordering off.
    enableDragReordering(control && control->enableDragReorder);
}

CocoaListbox::~CocoaListbox() = default;

OXListboxController* CocoaListbox::controller() const
{
    // Null when there is no platform half, or when its controller is of another class, so callers
    // test it.
    return mCocoaDelegate ? dynamic_cast<OXListboxController*>(mCocoaDelegate->GetController()) : nullptr;
}

bool CocoaListbox::HasFocus() const
{
    SubPane* focus = GetFocusPane(false);
    // The cell editor counts as the list, so a selected row keeps its focused colours while one of
    // its cells is edited. DrawFocusRing is stricter and wants the list itself to be the focus
    // pane.
    return focus && (focus == this || (mCellEditor && focus == mCellEditor));
}

void CocoaListbox::enableDragReordering(bool on)
{
    OXListboxController* c = controller();
    if (!c) return;
    if (on) c->addDropType(kListReorderDragType);
    else c->removeDropType(kListReorderDragType);
}

void CocoaListbox::Deactivate()
{
    RuntimeListbox::Deactivate();
    if (!mUseFocusRing) return;
    // The focus ring lies outside the list: its surroundings are drawn again.
    if (SubPane* parent = GetParent()) parent->InvalidatePane(true);
    else if (Window* window = GetSubPaneWindow(this)) window->InvalidatePane(true);
}

void CocoaListbox::SetUserResizable(unsigned char on)
{
    CommonListbox::SetUserResizable(on);
    UpdateResizeRects();
}

void CocoaListbox::SetColUserResizableProp(long column, unsigned char on)
{
    // The column's flag is changed before the headers are updated, because they take their resize
    // edges from it; in the other order they would keep the old edge.
    CommonListbox::SetColUserResizableProp(column, on);
    UpdateResizeRects();
}

void CocoaListbox::UpdateResizeRects()
{
    // Each column's header takes its right edge from that column's own flag.
    UpdateHeaderResizeEdges();
}

void CocoaListbox::DrawFocusRing(Graphics* g)
{
    if (!g || !mUseFocusRing || GetFocusPane(false) != this) return;
    g->DrawFocusRing(&mBounds);
}

void CocoaListbox::GetProperCellTextColor(RGBColor& color, int, unsigned char selected)
{
    color = mActive && selected && HasFocus() ? Named("alternateSelectedControlTextColor") : Named("controlTextColor");
}

void CocoaListbox::DrawHighlight(Graphics* g, const Rect* r, unsigned char highlighted)
{
    if (!g || !r) return;
    const RGBColor saved = g->mForeColor;
    // A row that is not highlighted is filled with white rather than skipped, which wipes out a
    // highlight drawn there before.
    RGBColor fill = kWhite;
    if (highlighted)
        fill = mEnabled && HasFocus() ? Named("alternateSelectedControlColor") : Named("secondarySelectedControlColor");
    g->RGBForeColor(&fill);
    g->FillRect(r);
    g->RGBForeColor(&saved);
}

void CocoaListbox::DrawCellHighlight(Graphics* g, const Rect* r, CellEntry*, unsigned char highlighted, long, long)
{
    DrawHighlight(g, r, highlighted);
}

void CocoaListbox::HandleDrawEnvironment(Graphics* g, const Rect& r)
{
    if (!g) return;
    g->SelectGraphics();
    const RGBColor saved = g->mForeColor;
    g->RGBForeColor(&kWhite);
    g->FillRect(&r);
    g->RGBForeColor(&saved);
}

Rect CocoaListbox::GetCellCheckBoxBounds(long row, long column)
{
    // Moves the box down two pixels without changing its height: 10 to 26 becomes 12 to 28.
    // Drawing and click testing both go through this method, so a change here keeps them in step.
    Rect box = RuntimeListbox::GetCellCheckBoxBounds(row, column);
    box.top = int16_t(box.top + 2);
    box.bottom = int16_t(box.bottom + 2);
    return box;
}

void CocoaListbox::DrawCellCheckBox(Graphics* g, long row, long column, CellEntry* cell)
{
    const Rect box = GetCellCheckBoxBounds(row, column);
    const appkit::Rect frame = MakeNSRectFromRect(box, 0);
    if (!mCheckBox) {
        // Made once, never placed in a view; it keeps its first size.
        mCheckBox = appkit::Button::Make(appkit::Rect{{0, 0}, {frame.size.width, frame.size.height + 2.0}});
        mCheckBox->setButtonType(kSwitchButton);
        mCheckBox->setBezelStyle(kRoundedBezel);
        mCheckBox->setHidden(false);
    }
    // State 2 is the mixed state, which the button shows only when allowed.
    mCheckBox->setAllowsMixedState(true);
    // A missing cell is drawn unchecked, and so is a state other than 1 or 2.
    const int32_t state = cell ? cell->checkState : 0;
    mCheckBox->setState(state == 2 ? appkit::kMixedState : state == 1 ? appkit::kOnState : appkit::kOffState);
    mCheckBox->setEnabled(mEnabled && mActive);
    auto* cocoa = dynamic_cast<CocoaGraphics*>(g);
    if (!cocoa) return;
    if (platform::quartz::ImageRef image = mCheckBox->CGImageOfView()) cocoa->DrawCGImage(*image, box);
}

bool CocoaListbox::HandleCheckboxCellClick(long row, long column, long x, long y, Rect cellRect)
{
    CellEntry* cell = GetItemCell(row, column, true);
    if (!cell) return false;
    // x and y are relative to the cell while the box is in the same coordinates as cellRect, so
    // the cell's origin is added. With a cell at 100, x of 5 gives 105; a box starting at 102
    // accepts 102 to 117, however wide it is. Vertically the whole box counts, without its bottom
    // edge.
    const long px = cellRect.left + x, py = cellRect.top + y;
    const Rect box = GetCellCheckBoxBounds(row, column);
    if (px < box.left || px >= box.left + kCheckBoxHitWidth || py < box.top || py >= box.bottom) return false;
    // A click leads only to 0 or 1: 0 becomes 1, and both 1 and the mixed state 2 become 0.
    cell->checkState = cell->checkState == 0 ? 1 : 0;
    InvalidateCell(row, column);
    // Fired last, when the new state is stored and the cell is marked for redrawing. The handler
    // sees the new value, and the cell pointer is not used after it has run.
    FireListboxCellEvent(this, kListCellAction, row, column);
    return true;
}
