#include "platform/appkit/Window.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/appkit/Cursor.h"
#include "platform/appkit/Dragging.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/View.h"
#include "platform/objc/Send.h"

namespace platform::appkit {

namespace {

Window* gKeyWindow = nullptr;

// The views of the tree, back to front (a view before its subviews).
void CollectViews(View* view, std::vector<View*>& out)
{
    if (!view) return;
    out.push_back(view);
    for (auto& subview : view->subviews()) CollectViews(subview.get(), out);
}

bool Contains(const Rect& r, Point p) { return p.x >= r.MinX() && p.x < r.MaxX() && p.y >= r.MinY() && p.y < r.MaxY(); }

Rect UnionRect(const Rect& a, const Rect& b)
{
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
    const Point p0 = view->convertPointToView(b.origin, nullptr);
    const Point p1 = view->convertPointToView({b.MaxX(), b.MaxY()}, nullptr);
    return quartz::MakeRect(std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y));
}

} // namespace

Window::Window(int width, int height)
    : width_(width), height_(height), context_(quartz::Context::CreateBitmap(nullptr, width, height, 4L * width,
                                                                             quartz::PixelFormat::XRGB32))
{
    if (context_) {
        context_->SetFillColor(background_);
        context_->FillRect(quartz::MakeRect(0, 0, width, height));
    }
}

Window::~Window()
{
    if (gKeyWindow == this) gKeyWindow = nullptr;
    if (contentView_) contentView_->window_ = nullptr;
}

objc::Ref<Window> Window::Make(Size contentSize)
{
    auto side = [](double v) { return std::isfinite(v) ? int(std::clamp(std::ceil(v), 1.0, 16384.0)) : 1; };
    return objc::Ref<Window>::Adopt(new Window(side(contentSize.width), side(contentSize.height)));
}

void Window::setContentView(View* view)
{
    if (contentView_) {
        ViewLeaving(contentView_.get());
        contentView_->window_ = nullptr;
    }
    contentView_ = objc::Ref<View>::Retain(view);
    if (view) {
        view->removeFromSuperview();
        view->window_ = this;
        view->setFrame(Rect{{0, 0}, {double(width_), double(height_)}});
        view->needsDisplay_ = false;
        view->setNeedsDisplay(true);
    }
}

bool Window::WritePNG(const std::string& path) const { return context_ && context_->WritePNG(path); }

// ---- Key window and first responder

bool Window::isKeyWindow() const { return gKeyWindow == this; }

void Window::makeKeyWindow() { gKeyWindow = this; }

Window* Window::keyWindow() { return gKeyWindow; }

objc::Object* Window::firstResponder()
{
    if (firstResponder_) return firstResponder_.get();
    return this;
}

bool Window::makeFirstResponder(objc::Object* responder)
{
    View* view = responder == this ? nullptr : dynamic_cast<View*>(responder);
    if (responder && responder != this && !view) return false;
    if (view == firstResponder_.get()) return true;
    if (firstResponder_ && !firstResponder_->resignFirstResponder()) return false;
    firstResponder_ = nullptr;
    if (!view) return true;
    if (view->window() != this || !view->acceptsFirstResponder()) return false;
    objc::Ref<View> keep = objc::Ref<View>::Retain(view);
    if (!view->becomeFirstResponder()) return false;
    firstResponder_ = std::move(keep);
    return true;
}

void Window::selectNextKeyView(objc::Object*)
{
    View* current = firstResponder_.get();
    // An explicit loop first.
    if (current && current->nextKeyView()) {
        for (View* v = current->nextKeyView(); v && v != current; v = v->nextKeyView())
            if (v->canBecomeKeyView()) {
                makeFirstResponder(v);
                return;
            }
    }
    std::vector<View*> views;
    CollectViews(contentView_.get(), views);
    std::erase_if(views, [current](View* v) { return v != current && !v->canBecomeKeyView(); });
    if (views.empty()) return;
    auto at = std::find(views.begin(), views.end(), current);
    View* next = at == views.end() || at + 1 == views.end() ? views.front() : *(at + 1);
    if (next != current) makeFirstResponder(next);
}

