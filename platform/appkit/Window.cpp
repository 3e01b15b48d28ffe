/*
 * Stands between a tree of views and a window server that owns the frame, the stacking, the
 * visibility and the pixels. Views marked dirty gather in dirty_; displayIfNeeded draws their
 * common box into the server's backing store, adds it to damaged_, and flushWindow presents it.
 * Events enter through sendEvent, which chooses a view by position, by mouse capture or as first
 * responder. Frame changes made here go through the server first, and those the server reports
 * come in by the Server methods; both end in ServerResized when the size changes. The window's own
 * geometry runs upward from the bottom left while the server's runs downward, and Mirror converts
 * between them. The key window and the list of windows are plain pointers shared by the process,
 * which the destructor clears.
 */
#include "platform/appkit/Window.h"

#include "platform/appkit/Toolbar.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/appkit/Application.h"
#include "platform/appkit/Cursor.h"
#include "platform/appkit/Dragging.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/InputState.h"
#include "platform/appkit/Pasteboard.h"
#include "platform/appkit/Screen.h"
#include "platform/appkit/ServerEventPump.h"
#include "platform/appkit/TextView.h"
#include "platform/appkit/ToolTipRest.h"
#include "platform/appkit/View.h"
#include "platform/appkit/WindowFrame.h"
#include "platform/objc/Invocation.h"
#include "platform/objc/NotificationCenter.h"
#include "platform/objc/Send.h"

namespace platform::appkit {

namespace {

// Not a reference: ResignKey and the destructor set it back to null.
Window* gKeyWindow = nullptr;

// The views of the tree, back to front (a view before its subviews).
void CollectViews(View* view, std::vector<View*>& out)
{
    // Parents come before children, so a search that keeps the last match finds the frontmost
    // view. The pointers are not retained and hold only as long as the tree does.
    if (!view) return;
    out.push_back(view);
    for (auto& subview : view->subviews()) CollectViews(subview.get(), out);
}

// The lower edges belong to the rectangle and the upper ones do not, so two rectangles side by
// side do not both hold a point on their shared edge.
bool Contains(const Rect& r, Point p) { return p.x >= r.MinX() && p.x < r.MaxX() && p.y >= r.MinY() && p.y < r.MaxY(); }

Rect UnionRect(const Rect& a, const Rect& b)
{
    // An empty rectangle must not count, or a fresh {} at (0, 0) would stretch each union to the
    // origin.
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    const double minX = std::min(a.MinX(), b.MinX()), minY = std::min(a.MinY(), b.MinY());
    const double maxX = std::max(a.MaxX(), b.MaxX()), maxY = std::max(a.MaxY(), b.MaxY());
    return quartz::MakeRect(minX, minY, maxX - minX, maxY - minY);
}

// The base-space box of a view's bounds.
Rect BaseRect(const View* view)
{
    const Rect b = view->bounds();
    // Two opposite corners suffice, as view transforms are made of moves and flips; a flip swaps
    // the corners, which min and fabs put right.
    const Point p0 = view->convertPointToView(b.origin, nullptr);
    const Point p1 = view->convertPointToView({b.MaxX(), b.MaxY()}, nullptr);
    return quartz::MakeRect(std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y));
}

} // namespace

namespace {

// Every window, newest first.
std::vector<Window*>& Windows()
{
    // Plain pointers, entered by the constructor and erased by the destructor.
    static std::vector<Window*> windows;
    return windows;
}

// Screen coordinates (y up from the bottom of the main screen) and the
// server's global ones (y down from its top) mirror each other.
Rect Mirror(Rect r)
{
    const Rect main = MainScreenFrame();
    // Its own inverse, so it serves both directions. On a main screen 800 high at origin 0, a
    // rectangle at y 100 that is 200 high goes to 500, and from 500 back to 100.
    return quartz::MakeRect(r.origin.x, main.origin.y + main.size.height - (r.origin.y + r.size.height) + main.origin.y,
                            r.size.width, r.size.height);
}

// Whole pixels, rounded up and at least 1: 10.2 becomes 11 and 0 becomes 1. Infinity and NaN are
// caught first, because converting them to int is undefined.
int Side(double v) { return std::isfinite(v) ? int(std::clamp(std::ceil(v), 1.0, double(kMaxWindowSide))) : 1; }

ServerWindowKind KindForStyle(unsigned long style, long level)
{
    // The first match decides, so a document-modal utility window is a Dialog. Level matters only
    // for windows without a title bar.
    if (style & kDocModalWindowMask) return ServerWindowKind::Dialog;
    if (style & kUtilityWindowMask) return ServerWindowKind::Utility;
    if (!(style & kTitledWindowMask) && level >= kPopUpMenuWindowLevel) return ServerWindowKind::Popup;
    return ServerWindowKind::Document;
}

} // namespace

Window::Window(Rect contentRect, unsigned long style) : style_(style)
{
    Windows().insert(Windows().begin(), this);
    const Rect content = quartz::MakeRect(contentRect.origin.x, contentRect.origin.y, Side(contentRect.size.width),
                                          Side(contentRect.size.height));
    // Set before the server window exists, since the content view made below takes its size from
    // them.
    width_ = int(content.size.width);
    height_ = int(content.size.height);
    ServerWindowDescription d;
    d.frame = Mirror(content);
    d.kind = KindForStyle(style, level_);
    d.level = int(level_);
    d.titled = (style & kTitledWindowMask) != 0;
    d.closable = (style & kClosableWindowMask) != 0;
    server_ = TheWindowServer().CreateWindow(d);
    // Needs server_, whose pixels it wraps, and must come before the content view asks for
    // display.
    MakeBacking();
    // Every window starts with a plain content view.
    objc::Ref<View> plain = View::Make(Rect{{0, 0}, {double(width_), double(height_)}});
    setContentView(plain.get());
    // A display's input wakes the run loop from the first window on.
    WatchWindowServer();
}

Window::~Window()
{
    std::erase(Windows(), this);
    // Cleared without the resign notification: nobody should be handed a window that is being
    // destroyed.
    if (gKeyWindow == this) gKeyWindow = nullptr;
    ResignMain();
    ForgetToolTipsOf(this);
    // The parent's reference is dropped without a release, which would act on an object already in
    // its destructor.
    if (sheetParent_ && sheetParent_->sheet_.get() == this) sheetParent_->sheet_.leak();
    if (sheet_) sheet_->sheetParent_ = nullptr;
    if (drawerParent_) std::erase(drawerParent_->drawers_, this);
    // Parent and drawer hold plain pointers to each other, so whichever goes first has to clear
    // the other's.
    for (Window* d : drawers_) d->drawerParent_ = nullptr;
    // The view may be retained elsewhere and live on; window() must then answer null.
    if (contentView_) contentView_->window_ = nullptr;
    if (toolbar_) {
        toolbar_->SetWindow(nullptr);
        toolbar_->StripView()->window_ = nullptr;
    }
    // The context draws on the surface's pixels, so it goes before the surface is released.
    context_ = nullptr;
    if (backingSurface_) cairo_surface_destroy(backingSurface_);
    backingSurface_ = nullptr;
    // The server may have dropped the window already.
    if (TheWindowServer().Exists(server_)) TheWindowServer().DestroyWindow(server_);
}

objc::Ref<Window> Window::Make(Size contentSize)
{
    const Rect main = MainScreenFrame();
    // Puts the content at the top left of the main screen. A height of 600 on a screen 800 high
    // gives y 200 and so a top edge at 800. Side is used because the constructor rounds the height
    // the same way.
    return MakeWithContentRect(quartz::MakeRect(main.origin.x, main.origin.y + main.size.height - Side(contentSize.height),
                                                contentSize.width, contentSize.height),
                               kBorderlessWindowMask);
}

objc::Ref<Window> Window::MakeWithContentRect(Rect contentRect, unsigned long style)
{
    return objc::Ref<Window>::Adopt(new Window(contentRect, style));
}

void Window::MakeBacking()
{
    // The old context must be gone before its surface is released below.
    context_ = nullptr;
    cairo_surface_t* surface = TheWindowServer().Backing(server_);
    // Held while the context draws on its pixels: a store the server has
    // replaced stays valid until the window takes the new one, and its
    // address is not handed to another store meanwhile.
    if (surface) cairo_surface_reference(surface);
    // Released only after the new one has been referenced: the server may have answered the same
    // surface, and this could be its last reference.
    if (backingSurface_) cairo_surface_destroy(backingSurface_);
    backingSurface_ = surface;
    // Without a surface context_ stays null, and displayIfNeeded then leaves its queue untouched.
    if (!surface) return;
    // A bitmap context straight on the server's pixels: the views draw into
    // the backing store itself, and its bytes can be read as a bitmap's.
    cairo_surface_flush(surface);
    // The store's own size: it may be ahead of the size the window was told.
    const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    context_ = quartz::Context::CreateBitmap(cairo_image_surface_get_data(surface), width, height,
                                             cairo_image_surface_get_stride(surface), quartz::PixelFormat::ARGB32);
    if (context_) {
        context_->SetFillColor(background_);
        context_->FillRect(quartz::MakeRect(0, 0, width, height));
    }
    // The fresh store holds nothing but background, so all of it is to be presented at the next
    // flush.
    damaged_ = quartz::MakeRect(0, 0, width, height);
}

void Window::setContentView(View* view)
{
    if (contentView_) {
        // Drops the first responder, the mouse capture and the drag target if they lie in the old
        // tree.
        ViewLeaving(contentView_.get());
        contentView_->window_ = nullptr;
    }
    // The new view is retained before the old one is released, which matters when it was a subview
    // of the old content view.
    contentView_ = objc::Ref<View>::Retain(view);
    if (view) {
        // Has to come before window_ is set: window() asks only the top of a tree, and leaving the
        // old superview also tells the old window.
        view->removeFromSuperview();
        view->window_ = this;
        view->setFrame(Rect{{0, 0}, {double(width_), double(height_)}});
        // A view already marked dirty would not be queued again, so the flag is cleared first.
        view->needsDisplay_ = false;
        view->setNeedsDisplay(true);
    }
    // The frame given above covers the whole window; this takes off the strip's height when a
    // toolbar shows.
    ToolbarChanged();
}

void Window::setToolbar(Toolbar* toolbar)
{
    if (toolbar_.get() == toolbar) return;
    if (toolbar_) {
        // The strip is the root of a tree of its own, next to the content view, so it needs the
        // same leaving and window pointer.
        ViewLeaving(toolbar_->StripView());
        toolbar_->StripView()->window_ = nullptr;
        toolbar_->SetWindow(nullptr);
    }
    toolbar_ = objc::Ref<Toolbar>::Retain(toolbar);
    if (toolbar_) {
        toolbar_->StripView()->removeFromSuperview();
        toolbar_->SetWindow(this);
        toolbar_->StripView()->window_ = this;
    }
    // Runs for a removed toolbar as well, so the window gives back the strip's height.
    ToolbarChanged();
}

View* Window::ShownStrip() const { return toolbar_ && toolbar_->isVisible() ? toolbar_->StripView() : nullptr; }

View* Window::RootAt(Point base) const
{
    // The strip lies along the top and y runs up, so a point at or above its lower edge is the
    // strip's. Both roots have their frames in base space, so the same point can go to either
    // one's hitTest.
    View* strip = ShownStrip();
    if (strip && base.y >= strip->frame().MinY()) return strip;
    return contentView_.get();
}

void Window::ToolbarChanged()
{
    // The window grows by the strip (and shrinks when it goes), so the
    // content view keeps its size and its views stay where they are.
    View* strip = ShownStrip();
    const double wanted = strip ? Toolbar::kStripHeight : 0;
    if (wanted != stripShown_ && server_ != kNoServerWindow) {
        const double delta = wanted - stripShown_;
        // Stored before the resize, because setContentSize comes back into this method through
        // ServerResized. The nested call then finds nothing to change and only lays out. If the
        // strip were 50 high, a window of 300 would become 350 and its content would keep 300.
        stripShown_ = wanted;
        setContentSize({double(width_), std::max(1.0, double(height_) + delta)});
    }
    // Limited to the window's height, so the content view's height cannot turn negative.
    const double stripHeight = std::min<double>(stripShown_, height_);
    if (contentView_) {
        contentView_->setFrame(Rect{{0, 0}, {double(width_), double(height_) - stripHeight}});
        contentView_->setNeedsDisplay(true);
    }
    if (toolbar_) {
        toolbar_->StripView()->setFrame(Rect{{0, double(height_) - stripHeight}, {double(width_), stripHeight}});
        toolbar_->Relayout();
    }
}

bool Window::WritePNG(const std::string& path) const
{
    if (context_) {
        // The context writes straight into the pixels. Cairo has to be told of changes made behind
        // its back before it reads the surface.
        context_->Flush();
        cairo_surface_mark_dirty(TheWindowServer().Backing(server_));
    }
    return TheWindowServer().WritePNG(server_, path);
}

cairo_surface_t* Window::BackingSurface() const { return TheWindowServer().Backing(server_); }

Window* Window::ForServerWindow(ServerWindowId id)
{
    // Null when no window here has that id, for example after its destructor ran.
    for (Window* w : Windows())
        if (w->server_ == id) return w;
    return nullptr;
}

// Answers a copy, so a caller can go through it while windows come and go, but the pointers in it
// keep nothing alive.
std::vector<Window*> Window::AllWindows() { return Windows(); }

void Window::flushWindow()
{
    // Counts each call, including those that present nothing.
    ++flushCount_;
    // A flush asked for before the window went has nothing left to flush.
    if (!TheWindowServer().Exists(server_)) return;
    // The server's surface sees what the context drew into the same pixels.
    if (context_) {
        context_->Flush();
        cairo_surface_mark_dirty(TheWindowServer().Backing(server_));
    }
    if (damaged_.IsEmpty()) return;
    // Base space (y up) to the server's content coordinates (y down).
    const Rect area = quartz::MakeRect(damaged_.origin.x, height_ - damaged_.origin.y - damaged_.size.height,
                                       damaged_.size.width, damaged_.size.height);
    // Cleared even when the window is not shown and nothing is presented; orderFront marks the
    // whole window damaged to make up for it.
    damaged_ = {};
    if (isVisible()) TheWindowServer().Present(server_, area);
}

// ---- Key window and first responder

bool Window::isKeyWindow() const { return gKeyWindow == this; }

void Window::makeKeyWindow()
{
    // A window that is key already gets no second notification.
    if (gKeyWindow == this || !canBecomeKeyWindow()) return;
    objc::Ref<Window> keep = objc::Ref<Window>::Retain(this);
    // The old key window resigns first, so its notification goes out before this window's. The
    // handlers may release this window, hence the reference above.
    if (Window* old = gKeyWindow) old->ResignKey();
    TheWindowServer().MakeKey(server_);
    BecomeKey();
}

void Window::BecomeKey()
{
    // Set before anything else is called, so first-responder code and notification handlers
    // already see this window as key.
    gKeyWindow = this;
    // With nothing else holding the keys, the content view takes them.
    if (!firstResponder_ && contentView_ && contentView_->acceptsFirstResponder()) makeFirstResponder(contentView_.get());
    // A window that can be main becomes the application's main window.
    if (Application* app = Application::Shared(); app && canBecomeMainWindow() && app->mainWindow() != this)
        app->SetMainWindow(this);
    // Sent last, when the first responder and the main window are settled.
    Notify(kWindowDidBecomeKeyNotification, "windowDidBecomeKey:");
}

void Window::ResignMain()
{
    if (Application* app = Application::Shared(); app && app->mainWindow() == this) app->SetMainWindow(nullptr);
}

void Window::ResignKey()
{
    // Cleared before the notification, so a handler that asks finds this window no longer key.
    if (gKeyWindow == this) gKeyWindow = nullptr;
    Notify(kWindowDidResignKeyNotification, "windowDidResignKey:");
}

Window* Window::keyWindow() { return gKeyWindow; }

objc::Object* Window::firstResponder()
{
    // With no view chosen the window answers itself and not null.
    if (firstResponder_) return firstResponder_.get();
    return this;
}