void Window::selectPreviousKeyView(objc::Object*)
{
    View* current = firstResponder_.get();
    std::vector<View*> views;
    CollectViews(contentView_.get(), views);
    std::erase_if(views, [current](View* v) { return v != current && !v->canBecomeKeyView(); });
    if (views.empty()) return;
    auto at = std::find(views.begin(), views.end(), current);
    View* previous = at == views.end() || at == views.begin() ? views.back() : *(at - 1);
    if (previous != current) makeFirstResponder(previous);
}

// ---- Events

void Window::UpdateMouse(Event* event)
{
    mouse_ = event->locationInWindow();
    struct Crossing {
        objc::Ref<objc::Object> owner;
        bool enter;
    };
    std::vector<Crossing> exits, enters;
    Cursor* cursor = nullptr;
    // Each view gets the mouse in its own coordinates from its superview's.
    auto visit = [&](auto& self, View* view, Point inSuper, bool visible) -> void {
        visible = visible && !view->isHidden();
        const Point local = view->PointFromSuperview(inSuper);
        for (View::TrackingRect& r : view->TrackingRects()) {
            const bool inside = visible && Contains(r.rect, local);
            if (inside == r.inside) continue;
            r.inside = inside;
            (inside ? enters : exits).push_back({objc::Ref<objc::Object>::Retain(r.owner), inside});
        }
        if (visible)
            for (const auto& r : view->CursorRects())
                if (Contains(r.rect, local)) cursor = r.cursor.get();
        for (auto& subview : view->subviews()) self(self, subview.get(), local, visible);
    };
    if (contentView_) visit(visit, contentView_.get(), mouse_, true);
    if (cursor != cursorUnderMouse_.get()) {
        cursorUnderMouse_ = objc::Ref<Cursor>::Retain(cursor);
        (cursor ? cursor : Cursor::arrowCursor())->set();
    }
    static const objc::SEL kExited = objc::SelectorFromString("mouseExited:");
    static const objc::SEL kEntered = objc::SelectorFromString("mouseEntered:");
    for (Crossing& c : exits) objc::Send<void>(c.owner.get(), kExited, event);
    for (Crossing& c : enters) objc::Send<void>(c.owner.get(), kEntered, event);
}

void Window::sendEvent(Event* event)
{
    if (!event || !contentView_) return;
    objc::Ref<Window> keep = objc::Ref<Window>::Retain(this);
    objc::Ref<View> content = contentView_;
    switch (event->type()) {
    case kLeftMouseDown:
    case kRightMouseDown: {
        UpdateMouse(event);
        objc::Ref<View> hit = objc::Ref<View>::Retain(content->hitTest(mouse_));
        if (!hit) return;
        if (hit.get() != firstResponder_.get() && hit->acceptsFirstResponder()) makeFirstResponder(hit.get());
        if (event->type() == kRightMouseDown) {
            hit->rightMouseDown(event);
            return;
        }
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
        objc::Ref<View> view = std::move(mouseDownView_);
        if (view) view->mouseUp(event);
        return;
    }
    case kMouseMoved:
        UpdateMouse(event);
        return;
    case kScrollWheel: {
        if (objc::Ref<View> hit = objc::Ref<View>::Retain(content->hitTest(event->locationInWindow())))
            hit->scrollWheel(event);
        return;
    }
    case kKeyDown:
        if (objc::Ref<View> responder = firstResponder_)
            responder->keyDown(event);
        else
            keyDown(event);
        return;
    case kKeyUp:
        if (objc::Ref<View> responder = firstResponder_) responder->keyUp(event);
        return;
    default:
        return;
    }
}

void Window::keyDown(Event* event)
{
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
    std::vector<View*> views;
    CollectViews(view ? view : contentView_.get(), views);
    for (View* v : views) {
        v->discardCursorRects();
        v->resetCursorRects();
    }
    // The cursor under the mouse is chosen again.
    cursorUnderMouse_ = nullptr;
    objc::Ref<Event> probe = Event::Make(EventRecord{.type = kMouseMoved, .location = mouse_});
    UpdateMouseCursorOnly(probe.get());
}

void Window::UpdateMouseCursorOnly(Event* event)
{
    std::vector<View*> views;
    CollectViews(contentView_.get(), views);
    Cursor* cursor = nullptr;
    for (View* view : views) {
        if (view->isHiddenOrHasHiddenAncestor()) continue;
        const Point local = view->convertPointFromView(event->locationInWindow(), nullptr);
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
    if (!contentView_ || !context_) return;
    std::vector<objc::Ref<View>> dirtyViews;
    dirtyViews.swap(dirty_);
    Rect dirty{};
    for (auto& view : dirtyViews) {
        if (!view->needsDisplay()) continue;
        view->needsDisplay_ = false;
        if (view->window() == this && !view->isHiddenOrHasHiddenAncestor()) dirty = UnionRect(dirty, BaseRect(view.get()));
    }
    if (dirty.IsEmpty()) return;
    objc::Ref<Window> keep = objc::Ref<Window>::Retain(this);
    context_->SaveGState();
    context_->ClipToRect(dirty);
    context_->SetFillColor(background_);
    context_->FillRect(dirty);
    objc::Ref<View> content = contentView_;
    content->DrawTree(dirty);
    context_->RestoreGState();
    flushWindow();
}

void Window::display()
{
    if (contentView_) contentView_->setNeedsDisplay(true);
    displayIfNeeded();
}

// ---- Dragging destination

View* Window::DragTargetAt(DraggingInfo* info)
{
    if (!contentView_) return nullptr;
    Pasteboard* pasteboard = info->draggingPasteboard();
    for (View* v = contentView_->hitTest(info->draggingLocation()); v; v = v->superview())
        for (const std::string& type : v->registeredDraggedTypes())
            if (pasteboard && pasteboard->HasType(type)) return v;
    return nullptr;
}

unsigned long Window::DraggingUpdated(DraggingInfo* info)
{
    objc::Ref<Window> keep = objc::Ref<Window>::Retain(this);
    objc::Ref<View> target = objc::Ref<View>::Retain(DragTargetAt(info));
    if (target.get() != dragTarget_.get()) {
        if (objc::Ref<View> old = std::move(dragTarget_)) old->draggingExited(info);
        dragTarget_ = target;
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
    objc::Ref<View> target = std::move(dragTarget_);
    if (!target) return false;
    if (!target->prepareForDragOperation(info) || !target->performDragOperation(info)) return false;
    target->concludeDragOperation(info);
    return true;
}

void Window::NoteNeedsDisplay(View* view) { dirty_.push_back(objc::Ref<View>::Retain(view)); }

void Window::ViewLeaving(View* view)
{
    if (firstResponder_ && firstResponder_->isDescendantOf(view)) firstResponder_ = nullptr;
    if (mouseDownView_ && mouseDownView_->isDescendantOf(view)) mouseDownView_ = nullptr;
    if (dragTarget_ && dragTarget_->isDescendantOf(view)) dragTarget_ = nullptr;
}

OX_OBJC_DEFINE_CLASS(Window, "NSWindow");
OX_OBJC_METHOD(Window, "contentView", &Window::contentView);
OX_OBJC_METHOD(Window, "setContentView:", &Window::setContentView);
OX_OBJC_METHOD(Window, "flushWindow", &Window::flushWindow);
OX_OBJC_METHOD(Window, "isKeyWindow", &Window::isKeyWindow);
OX_OBJC_METHOD(Window, "makeKeyWindow", &Window::makeKeyWindow);
OX_OBJC_CLASS_METHOD(Window, "keyWindow", &Window::keyWindow);
OX_OBJC_METHOD(Window, "firstResponder", &Window::firstResponder);
OX_OBJC_METHOD(Window, "makeFirstResponder:", &Window::makeFirstResponder);
OX_OBJC_METHOD(Window, "selectNextKeyView:", &Window::selectNextKeyView);
OX_OBJC_METHOD(Window, "selectPreviousKeyView:", &Window::selectPreviousKeyView);
OX_OBJC_METHOD(Window, "sendEvent:", &Window::sendEvent);
OX_OBJC_METHOD(Window, "mouseLocationOutsideOfEventStream", &Window::mouseLocationOutsideOfEventStream);
OX_OBJC_METHOD(Window, "invalidateCursorRectsForView:", &Window::invalidateCursorRectsForView);
OX_OBJC_METHOD(Window, "resetCursorRects", &Window::resetCursorRects);
OX_OBJC_METHOD(Window, "displayIfNeeded", &Window::displayIfNeeded);
OX_OBJC_METHOD(Window, "display", &Window::display);
OX_OBJC_METHOD(Window, "contentOriginOnScreen", &Window::contentOriginOnScreen);

} // namespace platform::appkit