objc::Object* Window::fieldEditor_forObject(bool createFlag, objc::Object* client)
{
    // The delegate may supply an editor of its own for the client. It is not kept, so it is asked
    // each time; a null answer falls through to the window's editor.
    static const objc::SEL kReturn = objc::SelectorFromString("windowWillReturnFieldEditor:toObject:");
    if (delegate_ && delegate_->respondsToSelector(kReturn))
        if (objc::Object* editor = objc::Send<objc::Object*>(delegate_, kReturn, static_cast<objc::Object*>(this), client))
            return editor;
    // One editor serves all clients of the window and is made on first demand. Without createFlag
    // the answer may be null.
    if (!fieldEditor_ && createFlag) {
        objc::Ref<TextView> editor = TextView::Make(Rect{});
        editor->setFieldEditor(true);
        fieldEditor_ = objc::Ref<View>::Retain(editor.get());
    }
    return fieldEditor_.get();
}

bool Window::makeFirstResponder(objc::Object* responder)
{
    // Null and the window itself both mean "no view" and simply clear the first responder; another
    // object that is not a view is refused.
    View* view = responder == this ? nullptr : dynamic_cast<View*>(responder);
    if (responder && responder != this && !view) return false;
    if (view == firstResponder_.get()) return true;
    // A refusal here leaves everything as it was. Once the old view has resigned it is not put
    // back: if the new view then declines, the window has no first responder and the answer is
    // false.
    if (firstResponder_ && !firstResponder_->resignFirstResponder()) return false;
    firstResponder_ = nullptr;
    if (!view) return true;
    if (view->window() != this || !view->acceptsFirstResponder()) return false;
    // becomeFirstResponder runs foreign code, which may take the view out of its tree.
    objc::Ref<View> keep = objc::Ref<View>::Retain(view);
    if (!view->becomeFirstResponder()) return false;
    // A view may hand the focus on as it takes it (a text field to its
    // field editor): that one keeps it.
    if (!firstResponder_) firstResponder_ = std::move(keep);
    return true;
}

namespace {

// A field editor stands for the field it edits.
View* KeyViewOf(View* view)
{
    // If the editor's delegate is not a view, the editor stands for itself.
    if (auto* editor = dynamic_cast<TextView*>(view); editor && editor->isFieldEditor())
        if (auto* field = dynamic_cast<View*>(editor->delegate())) return field;
    return view;
}

bool IsFieldEditor(View* view)
{
    auto* editor = dynamic_cast<TextView*>(view);
    return editor && editor->isFieldEditor();
}

} // namespace

void Window::selectNextKeyView(objc::Object*) { selectKeyViewFollowingView(KeyViewOf(firstResponder_.get())); }

void Window::selectPreviousKeyView(objc::Object*) { selectKeyViewPrecedingView(KeyViewOf(firstResponder_.get())); }

void Window::selectKeyViewFollowingView(View* current)
{
    // An explicit loop first.
    if (current && current->nextKeyView()) {
        // Follows the links from the current view until a view can take the keys or the chain ends
        // or comes back. If none can, the order of the tree decides below.
        for (View* v = current->nextKeyView(); v && v != current; v = v->nextKeyView())
            if (v->canBecomeKeyView()) {
                makeFirstResponder(v);
                return;
            }
    }
    std::vector<View*> views;
    CollectViews(contentView_.get(), views);
    // The current view stays in the list even if it cannot take the keys, since its place is
    // needed to find the neighbour. Field editors are left out, as the field they edit stands in
    // the list.
    std::erase_if(views, [current](View* v) { return v != current && (!v->canBecomeKeyView() || IsFieldEditor(v)); });
    if (views.empty()) return;
    auto at = std::find(views.begin(), views.end(), current);
    // With A, B, C the view after C is A again. An unknown or null current view also starts at A.
    View* next = at == views.end() || at + 1 == views.end() ? views.front() : *(at + 1);
    if (next != current) makeFirstResponder(next);
}

void Window::selectKeyViewPrecedingView(View* current)
{
    // Goes by the tree alone, as nextKeyView links lead forward only. Before A comes C, and an
    // unknown current view gets the last one.
    std::vector<View*> views;
    CollectViews(contentView_.get(), views);
    std::erase_if(views, [current](View* v) { return v != current && (!v->canBecomeKeyView() || IsFieldEditor(v)); });
    if (views.empty()) return;
    auto at = std::find(views.begin(), views.end(), current);
    View* previous = at == views.end() || at == views.begin() ? views.back() : *(at - 1);
    if (previous != current) makeFirstResponder(previous);
}

// ---- Events

void Window::UpdateMouse(Event* event)
{
    // Remembered for invalidateCursorRectsForView, which has no event to take the position from.
    // Tool tips hear of plain moves, not of clicks or drags.
    mouse_ = event->locationInWindow();
    if (event->type() == kMouseMoved) NoteMouseForToolTips(this, mouse_);
    // Crossings are gathered during the walk and sent after it: a handler may change the views or
    // their rectangles, which would upset the loops. The owner is retained for the same interval.
    struct Crossing {
        objc::Ref<objc::Object> owner;
        bool enter;
    };
    std::vector<Crossing> exits, enters;
    Cursor* cursor = nullptr;
    // Each view gets the mouse in its own coordinates from its superview's.
    auto visit = [&](auto& self, View* view, Point inSuper, bool visible) -> void {
        // Hidden views are still visited, with visible false, so a rectangle the mouse was in
        // reports its exit once the view is hidden.
        visible = visible && !view->isHidden();
        const Point local = view->PointFromSuperview(inSuper);
        for (View::TrackingRect& r : view->TrackingRects()) {
            const bool inside = visible && Contains(r.rect, local);
            // Only a change against the stored state counts, so moving about inside a rectangle
            // sends nothing.
            if (inside == r.inside) continue;
            r.inside = inside;
            (inside ? enters : exits).push_back({objc::Ref<objc::Object>::Retain(r.owner), inside});
        }
        // The last match stays. Subviews are visited after their superview, so the frontmost
        // view's cursor wins, and within one view the rectangle added last.
        if (visible)
            for (const auto& r : view->CursorRects())
                if (Contains(r.rect, local)) cursor = r.cursor.get();
        for (auto& subview : view->subviews()) self(self, subview.get(), local, visible);
    };
    if (contentView_) visit(visit, contentView_.get(), mouse_, true);
    // The cursor is set only when it differs from the last one found; leaving the last rectangle
    // brings the arrow back.
    if (cursor != cursorUnderMouse_.get()) {
        cursorUnderMouse_ = objc::Ref<Cursor>::Retain(cursor);
        (cursor ? cursor : Cursor::arrowCursor())->set();
    }
    static const objc::SEL kExited = objc::SelectorFromString("mouseExited:");
    static const objc::SEL kEntered = objc::SelectorFromString("mouseEntered:");
    // All exits go out before the first enter, so with adjoining rectangles the old owner is told
    // before the new one.
    for (Crossing& c : exits) objc::Send<void>(c.owner.get(), kExited, event);
    for (Crossing& c : enters) objc::Send<void>(c.owner.get(), kEntered, event);
}

void Window::sendEvent(Event* event)
{
    if (!event || !contentView_) return;
    // A handler may close the window or replace its content view; both are held until the event is
    // done.
    objc::Ref<Window> keep = objc::Ref<Window>::Retain(this);
    objc::Ref<View> content = contentView_;
    switch (event->type()) {
    case kLeftMouseDown:
    case kRightMouseDown: {
        // Comes first, so a tip is gone before the view reacts to the click.
        HideToolTip();
        UpdateMouse(event);
        objc::Ref<View> hit = objc::Ref<View>::Retain(RootAt(mouse_)->hitTest(mouse_));
        if (!hit) return;
        // The click is delivered whether or not the focus change succeeds.
        if (hit.get() != firstResponder_.get() && hit->acceptsFirstResponder()) makeFirstResponder(hit.get());
        if (event->type() == kRightMouseDown) {
            hit->rightMouseDown(event);
            return;
        }
        // Captures the mouse: drags and the release go to this view even when the pointer has left
        // it. Right clicks return above and capture nothing.
        mouseDownView_ = hit;
        hit->mouseDown(event);
        return;
    }
    case kLeftMouseDragged:
        UpdateMouse(event);
        if (objc::Ref<View> view = mouseDownView_) view->mouseDragged(event);
        return;
    case kLeftMouseUp: {
        UpdateMouse(event);
        // Moved out before the call, so the capture has already ended when mouseUp runs.
        objc::Ref<View> view = std::move(mouseDownView_);
        if (view) view->mouseUp(event);
        return;
    }
    case kMouseMoved:
        UpdateMouse(event);
        // Tracking and cursor rectangles work regardless of this flag; it governs only what is
        // passed to the window's mouseMoved.
        if (acceptsMouseMoved_) mouseMoved(event);
        return;
    case kScrollWheel: {
        // The wheel goes to the view under the pointer, not to the first responder. The view is
        // retained because its handler may remove it.
        if (objc::Ref<View> hit =
                objc::Ref<View>::Retain(RootAt(event->locationInWindow())->hitTest(event->locationInWindow())))
            hit->scrollWheel(event);
        return;
    }
    // Keys go to the first responder; while the window itself is first
    // responder, the content view is the first to see them (it passes what
    // it does not take on to the window).
    // A key with the command key is first offered as a key equivalent.
    case kKeyDown: {
        HideToolTip();
        if ((event->modifierFlags() & kCommandKeyMask) && performKeyEquivalent(event)) return;
        // The event holds the window: it is let go once dispatched, however that ends.
        struct Forget {
            objc::Ref<Event>& last;
            ~Forget() { last = nullptr; }
        } forget{lastKeyAtEnd_};
        if (objc::Ref<View> responder = firstResponder_ ? firstResponder_ : content)
            responder->keyDown(event);
        return;
    }
    case kKeyUp:
        if (objc::Ref<View> responder = firstResponder_ ? firstResponder_ : content) responder->keyUp(event);
        return;
    default:
        return;
    }
}

void Window::mouseMoved(Event* event)
{
    static const objc::SEL kMoved = objc::SelectorFromString("mouseMoved:");
    if (delegate_ && delegate_->respondsToSelector(kMoved)) objc::Send<void>(delegate_, kMoved, event);
}

void Window::scrollWheel(Event* event)
{
    static const objc::SEL kWheel = objc::SelectorFromString("scrollWheel:");
    if (delegate_ && delegate_->respondsToSelector(kWheel)) objc::Send<objc::BOOL>(delegate_, kWheel, event);
}

bool Window::performKeyEquivalent(Event* event)
{
    if (!event || !contentView_) return false;
    // Held during the search, as an action may replace the content view.
    objc::Ref<View> content = contentView_;
    return content->performKeyEquivalent(event);
}

void Window::keyDown(Event* event)
{
    // A view may pass a key up the chain and then let its base class pass it
    // up again; the window acts on each key-down once. The event is held so
    // that its address stands for it alone.
    if (!event || event == lastKeyAtEnd_.get()) return;
    // Remembered before anything is done with the key, so a second arrival of the same event
    // returns above even from within the handlers below.
    lastKeyAtEnd_ = objc::Ref<Event>::Retain(event);
    // A key no responder took may be a control's key equivalent (Return
    // for a default button, Escape for a cancel button).
    if (performKeyEquivalent(event)) return;
    // The first character alone is looked at. A tab moves forward, or back with shift; character
    // code 25 moves back with or without shift.
    const std::string chars = event->characters();
    if (chars.empty()) return;
    const bool shift = event->modifierFlags() & kShiftKeyMask;
    if (chars[0] == '\t')
        shift ? selectPreviousKeyView(nullptr) : selectNextKeyView(nullptr);
    else if (chars[0] == 25)
        selectPreviousKeyView(nullptr);
}

// ---- Cursor rectangles

void Window::invalidateCursorRectsForView(View* view)
{
    // A null view means the whole content tree.
    std::vector<View*> views;
    CollectViews(view ? view : contentView_.get(), views);
    for (View* v : views) {
        // Discarding comes first: resetCursorRects adds through addCursorRect, which appends, so
        // old rectangles would otherwise pile up.
        v->discardCursorRects();
        v->resetCursorRects();
    }
    // The cursor under the mouse is chosen again.
    cursorUnderMouse_ = nullptr;
    // Stands in for a mouse move at the last known position. It goes to the method that looks at
    // cursors only, so no owner hears mouseEntered: or mouseExited:.
    objc::Ref<Event> probe = Event::Make(EventRecord{.type = kMouseMoved, .location = mouse_});
    UpdateMouseCursorOnly(probe.get());
}

void Window::UpdateMouseCursorOnly(Event* event)
{
    std::vector<View*> views;
    CollectViews(contentView_.get(), views);
    Cursor* cursor = nullptr;
    for (View* view : views) {
        // The list is flat, so each view has to look up its ancestors itself, unlike the walk in
        // UpdateMouse, which passes visibility down.
        if (view->isHiddenOrHasHiddenAncestor()) continue;
        const Point local = view->convertPointFromView(event->locationInWindow(), nullptr);
        // No break on a match: later views lie in front, so the last one found is wanted.
        for (const auto& r : view->CursorRects())
            if (Contains(r.rect, local)) cursor = r.cursor.get();
    }
    cursorUnderMouse_ = objc::Ref<Cursor>::Retain(cursor);
    if (cursor) cursor->set();
}

void Window::resetCursorRects() { invalidateCursorRectsForView(contentView_.get()); }

// ---- Display

void Window::displayIfNeeded()
{
    // The queue is kept when there is nothing to draw on, and a later pass takes it up.
    if (!contentView_ || !context_) return;
    std::vector<objc::Ref<View>> dirtyViews;
    // Swapped out, so views marked while this pass draws join a new queue for the next one.
    dirtyViews.swap(dirty_);
    Rect dirty{};
    for (auto& view : dirtyViews) {
        if (!view->needsDisplay()) continue;
        // Cleared before drawing, so a view that marks itself again from its drawRect is queued
        // again. If a view stands in the queue twice, its second entry is skipped above.
        view->needsDisplay_ = false;
        // One box covers all dirty views. Two of 10 by 10 at (0, 0) and (90, 90) give a box of 100
        // by 100, and clean views that meet it are drawn too.
        if (view->window() == this && !view->isHiddenOrHasHiddenAncestor()) dirty = UnionRect(dirty, BaseRect(view.get()));
    }
    if (dirty.IsEmpty()) return;
    objc::Ref<Window> keep = objc::Ref<Window>::Retain(this);
    context_->SaveGState();
    // Limits both the background fill and the views to the dirty box, so pixels outside it stay.
    // The fill is needed as drawRect need not cover its whole area.
    context_->ClipToRect(dirty);
    context_->SetFillColor(background_);
    context_->FillRect(dirty);
    objc::Ref<View> content = contentView_;
    content->DrawTree(dirty);
    // The strip is not part of the content tree and has to be drawn separately.
    if (View* strip = ShownStrip()) objc::Ref<View>::Retain(strip)->DrawTree(dirty);
    context_->RestoreGState();
    // Joined with what earlier flushes have not yet presented, then handed on at once.
    damaged_ = UnionRect(damaged_, dirty);
    flushWindow();
}

void Window::display()
{
    // Marking the two roots is enough, as their boxes cover the window and drawing one reaches its
    // subviews.
    if (contentView_) contentView_->setNeedsDisplay(true);
    if (View* strip = ShownStrip()) strip->setNeedsDisplay(true);
    displayIfNeeded();
}

// ---- Dragging destination

View* Window::DragTargetAt(DraggingInfo* info)
{
    if (!contentView_) return nullptr;
    Pasteboard* pasteboard = info->draggingPasteboard();
    // Starts at the deepest view under the drag and climbs to the nearest one registered for a
    // type the pasteboard holds, so a plain label inside a drop area does not block it.
    for (View* v = contentView_->hitTest(info->draggingLocation()); v; v = v->superview())
        for (const std::string& type : v->registeredDraggedTypes())
            if (pasteboard && pasteboard->HasType(type)) return v;
    return nullptr;
}

unsigned long Window::DraggingUpdated(DraggingInfo* info)
{
    objc::Ref<Window> keep = objc::Ref<Window>::Retain(this);
    // Found anew at each movement, since targets are chosen by position and type alone.
    objc::Ref<View> target = objc::Ref<View>::Retain(DragTargetAt(info));
    if (target.get() != dragTarget_.get()) {
        // The old target leaves before the new one is entered. It is moved out first, so
        // dragTarget_ is empty while its handler runs.
        if (objc::Ref<View> old = std::move(dragTarget_)) old->draggingExited(info);
        dragTarget_ = target;
        // The first contact is answered by draggingEntered; draggingUpdated begins with the next
        // movement over the same target.
        return target ? target->draggingEntered(info) : kDragOperationNone;
    }
    return target ? target->draggingUpdated(info) : kDragOperationNone;
}

void Window::DraggingExited(DraggingInfo* info)
{
    if (objc::Ref<View> old = std::move(dragTarget_)) old->draggingExited(info);
}

bool Window::PerformDrag(DraggingInfo* info)
{
    objc::Ref<Window> keep = objc::Ref<Window>::Retain(this);
    // Uses the target of the last movement and does no hit test of its own. Taking it out means
    // the next drag starts with draggingEntered again.
    objc::Ref<View> target = std::move(dragTarget_);
    if (!target) return false;
    // concludeDragOperation follows only when both steps succeed.
    if (!target->prepareForDragOperation(info) || !target->performDragOperation(info)) return false;
    target->concludeDragOperation(info);
    return true;
}

// The reference keeps the view until the next display pass, even if it leaves the tree before
// then.
void Window::NoteNeedsDisplay(View* view) { dirty_.push_back(objc::Ref<View>::Retain(view)); }

void Window::ViewLeaving(View* view)
{
    // To be called while the view is still linked, because descent is tested by climbing
    // superviews. The first responder is dropped without being asked to resign.
    if (firstResponder_ && firstResponder_->isDescendantOf(view)) firstResponder_ = nullptr;
    if (mouseDownView_ && mouseDownView_->isDescendantOf(view)) mouseDownView_ = nullptr;
    if (dragTarget_ && dragTarget_->isDescendantOf(view)) dragTarget_ = nullptr;
}

// ---- Style, level, title

void Window::setStyleMask(unsigned long style)
{
    if (style == style_) return;
    const Rect content = contentRect();
    style_ = style;
    // The description the server made the window with stays; the frame
    // follows the new decoration around the same content.
    (void)content;
}

void Window::setLevel(long level)
{
    level_ = level;
    // The server orders by level: the window keeps its place among its level.
    TheWindowServer().SetLevel(server_, int(level));
}

void Window::setTitle(const char* title)
{
    title_ = title ? title : "";
    TheWindowServer().SetTitle(server_, title_);
}

void Window::setMiniwindowTitle(const char* title)
{
    miniTitle_ = title ? title : "";
    TheWindowServer().SetIconName(server_, miniTitle_);
}

void Window::setMiniwindowImage(const quartz::Image* image)
{
    if (!image) {
        TheWindowServer().SetIcon(server_, 0, 0, {});
        return;
    }
    // Larger images are cropped to their first 512 columns and rows, not scaled: 600 by 400
    // becomes 512 by 400. Pixels are passed row by row.
    const int w = std::min(image->Width(), 512), h = std::min(image->Height(), 512);
    std::vector<uint32_t> pixels;
    pixels.reserve(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels.push_back(image->PixelAt(x, y));
    TheWindowServer().SetIcon(server_, w, h, std::move(pixels));
}

// ---- Frame and content

FrameExtents Window::Decoration() const { return TheWindowServer().Extents(server_); }

Rect Window::ContentOnServer() const
{
    // The server's record is the one source for position and size. A window it no longer knows
    // yields an empty rectangle.
    const ServerWindowState* s = TheWindowServer().State(server_);
    return s ? s->description.frame : Rect{};
}

Rect Window::contentRect() const { return Mirror(ContentOnServer()); }

Rect Window::frame() const { return frameRectForContentRect(contentRect()); }

Rect Window::contentRectForFrameRect(Rect f) const
{
    const FrameExtents x = Decoration();
    // y runs up here, so the lower border moves the origin. With borders of 4 and a title of 22, a
    // frame of 200 by 300 at (10, 10) holds content of 192 by 274 at (14, 14). Frames smaller than
    // their borders give size 0.
    return quartz::MakeRect(f.origin.x + x.left, f.origin.y + x.bottom, std::max(0.0, f.size.width - x.left - x.right),
                            std::max(0.0, f.size.height - x.top - x.bottom));
}

Rect Window::frameRectForContentRect(Rect c) const
{
    // Undoes contentRectForFrameRect, except where that had to cut a size to 0.
    const FrameExtents x = Decoration();
    return quartz::MakeRect(c.origin.x - x.left, c.origin.y - x.bottom, c.size.width + x.left + x.right,
                            c.size.height + x.top + x.bottom);
}

// Needs no window, so a frame can be worked out before one is made.
Rect Window::ContentRectForFrameRect(Rect f, unsigned long style)
{
    // WindowFrame's conversions are y down: mirror the title bar to the top.
    const FrameExtents x = ExtentsForStyle(unsigned(style));
    return quartz::MakeRect(f.origin.x + x.left, f.origin.y + x.bottom, std::max(0.0, f.size.width - x.left - x.right),
                            std::max(0.0, f.size.height - x.top - x.bottom));
}

Rect Window::FrameRectForContentRect(Rect c, unsigned long style)
{
    const FrameExtents x = ExtentsForStyle(unsigned(style));
    return quartz::MakeRect(c.origin.x - x.left, c.origin.y - x.bottom, c.size.width + x.left + x.right,
                            c.size.height + x.top + x.bottom);
}

void Window::ApplyContentRectOnServer(Rect onServer, bool display)
{
    // Rounded before the comparison below, so a fractional size that comes out the same does not
    // count as a resize.
    onServer.size = {double(Side(onServer.size.width)), double(Side(onServer.size.height))};
    // Read before SetFrame overwrites it, as it decides which notifications are sent.
    const Rect old = ContentOnServer();
    TheWindowServer().SetFrame(server_, onServer);
    const bool resized = old.size.width != onServer.size.width || old.size.height != onServer.size.height;
    const bool moved = old.origin.x != onServer.origin.x || old.origin.y != onServer.origin.y;
    // The backing store must match the new size before views draw or handlers look at the window.
    // Attached windows follow, and the notifications come last. An unchanged frame sends none.
    if (resized) ServerResized(onServer.size);
    if (resized && display) this->display();
    PlaceAttached();
    if (moved) Notify(kWindowDidMoveNotification, "windowDidMove:");
    if (resized) Notify(kWindowDidResizeNotification, "windowDidResize:");
}

void Window::setFrame_display(Rect f, bool display) { ApplyContentRectOnServer(Mirror(contentRectForFrameRect(f)), display); }

void Window::setFrameOrigin(Point origin)
{
    Rect f = frame();
    f.origin = origin;
    setFrame_display(f, false);
}

void Window::setContentSize(Size size)
{
    // The top edge stays where it is.
    Rect onServer = ContentOnServer();
    // The server's y runs down, so its origin is the top edge, and keeping it lets the window grow
    // downward.
    onServer.size = size;
    ApplyContentRectOnServer(onServer, true);
}

Point Window::contentOriginOnScreen() const { return ContentOnServer().origin; }

void Window::setContentOriginOnScreen(Point origin)
{
    Rect onServer = ContentOnServer();
    onServer.origin = origin;
    ApplyContentRectOnServer(onServer, false);
}

// ---- Ordering

bool Window::isVisible() const
{
    const ServerWindowState* s = TheWindowServer().State(server_);
    // A minimized window counts as not visible even though the server may still have it ordered
    // in.
    return s && s->visible && !s->minimized;
}

void Window::orderFront(objc::Object*)
{
    // Asked before the server is told, since afterwards the answer would be true either way.
    const bool wasVisible = isVisible();
    TheWindowServer().OrderFront(server_);
    if (!wasVisible) {
        // What was drawn while the window was out is shown now.
        damaged_ = quartz::MakeRect(0, 0, width_, height_);
        // Flushes by itself when it has drawn something. The flush after it is for the case where
        // no view was dirty but the pixels still have to be shown.
        displayIfNeeded();
        flushWindow();
    }
}

void Window::orderBack(objc::Object*) { TheWindowServer().OrderBack(server_); }

void Window::orderOut(objc::Object*)
{
    objc::Ref<Window> keep = objc::Ref<Window>::Retain(this);
    TheWindowServer().OrderOut(server_);
    // No other window is made key or main here; the window just gives both up.
    if (gKeyWindow == this) ResignKey();
    ResignMain();
    ForgetToolTipsOf(this);
}

void Window::makeKeyAndOrderFront(objc::Object* sender)
{
    orderFront(sender);
    makeKeyWindow();
}

// ---- Close, zoom, miniaturize

void Window::performClose(objc::Object*)
{
    objc::Ref<Window> keep = objc::Ref<Window>::Retain(this);
    static const objc::SEL kShouldClose = objc::SelectorFromString("windowShouldClose:");
    // Only an explicit no from the delegate keeps the window open; without a delegate method it
    // closes.
    if (delegate_ && delegate_->respondsToSelector(kShouldClose) &&
        !objc::Send<objc::BOOL>(delegate_, kShouldClose, static_cast<objc::Object*>(this)))
        return;
    close();
}

void Window::close()
{
    objc::Ref<Window> keep = objc::Ref<Window>::Retain(this);
    // Sent while the window is still on screen and attached to its parent.
    Notify(kWindowWillCloseNotification, "windowWillClose:");
    if (sheetParent_) sheetParent_->endSheet(this);
    // Closing takes the window off the screen. The server's window goes later, in the destructor.
    orderOut(nullptr);
}

bool Window::isZoomed() const
{
    const ServerWindowState* s = TheWindowServer().State(server_);
    return s && s->zoomed;
}

void Window::zoom(objc::Object*)
{
    if (!isZoomable()) return;
    objc::Ref<Window> keep = objc::Ref<Window>::Retain(this);
    if (isZoomed()) {
        TheWindowServer().SetZoomed(server_, false);
        // The frame saved when zooming is in the server's coordinates, so it goes back without
        // mirroring.
        ApplyContentRectOnServer(unzoomedOnServer_, true);
        return;
    }
    unzoomedOnServer_ = ContentOnServer();
    const ServerScreen screen = TheWindowServer().ScreenFor(unzoomedOnServer_);
    const FrameExtents x = Decoration();
    // y runs down here, so the title bar's height moves the origin. A visible area of 1000 by 700
    // at (0, 20) and a title of 22 with no other borders give content of 1000 by 678 at (0, 42).
    Rect standard = quartz::MakeRect(screen.visibleFrame.origin.x + x.left, screen.visibleFrame.origin.y + x.top,
                                     screen.visibleFrame.size.width - x.left - x.right,
                                     screen.visibleFrame.size.height - x.top - x.bottom);
    // std::clamp requires that the minimum does not exceed the maximum.
    standard.size.width = std::clamp(standard.size.width, minSize_.width, maxSize_.width);
    standard.size.height = std::clamp(standard.size.height, minSize_.height, maxSize_.height);
    // Set before the frame changes, so handlers of the move and resize notifications already find
    // the window zoomed.
    TheWindowServer().SetZoomed(server_, true);
    ApplyContentRectOnServer(standard, true);
}

bool Window::isMiniaturized() const
{
    const ServerWindowState* s = TheWindowServer().State(server_);
    return s && s->minimized;
}

void Window::miniaturize(objc::Object*)
{
    // Guards against a second notification for a window that is already minimized.
    if (isMiniaturized()) return;
    TheWindowServer().Minimize(server_);
    ServerMinimized(true);
}

void Window::deminiaturize(objc::Object*)
{
    if (!isMiniaturized()) return;
    TheWindowServer().Deminimize(server_);
    ServerMinimized(false);
}

// ---- Sheets

void Window::beginSheet(Window* sheet)
{
    // A window carries one sheet at a time; a second is ignored until endSheet.
    if (!sheet || sheet == this || sheet_) return;
    // The parent holds the sheet by reference while the sheet points back plainly, so the two do
    // not keep each other alive.
    sheet_ = objc::Ref<Window>::Retain(sheet);
    sheet->sheetParent_ = this;
    TheWindowServer().SetTransientFor(sheet->server_, server_);
    // Placed before it is ordered in, so it does not first appear elsewhere.
    sheet->PlaceSheet();
    sheet->makeKeyAndOrderFront(nullptr);
}

void Window::endSheet(Window* sheet)
{
    if (!sheet || sheet_.get() != sheet) return;
    // Takes over the parent's reference, which may be the last, until the sheet is off the screen.
    objc::Ref<Window> keep = std::move(sheet_);
    sheet->sheetParent_ = nullptr;
    sheet->orderOut(nullptr);
}

void Window::PlaceSheet()
{
    if (!sheetParent_) return;
    const Rect parent = sheetParent_->ContentOnServer();
    Rect onServer = ContentOnServer();
    // Centred across the parent with its top on the content's top edge, as y runs down. For a
    // parent at x 100 that is 500 wide, a sheet of 301 goes to 100 + floor(99.5) = 199.
    onServer.origin = {parent.origin.x + std::floor((parent.size.width - onServer.size.width) / 2), parent.origin.y};
    TheWindowServer().SetFrame(server_, onServer);
}

// ---- Drawers

void Window::PlaceAttached()
{
    if (sheet_) sheet_->PlaceSheet();
    // Goes through a copy, so a drawer attached or detached meanwhile does not invalidate the
    // loop.
    for (Window* d : std::vector<Window*>(drawers_))
        if (d->drawerOpen_) d->PlaceDrawer();
}

void Window::setDrawerParent(Window* parent)
{
    if (parent == drawerParent_ || parent == this) return;
    // Taken off the old parent's list before joining the new one, so a drawer stands in one list
    // at most. A null parent just detaches it.
    if (drawerParent_) std::erase(drawerParent_->drawers_, this);
    drawerParent_ = parent;
    if (parent) parent->drawers_.push_back(this);
    TheWindowServer().SetTransientFor(server_, parent ? parent->server_ : kNoServerWindow);
    if (drawerOpen_) PlaceDrawer();
}

void Window::setDrawerOffsets(double leading, double trailing)
{
    leading_ = leading;
    trailing_ = trailing;
    if (drawerOpen_) PlaceDrawer();
}

void Window::openDrawerOnEdge(unsigned edge)
{
    if (!drawerParent_) return;
    // Any value other than the top, left and bottom edges opens on the right.
    drawerEdge_ = edge == kEdgeTop || edge == kEdgeLeft || edge == kEdgeBottom ? edge : kEdgeRight;
    // Set before placing, as PlaceAttached moves only drawers marked open when the parent moves.
    drawerOpen_ = true;
    PlaceDrawer();
    TheWindowServer().OrderFront(server_);
    // Drawers sit behind their parent.
    if (drawerParent_->isVisible()) TheWindowServer().OrderFront(drawerParent_->server_);
}

void Window::closeDrawer()
{
    if (!drawerOpen_) return;
    drawerOpen_ = false;
    orderOut(nullptr);
}

void Window::PlaceDrawer()
{
    if (!drawerParent_) return;
    const Rect pc = drawerParent_->ContentOnServer();
    const FrameExtents px = drawerParent_->Decoration();
    const FrameExtents dx = Decoration();
    // The parent's frame, y down.
    const double left = pc.origin.x - px.left, right = pc.MaxX() + px.right;
    const double top = pc.origin.y, bottom = pc.MaxY() + px.bottom;  // below the title bar on the sides
    const double frameTop = pc.origin.y - px.top;
    Rect c = ContentOnServer();
    if (drawerEdge_ == kEdgeLeft || drawerEdge_ == kEdgeRight) {
        // Runs along the parent's side less both offsets and the drawer's own borders, while its
        // width stays. Beside borderless content 300 high with offsets 10 and 20, a borderless
        // drawer gets 300 - 10 - 20 = 270 and starts 10 below the top.
        const double length = std::max(1.0, bottom - top - leading_ - trailing_ - dx.top - dx.bottom);
        c.size.height = length;
        c.origin.y = top + leading_ + dx.top;
        c.origin.x = drawerEdge_ == kEdgeRight ? right + dx.left : left - dx.right - c.size.width;
    } else {
        // The same along the top or bottom: the width follows the parent and the drawer keeps its
        // height. At the top it sits above the title bar.
        const double length = std::max(1.0, right - left - leading_ - trailing_ - dx.left - dx.right);
        c.size.width = length;
        c.origin.x = left + leading_ + dx.left;
        c.origin.y = drawerEdge_ == kEdgeBottom ? bottom + dx.top : frameTop - dx.bottom - c.size.height;
    }
    const Rect old = ContentOnServer();
    TheWindowServer().SetFrame(server_, c);
    // A new size needs a new backing store. The frame is set directly here, so neither move nor
    // resize is notified.
    if (old.size.width != c.size.width || old.size.height != c.size.height) ServerResized(c.size);
}

// ---- Drags started here

namespace {
// One record for the process: each drag overwrites the one before, and LastDragStart shows the
// latest.
Window::DragStart& LastDrag()
{
    static Window::DragStart drag;
    return drag;
}
// When set, it carries out drags in place of the pointer.
Window::DragDriver gDragDriver = nullptr;
} // namespace

void Window::dragImage(const quartz::ImageRef& image, Point at, Size offset, Event*, Pasteboard* pasteboard,
                       objc::Object* source, bool slideBack)
{
    // The drag is recorded in any case. With neither a driver nor a pressed button, the record is
    // all that happens.
    DragStart& d = LastDrag();
    d = DragStart{image, at, offset, objc::Ref<objc::Object>::Retain(pasteboard), source, slideBack};
    objc::Ref<Window> keep = objc::Ref<Window>::Retain(this);
    if (gDragDriver) gDragDriver(this, d);
    // A person holding the button drags it over the application's windows.
    else if (PressedMouseButtons() & 1) TrackPointerDrag(pasteboard, source);
}

// Answers the driver it replaces, so a caller can put that one back.
Window::DragDriver Window::SetDragDriver(DragDriver driver) { return std::exchange(gDragDriver, driver); }

const Window::DragStart& Window::LastDragStart() { return LastDrag(); }

// ---- The legacy layer's attributes

void Window::SetMetal(bool metal)
{
    if (metal)
        style_ |= kTexturedBackgroundWindowMask;
    else
        style_ &= ~static_cast<unsigned long>(kTexturedBackgroundWindowMask);
}

int Window::FindWindowPart(Point global) const
{
    // Answers a part code: 0 outside or not visible, 6, 8 and 9 for the close, zoom and minimize
    // buttons, 4 for the rest of the title bar, 5 for the resize corner and 3 for what remains.
    if (!isVisible()) return 0;
    const Rect c = ContentOnServer();
    const FrameExtents x = Decoration();
    const double fx = c.origin.x - x.left, fy = c.origin.y - x.top;
    const double fw = c.size.width + x.left + x.right, fh = c.size.height + x.top + x.bottom;
    if (global.x < fx || global.y < fy || global.x >= fx + fw || global.y >= fy + fh) return 0;
    // From here on relative to the frame's top left, with y down, as the button rectangles are.
    const Point local{global.x - fx, global.y - fy};
    if (local.y < x.top) {
        FrameButtons b = ButtonsForStyle({fw, fh}, unsigned(style_));
        // As drawn: centred in the decoration's title bar.
        const double shift = std::floor((x.top - StyleTitleHeight(unsigned(style_))) / 2);
        for (Rect* r : {&b.close, &b.minimize, &b.zoom})
            if (!r->IsEmpty()) r->origin.y += shift;
        // An empty rectangle stands for a button this style does not have.
        auto in = [&](const Rect& r) { return !r.IsEmpty() && local.x >= r.MinX() && local.x < r.MaxX() && local.y >= r.MinY() && local.y < r.MaxY(); };
        if (in(b.close)) return 6;
        if (in(b.zoom)) return 8;
        if (in(b.minimize)) return 9;
        return 4;
    }
    // The last 15 units of the content at the lower right, together with the border beyond them,
    // and only in a resizable window.
    if ((style_ & kResizableWindowMask) && global.x >= c.MaxX() - 15 && global.y >= c.MaxY() - 15) return 5;
    return 3;
}

// ---- Notifications and what the server reports

void Window::Notify(const char* name, const char* delegateSelector)
{
    // The delegate and the observers run foreign code that may release the window between the two
    // deliveries.
    objc::Ref<Window> keep = objc::Ref<Window>::Retain(this);
    objc::Ref<objc::Notification> note = objc::Ref<objc::Notification>::Adopt(new objc::Notification(name, this));
    const objc::SEL selector = objc::SelectorFromString(delegateSelector);
    // The delegate hears first, if it has the method; the notification centre's observers follow.
    if (delegate_ && delegate_->respondsToSelector(selector)) objc::SendAction(delegate_, selector, note.get());
    objc::NotificationCenter::defaultCenter()->postNotificationName(name, this);
}

void Window::ServerMoved(Rect contentOnServer)
{
    // Compared with the size the window last took, as the server's record already holds the new
    // one.
    const bool resized = contentOnServer.size.width != width_ || contentOnServer.size.height != height_;
    // Brings the backing store up to date before attached windows are placed and handlers run.
    if (resized) ServerResized(contentOnServer.size);
    PlaceAttached();
    Notify(kWindowDidMoveNotification, "windowDidMove:");
    if (resized) Notify(kWindowDidResizeNotification, "windowDidResize:");
}

void Window::ServerResized(Size size)
{
    // The same size on the same backing store: nothing to do. The server may
    // have replaced the store meanwhile (two resizes reported at once).
    if (int(size.width) == width_ && int(size.height) == height_ && context_ &&
        TheWindowServer().Backing(server_) == backingSurface_)
        return;
    // The stored size, the backing store, the content frame and the strip follow one another in
    // this order, as each builds on the one before. Nothing is drawn here; the content is only
    // marked, and a later display pass fills the new store.
    width_ = Side(size.width);
    height_ = Side(size.height);
    MakeBacking();
    if (contentView_) {
        contentView_->setFrame(Rect{{0, 0}, {double(width_), double(height_)}});
        contentView_->setNeedsDisplay(true);
    }
    ToolbarChanged();
}

void Window::ServerMinimized(bool minimized)
{
    if (minimized)
        Notify(kWindowDidMiniaturizeNotification, "windowDidMiniaturize:");
    else
        Notify(kWindowDidDeminiaturizeNotification, "windowDidDeminiaturize:");
}

void Window::ServerFocus(bool in)
{
    if (in && gKeyWindow != this && canBecomeKeyWindow()) {
        // The same hand-over as in makeKeyWindow, but without MakeKey, as the news comes from the
        // server itself.
        if (Window* old = gKeyWindow) old->ResignKey();
        BecomeKey();
    } else if (!in && gKeyWindow == this) {
        ResignKey();
    }
}

void Window::ServerExpose(Rect area)
{
    // Presents pixels already in the store; no view is asked to draw.
    if (isVisible()) TheWindowServer().Present(server_, area);
}

// ---- The window with its frame

void Window::DrawWithFrame(cairo_t* cr) const
{
    const FrameExtents x = Decoration();
    const Size f{width_ + x.left + x.right, height_ + x.top + x.bottom};
    cairo_save(cr);
    FrameLook look;
    look.active = isKeyWindow();
    look.showsResizeIndicator = showsResizeIndicator_ && (style_ & kResizableWindowMask) != 0;
    look.titleHeight = x.top;
    // A window without decoration has no frame to draw and shows its content alone.
    if (x.top > 0 || x.left > 0) DrawWindowFrame(cr, f, unsigned(style_), title_, look);
    if (cairo_surface_t* backing = TheWindowServer().Backing(server_)) {
        // Pending drawing has to reach the shared pixels, and cairo has to know of it, before the
        // surface serves as a source.
        if (context_) context_->Flush();
        cairo_surface_mark_dirty(backing);
        // The content goes inside the frame, moved in by the left border and the title bar.
        cairo_set_source_surface(cr, backing, x.left, x.top);
        cairo_rectangle(cr, x.left, x.top, width_, height_);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void Window::DrawStyledFrame(cairo_t* cr, Size frame) const
{
    // Draws the decoration alone for a frame of any given size, without the window's content.
    DrawWindowFrame(cr, frame, unsigned(style_), title_,
                    {.active = isKeyWindow(), .showsResizeIndicator = showsResizeIndicator_,
                     .titleHeight = Decoration().top});
}

bool Window::WriteFramePNG(const std::string& path) const
{
    const FrameExtents x = Decoration();
    // Draws on a temporary surface as large as the window with its borders, so neither the screen
    // nor the backing store's size matters.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(width_ + x.left + x.right),
                                                    int(height_ + x.top + x.bottom));
    cairo_t* cr = cairo_create(s);
    DrawWithFrame(cr);
    cairo_destroy(cr);
    // The answer is false when cairo cannot draw or write the picture; the surface is released in
    // both cases.
    const bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

// From here on, selectors are bound to members of the window; those marked as class methods are
// called without an instance.
OX_OBJC_DEFINE_CLASS(Window, "NSWindow");
OX_OBJC_METHOD(Window, "contentView", &Window::contentView);
OX_OBJC_METHOD(Window, "setContentView:", &Window::setContentView);
OX_OBJC_METHOD(Window, "toolbar", &Window::toolbar);
OX_OBJC_METHOD(Window, "setToolbar:", &Window::setToolbar);
OX_OBJC_METHOD(Window, "flushWindow", &Window::flushWindow);
OX_OBJC_METHOD(Window, "isKeyWindow", &Window::isKeyWindow);
OX_OBJC_METHOD(Window, "performKeyEquivalent:", &Window::performKeyEquivalent);
OX_OBJC_METHOD(Window, "makeKeyWindow", &Window::makeKeyWindow);
OX_OBJC_METHOD(Window, "canBecomeMainWindow", &Window::canBecomeMainWindow);
OX_OBJC_CLASS_METHOD(Window, "keyWindow", &Window::keyWindow);
OX_OBJC_METHOD(Window, "firstResponder", &Window::firstResponder);
OX_OBJC_METHOD(Window, "makeFirstResponder:", &Window::makeFirstResponder);
OX_OBJC_METHOD(Window, "fieldEditor:forObject:", &Window::fieldEditor_forObject);
OX_OBJC_METHOD(Window, "selectNextKeyView:", &Window::selectNextKeyView);
OX_OBJC_METHOD(Window, "selectPreviousKeyView:", &Window::selectPreviousKeyView);
OX_OBJC_METHOD(Window, "sendEvent:", &Window::sendEvent);
OX_OBJC_METHOD(Window, "mouseLocationOutsideOfEventStream", &Window::mouseLocationOutsideOfEventStream);
OX_OBJC_METHOD(Window, "invalidateCursorRectsForView:", &Window::invalidateCursorRectsForView);
OX_OBJC_METHOD(Window, "resetCursorRects", &Window::resetCursorRects);
OX_OBJC_METHOD(Window, "displayIfNeeded", &Window::displayIfNeeded);
OX_OBJC_METHOD(Window, "display", &Window::display);
OX_OBJC_METHOD(Window, "contentOriginOnScreen", &Window::contentOriginOnScreen);
OX_OBJC_METHOD(Window, "styleMask", &Window::styleMask);
OX_OBJC_METHOD(Window, "setStyleMask:", &Window::setStyleMask);
OX_OBJC_METHOD(Window, "level", &Window::level);
OX_OBJC_METHOD(Window, "setLevel:", &Window::setLevel);
OX_OBJC_METHOD(Window, "setTitle:", &Window::setTitle);
OX_OBJC_METHOD(Window, "setMiniwindowTitle:", &Window::setMiniwindowTitle);
OX_OBJC_METHOD(Window, "hasShadow", &Window::hasShadow);
OX_OBJC_METHOD(Window, "showsResizeIndicator", &Window::showsResizeIndicator);
OX_OBJC_METHOD(Window, "setShowsResizeIndicator:", &Window::setShowsResizeIndicator);
OX_OBJC_METHOD(Window, "setHasShadow:", &Window::setHasShadow);
OX_OBJC_METHOD(Window, "acceptsMouseMovedEvents", &Window::acceptsMouseMovedEvents);
OX_OBJC_METHOD(Window, "setAcceptsMouseMovedEvents:", &Window::setAcceptsMouseMovedEvents);
OX_OBJC_METHOD(Window, "delegate", &Window::delegate);
OX_OBJC_METHOD(Window, "setDelegate:", &Window::setDelegate);
OX_OBJC_METHOD(Window, "windowNumber", &Window::windowNumber);
OX_OBJC_METHOD(Window, "frame", &Window::frame);
OX_OBJC_METHOD(Window, "contentRectForFrameRect:", &Window::contentRectForFrameRect);
OX_OBJC_METHOD(Window, "frameRectForContentRect:", &Window::frameRectForContentRect);
OX_OBJC_CLASS_METHOD(Window, "contentRectForFrameRect:styleMask:", &Window::ContentRectForFrameRect);
OX_OBJC_CLASS_METHOD(Window, "frameRectForContentRect:styleMask:", &Window::FrameRectForContentRect);
OX_OBJC_METHOD(Window, "setFrame:display:", &Window::setFrame_display);
OX_OBJC_METHOD(Window, "setFrame:display:animate:", &Window::setFrame_display_animate);
OX_OBJC_METHOD(Window, "setFrameOrigin:", &Window::setFrameOrigin);
OX_OBJC_METHOD(Window, "setContentSize:", &Window::setContentSize);
OX_OBJC_METHOD(Window, "minSize", &Window::minSize);
OX_OBJC_METHOD(Window, "maxSize", &Window::maxSize);
OX_OBJC_METHOD(Window, "setMinSize:", &Window::setMinSize);
OX_OBJC_METHOD(Window, "setMaxSize:", &Window::setMaxSize);
OX_OBJC_METHOD(Window, "orderFront:", &Window::orderFront);
OX_OBJC_METHOD(Window, "orderBack:", &Window::orderBack);
OX_OBJC_METHOD(Window, "orderOut:", &Window::orderOut);
OX_OBJC_METHOD(Window, "makeKeyAndOrderFront:", &Window::makeKeyAndOrderFront);
OX_OBJC_METHOD(Window, "isVisible", &Window::isVisible);
OX_OBJC_METHOD(Window, "canBecomeKeyWindow", &Window::canBecomeKeyWindow);
OX_OBJC_METHOD(Window, "performClose:", &Window::performClose);
OX_OBJC_METHOD(Window, "close", &Window::close);
OX_OBJC_METHOD(Window, "isZoomable", &Window::isZoomable);
OX_OBJC_METHOD(Window, "isZoomed", &Window::isZoomed);
OX_OBJC_METHOD(Window, "zoom:", &Window::zoom);
OX_OBJC_METHOD(Window, "isMiniaturizable", &Window::isMiniaturizable);
OX_OBJC_METHOD(Window, "isMiniaturized", &Window::isMiniaturized);
OX_OBJC_METHOD(Window, "miniaturize:", &Window::miniaturize);
OX_OBJC_METHOD(Window, "deminiaturize:", &Window::deminiaturize);
OX_OBJC_METHOD(Window, "beginSheet:", &Window::beginSheet);
OX_OBJC_METHOD(Window, "endSheet:", &Window::endSheet);
OX_OBJC_METHOD(Window, "attachedSheet", &Window::attachedSheet);
OX_OBJC_METHOD(Window, "sheetParent", &Window::sheetParent);
OX_OBJC_METHOD(Window, "isSheet", &Window::isSheet);
OX_OBJC_METHOD(Window, "setDrawerParent:", &Window::setDrawerParent);
OX_OBJC_METHOD(Window, "drawerParent", &Window::drawerParent);
// The second part of this selector has no name, only its colon: the two arguments are the leading
// and the trailing offset.
OX_OBJC_METHOD(Window, "setDrawerOffsets::", &Window::setDrawerOffsets);
OX_OBJC_METHOD(Window, "openDrawerOnEdge:", &Window::openDrawerOnEdge);
OX_OBJC_METHOD(Window, "closeDrawer", &Window::closeDrawer);
OX_OBJC_METHOD(Window, "drawerEdge", &Window::drawerEdge);

} // namespace platform::appkit
