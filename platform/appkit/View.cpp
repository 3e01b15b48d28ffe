/*
 * Keeps a tree of rectangles and draws it, finds the one under a point, and passes events up the
 * chain of superviews. A parent holds references to its subviews, while the pointers back to the
 * superview and the window are plain, so joining, leaving and destruction must keep both sides in
 * step. Coordinates are converted through a common base space, which TransformToBase reaches by
 * climbing the tree. Marking a view dirty queues it with its window, whose display pass calls
 * DrawTree, and that brackets each drawRect between lockFocusIfCanDraw and unlockFocus. Two pieces
 * of process-wide state steer drawing: the stack of locked views and the current cache target,
 * which redirects a subtree into a bitmap.
 */
#include "platform/appkit/View.h"

#include <algorithm>
#include <cmath>

#include "platform/appkit/Cursor.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/Window.h"

namespace platform::appkit {

namespace {

// One locked view and the graphics context that was current before it, put back when the view
// unlocks.
struct FocusEntry {
    View* view;
    objc::Ref<quartz::GraphicsContext> previous;
};

std::vector<FocusEntry>& FocusStack()
{
    // Allocated once and not freed, so the stack stays usable while other static objects are being
    // destroyed.
    static auto* stack = new std::vector<FocusEntry>;
    return *stack;
}

// While cacheDisplayInRect draws, the views of its tree draw into its bitmap.
struct CacheTarget {
    // A null root means no caching is under way, and views then draw to their usual store.
    const View* root = nullptr;
    quartz::ContextRef store;
    Rect rect;
};
CacheTarget& Cache()
{
    static CacheTarget target;
    return target;
}

// Shared by all views, so a tag is unique across the process and not just within one view.
long gNextTrackingTag = 0;

// The bounding box of a rectangle under a transform.
Rect TransformedRect(const quartz::AffineTransform& t, const Rect& r)
{
    // Without rotation or skew two opposite corners are enough. A flip swaps them, hence the min
    // and the absolute value: with d = -1 and ty = 100, a rectangle from y 10 to 30 gives 90 and
    // 70, so a box at 70, 20 high.
    if (t.b == 0 && t.c == 0) {  // translations and flips, the usual views
        const double x0 = t.a * r.MinX() + t.tx, x1 = t.a * r.MaxX() + t.tx;
        const double y0 = t.d * r.MinY() + t.ty, y1 = t.d * r.MaxY() + t.ty;
        return quartz::MakeRect(std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0));
    }
    // With rotation or skew the extremes may fall on different corners, so all four are mapped.
    const Point corners[4] = {t.Apply({r.MinX(), r.MinY()}), t.Apply({r.MaxX(), r.MinY()}),
                              t.Apply({r.MinX(), r.MaxY()}), t.Apply({r.MaxX(), r.MaxY()})};
    double minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Point& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return quartz::MakeRect(minX, minY, maxX - minX, maxY - minY);
}

} // namespace

objc::Ref<View> View::Make(Rect frame) { return objc::Ref<View>::Adopt(new View(frame)); }

View::~View()
{
    // A subview may be retained elsewhere and outlive its parent; its plain back pointer must not
    // dangle.
    for (auto& subview : subviews_) subview->superview_ = nullptr;
}

void View::setFrame(Rect frame)
{
    // The private bitmap has the size of the old frame; BackingContext makes a new one when it is
    // next needed.
    if (frame.size.width != frame_.size.width || frame.size.height != frame_.size.height) ownStore_ = nullptr;
    frame_ = frame;
}

void View::setHidden(bool hidden)
{
    hidden_ = hidden;
    if (!hidden) return;
    // Keys must not go on to a view inside the hidden subtree. The first responder is asked to
    // resign through the window and may refuse.
    Window* w = window();
    View* responder = w ? w->FirstResponderView() : nullptr;
    if (responder && responder->isDescendantOf(this)) w->makeFirstResponder(nullptr);
}

bool View::isHiddenOrHasHiddenAncestor() const
{
    for (const View* v = this; v; v = v->superview_)
        if (v->hidden_) return true;
    return false;
}

Window* View::window() const
{
    // Only the top of a tree carries the window pointer, so the answer is found by climbing, and
    // moving a subtree needs no update of its views.
    const View* top = this;
    while (top->superview_) top = top->superview_;
    return top->window_;
}

bool View::isDescendantOf(const View* view) const
{
    // A view counts as its own descendant. A null argument matches nothing, since the climb ends
    // before comparing with null.
    for (const View* v = this; v; v = v->superview_)
        if (v == view) return true;
    return false;
}

void View::addSubview(View* view)
{
    // Adding an ancestor would close a cycle, and the climbs through superview_ would then not
    // end.
    if (!view || view == this || isDescendantOf(view)) return;
    // Taken before the removal: the old superview may hold the last reference.
    objc::Ref<View> keep = objc::Ref<View>::Retain(view);
    view->removeFromSuperview();
    view->superview_ = this;
    subviews_.push_back(std::move(keep));
    // What joins a window is drawn on its next display pass.
    view->needsDisplay_ = false;
    // The flag was cleared just above because setNeedsDisplay notes a view with the window only
    // when it turns from clean to dirty. A view marked while it had no window would otherwise not
    // be queued.
    view->setNeedsDisplay(true);
}

void View::addSubviewPositioned(View* view, int place, View* relativeTo)
{
    // Does the checks and the linking, and leaves the view last in the list; the rest moves it to
    // its place. If the view was refused, its superview is not this one and the method stops.
    addSubview(view);
    if (!view || view->superview_ != this) return;
    objc::Ref<View> keep = std::move(subviews_.back());
    subviews_.pop_back();
    // The list runs back to front. With subviews A, B, C and relativeTo B, place -1 gives A, X, B,
    // C and place 1 gives A, B, X, C. The view has been taken out before the search, so naming
    // itself as relativeTo counts as not found.
    auto at = std::find_if(subviews_.begin(), subviews_.end(), [relativeTo](auto& v) { return v.get() == relativeTo; });
    if (at == subviews_.end()) at = place < 0 ? subviews_.begin() : subviews_.end();
    else if (place >= 0) ++at;
    subviews_.insert(at, std::move(keep));
}

void View::removeFromSuperview()
{
    View* parent = superview_;
    if (!parent) return;
    // Must run while superview_ is still set: window() climbs through it, and ViewLeaving tests
    // descent the same way to forget responders inside this subtree.
    if (Window* w = window()) w->ViewLeaving(this);
    // The parent's list may hold the last reference, and erasing it would destroy this view in the
    // middle of the method.
    objc::Ref<View> keep = objc::Ref<View>::Retain(this);
    superview_ = nullptr;
    auto& list = parent->subviews_;
    // Views mostly leave last first (a closing window's panes): looked for
    // from the end, taking all of them down stays linear.
    auto found = std::find_if(list.rbegin(), list.rend(), [this](auto& v) { return v.get() == this; });
    // A reverse iterator's base() points one element further on, so the next one's base is the
    // element found.
    if (found != list.rend()) list.erase(std::next(found).base());
}

// ---- Coordinates

quartz::AffineTransform View::TransformToBase() const
{
    quartz::AffineTransform t;
    const CacheTarget& cache = Cache();
    // Each round applies one view's own step after those gathered so far: flip within its height
    // if needed, then move by its origin. A flipped view 100 high at (20, 30) in an unflipped
    // content view takes (5, 10) to (5, 90) and then to (25, 120).
    for (const View* v = this; v; v = v->superview_) {
        // The cache bitmap is unflipped whatever surrounds the root, so the root's own flag
        // decides there and not the comparison with its superview.
        if (v == cache.root ? v->flipped_ : v->FlipsAgainstSuperview())
            t = quartz::AffineTransform::Concat(t, {1, 0, 0, -1, 0, v->frame_.size.height});
        if (v == cache.root) {
            t = quartz::AffineTransform::Concat(
                t, quartz::AffineTransform::MakeTranslation(-cache.rect.origin.x, -cache.rect.origin.y));
            break;
        }
        t = quartz::AffineTransform::Concat(t, quartz::AffineTransform::MakeTranslation(v->frame_.origin.x,
                                                                                        v->frame_.origin.y));
        // The content view's frame is the window's content: nothing above it.
        if (v->window_) break;
    }
    return t;
}

Point View::convertPointFromView(Point point, const View* from) const
{
    // Both views are related through the base space, so they must share it: the same window, or
    // the same bare tree.
    const Point base = from ? from->TransformToBase().Apply(point) : point;
    return TransformToBase().Inverted().Apply(base);
}

Point View::convertPointToView(Point point, const View* to) const
{
    const Point base = TransformToBase().Apply(point);
    return to ? to->TransformToBase().Inverted().Apply(base) : base;
}

Rect View::convertRectFromView(Rect rect, const View* from) const
{
    // Under flips the corners change places, so rectangles go through TransformedRect to keep
    // positive sizes.
    const Rect base = from ? TransformedRect(from->TransformToBase(), rect) : rect;
    return TransformedRect(TransformToBase().Inverted(), base);
}

View* View::hitTest(Point pointInSuperview)
{
    if (hidden_) return nullptr;
    // Subviews below are given this local point, as it is in their superview's coordinates.
    const Point local = PointFromSuperview(pointInSuperview);
    // As the mouse is in a rectangle: a view that is not flipped holds its
    // top edge and not its bottom one, so the content's top-left pixel is hit.
    const Rect b = bounds();
    const bool inside = local.x >= b.MinX() && local.x < b.MaxX() &&
                        (isFlipped() ? local.y >= b.MinY() && local.y < b.MaxY()
                                     : local.y > b.MinY() && local.y <= b.MaxY());
    if (!inside) return nullptr;
    // Goes from the last subview to the first, so the frontmost wins. A subview's part outside
    // this view's bounds cannot be hit, since the bounds were tested first.
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it)
        if (View* hit = (*it)->hitTest(local)) return hit;
    return this;
}

// ---- Responder

objc::Object* View::nextResponder() const
{
    if (superview_) return superview_;
    return window_;
}

void View::mouseDown(Event* event)
{
    // The base does nothing with the click itself. Each superview's own override gets its turn,
    // and the window is reached from the topmost view.
    if (superview_)
        superview_->mouseDown(event);
    else if (window_)
        window_->mouseDown(event);
}

void View::mouseUp(Event* event)
{
    if (superview_)
        superview_->mouseUp(event);
    else if (window_)
        window_->mouseUp(event);
}

void View::mouseDragged(Event* event)
{
    // Climbs the superviews and ends at the topmost view, without going on to the window as
    // mouseDown does.
    if (superview_) superview_->mouseDragged(event);
}

void View::rightMouseDown(Event* event)
{
    if (auto* menu = dynamic_cast<Menu*>(menuForEvent(event))) {
        // Held while the menu is up, since an action chosen from it may release it elsewhere.
        objc::Ref<Menu> keep = objc::Ref<Menu>::Retain(menu);
        // The click in screen coordinates, y down, as menus are placed.
        Point at = event ? event->locationInWindow() : Point{};
        if (Window* w = window(); w && w->contentView()) {
            const Rect content = w->contentView()->frame();
            const Point origin = w->contentOriginOnScreen();
            // The base space runs up and the screen down. In a content view 300 high whose top is
            // at 100 on the screen, a click at y 250 lies 50 below the top, so at 150.
            at = Point{origin.x + at.x, origin.y + (content.size.height - at.y)};
        }
        menu->popUpMenuPositioningItem_atLocation(nullptr, at);
        return;
    }
    if (superview_) superview_->rightMouseDown(event);
}

void View::scrollWheel(Event* event)
{
    if (superview_) superview_->scrollWheel(event);
}

bool View::performKeyEquivalent(Event* event)
{
    // Read again at every step: a view that acts may change the list.
    for (size_t i = 0; i < subviews_.size(); ++i) {
        // The copy holds the subview through its handler, which may remove it from the list.
        objc::Ref<View> subview = subviews_[i];
        if (!subview->hidden_ && subview->performKeyEquivalent(event)) return true;
    }
    return false;
}

void View::keyDown(Event* event)
{
    if (superview_)
        superview_->keyDown(event);
    else if (window_)
        window_->keyDown(event);
}

void View::keyUp(Event* event)
{
    if (superview_) superview_->keyUp(event);
}

void View::mouseMoved(Event* event)
{
    if (superview_) superview_->mouseMoved(event);
}

bool View::canBecomeKeyView() { return window() && !isHiddenOrHasHiddenAncestor() && acceptsFirstResponder(); }

// ---- Drawing

void View::setNeedsDisplay(bool flag)
{
    // Only the change from clean to dirty is reported, so repeated calls do not fill the window's
    // queue. Clearing the flag leaves the queue entry, and the window's display pass skips it.
    if (flag && !needsDisplay_)
        if (Window* w = window()) w->NoteNeedsDisplay(this);
    needsDisplay_ = flag;
}

void View::displayIfNeeded()
{
    // The window draws all its queued views in this pass, not this one alone.
    if (Window* w = window()) w->displayIfNeeded();
}

void View::display()
{
    needsDisplay_ = true;
    displayIfNeeded();
}

quartz::AffineTransform View::TransformToSuperview() const
{
    // One step of the climb in TransformToBase: flip inside the view first, then move by its
    // origin. PointFromSuperview undoes the two in reverse order, so these must change together.
    quartz::AffineTransform t;
    if (FlipsAgainstSuperview()) t = {1, 0, 0, -1, 0, frame_.size.height};
    return quartz::AffineTransform::Concat(t, quartz::AffineTransform::MakeTranslation(frame_.origin.x, frame_.origin.y));
}

Point View::PointFromSuperview(Point p) const
{
    Point local{p.x - frame_.origin.x, p.y - frame_.origin.y};
    if (FlipsAgainstSuperview()) local.y = frame_.size.height - local.y;
    return local;
}

void View::DrawTree(const Rect& dirtyInBase, const quartz::AffineTransform& toBase)
{
    if (hidden_) return;
    const Rect mine = TransformedRect(toBase, bounds());
    // Kept in base space, where areas of differently flipped views can be compared; the result is
    // turned back into this view's coordinates for drawRect.
    const Rect meeting = quartz::IntersectRect(mine, dirtyInBase);
    if (meeting.IsEmpty()) return;
    const Rect dirtyHere = TransformedRect(toBase.Inverted(), meeting);
    // When focus cannot be locked the view is not drawn, yet its subviews are still visited. They
    // come after drawRect and so appear in front of it.
    if (lockFocusIfCanDraw()) {
        drawRect(dirtyHere);
        unlockFocus();
    }
    // Subviews that miss the dirty area are passed over by their frames;
    // drawing may change the list, so it is read again at every step.
    for (size_t i = 0; i < subviews_.size(); ++i) {
        View* subview = subviews_[i].get();
        if (subview->hidden_ || quartz::IntersectRect(subview->frame_, dirtyHere).IsEmpty()) continue;
        // The list's reference may go while the subview draws.
        objc::Ref<View> keep = subviews_[i];
        subview->DrawTree(dirtyInBase, quartz::AffineTransform::Concat(subview->TransformToSuperview(), toBase));
    }
}

quartz::ContextRef View::BackingContext()
{
    CacheTarget& cache = Cache();
    // Comes before the window's store, so a cached tree leaves the window's pixels alone. Views
    // outside that tree keep their usual context.
    if (cache.root && isDescendantOf(cache.root)) return cache.store;
    if (Window* w = window()) return w->BackingContext();
    if (superview_) return nullptr;  // inside a view that has no window
    if (!ownStore_) {
        // Partial pixels are rounded up: a width of 10.2 takes 11.
        int width = int(std::ceil(frame_.size.width)), height = int(std::ceil(frame_.size.height));
        ownStore_ = quartz::Context::CreateBitmap(nullptr, width, height, 4L * width, quartz::PixelFormat::XRGB32);
        if (ownStore_) {
            ownStore_->SetFillColor(quartz::Color::White());
            ownStore_->FillRect(quartz::MakeRect(0, 0, width, height));
            // The store's base space is the view's frame.
            ownStore_->TranslateCTM(-frame_.origin.x, -frame_.origin.y);
        }
    }
    return ownStore_;
}

bool View::lockFocusIfCanDraw()
{
    // Written as "not greater than zero" so that a NaN size is refused too.
    if (isHiddenOrHasHiddenAncestor() || !(frame_.size.width > 0) || !(frame_.size.height > 0)) return false;
    quartz::ContextRef port = BackingContext();
    if (!port) return false;
    // The wrapper is reused until the store or the direction changes, for instance after a window
    // resize or while caching.
    if (!focusContext_ || focusContext_->Port() != port || focusContext_->isFlipped() != flipped_)
        focusContext_ = quartz::GraphicsContext::Make(port, flipped_);
    // Everything that can fail is done by now. From here on the stack entry, the current context
    // and the saved state belong together, and unlockFocus undoes all three.
    FocusStack().push_back({this, objc::Ref<quartz::GraphicsContext>::Retain(quartz::GraphicsContext::currentContext())});
    quartz::GraphicsContext::setCurrentContext(focusContext_.get());
    port->SaveGState();
    // A view draws only inside its superviews.
    const CacheTarget& cache = Cache();
    // These clips are in base space, so they must come before ConcatCTM below. While caching the
    // loop stops above the root, whose superviews do not cut the bitmap.
    for (const View* above = superview_; above && !(cache.root && !above->isDescendantOf(cache.root)); above = above->superview_)
        port->ClipToRect(TransformedRect(above->TransformToBase(), above->bounds()));
    port->ConcatCTM(TransformToBase());
    port->ClipToRect(bounds());
    return true;
}

void View::unlockFocus()
{
    auto& stack = FocusStack();
    // Locks are undone innermost first. A call from a view that is not on top changes nothing, so
    // an unlock after a failed lock does no harm unless the same view also holds the top entry.
    if (stack.empty() || stack.back().view != this) return;
    objc::Ref<quartz::GraphicsContext> previous = std::move(stack.back().previous);
    stack.pop_back();
    if (focusContext_) focusContext_->graphicsPort()->RestoreGState();
    quartz::GraphicsContext::setCurrentContext(previous.get());
}

View* View::focusView() { return FocusStack().empty() ? nullptr : FocusStack().back().view; }

quartz::ContextRef View::cacheDisplayInRect(Rect rect)
{
    // A rectangle given with negative sizes is first made positive. Each side is then held between
    // 1 and 16384 pixels, so an empty one still gives a bitmap.
    rect = quartz::StandardizeRect(rect);
    const int width = std::clamp(int(std::ceil(rect.size.width)), 1, 16384);
    const int height = std::clamp(int(std::ceil(rect.size.height)), 1, 16384);
    quartz::ContextRef store =
        quartz::Context::CreateBitmap(nullptr, width, height, 4L * width, quartz::PixelFormat::ARGB32);
    if (!store) return nullptr;
    CacheTarget& cache = Cache();
    // The earlier target is put back after drawing, so a view may cache another one from its
    // drawRect.
    const CacheTarget saved = cache;
    cache = {this, store, rect};
    // The target must be set before this line: TransformToBase now ends at this view and gives
    // bitmap coordinates. A hidden view draws nothing, and the caller still gets the bitmap.
    DrawTree(TransformedRect(TransformToBase(), rect));
    cache = saved;
    return store;
}

quartz::ImageRef View::CGImageOfView()
{
    if (bounds().IsEmpty()) return nullptr;
    quartz::ContextRef store = cacheDisplayInRect(bounds());
    return store ? store->CreateImage() : nullptr;
}

bool View::WritePNG(const std::string& path)
{
    // In a window BackingContext would give the window's store. A bare view that has not drawn yet
    // gets its store made here and writes a white picture.
    if (window() || superview_) return false;
    quartz::ContextRef store = BackingContext();
    return store && store->WritePNG(path);
}

// ---- Tracking and cursor rectangles

long View::addTrackingRect(Rect rect, objc::Object* owner, void* userData, bool assumeInside)
{
    // Incremented before use, so the first tag is 1.
    const long tag = ++gNextTrackingTag;
    // assumeInside becomes the state the window compares with: when true, a mouse already inside
    // causes no mouseEntered:.
    tracking_.push_back({tag, rect, owner, userData, assumeInside});
    return tag;
}

void View::removeTrackingRect(long tag)
{
    std::erase_if(tracking_, [tag](const TrackingRect& r) { return r.tag == tag; });
}

void View::addCursorRect(Rect rect, Cursor* cursor)
{
    // Order matters: where rectangles overlap, the window takes the one added last.
    if (cursor) cursorRects_.push_back({rect, objc::Ref<Cursor>::Retain(cursor)});
}

void View::discardCursorRects() { cursorRects_.clear(); }

void View::registerForDraggedTypes(const std::vector<std::string>& types)
{
    // Adds to the types already registered and skips those present; unregisterDraggedTypes empties
    // the list.
    for (const std::string& type : types)
        if (std::find(draggedTypes_.begin(), draggedTypes_.end(), type) == draggedTypes_.end())
            draggedTypes_.push_back(type);
}

// From here on, selectors are bound to the members above. For virtual members the pointer still
// reaches a subclass's override.
OX_OBJC_DEFINE_CLASS(View, "NSView");
OX_OBJC_METHOD(View, "isFlipped", &View::isFlipped);
OX_OBJC_METHOD(View, "isHidden", &View::isHidden);
OX_OBJC_METHOD(View, "setHidden:", &View::setHidden);
OX_OBJC_METHOD(View, "window", &View::window);
OX_OBJC_METHOD(View, "superview", &View::superview);
OX_OBJC_METHOD(View, "addSubview:", &View::addSubview);
OX_OBJC_METHOD(View, "addSubview:positioned:relativeTo:", &View::addSubviewPositioned);
OX_OBJC_METHOD(View, "removeFromSuperview", &View::removeFromSuperview);
OX_OBJC_METHOD(View, "lockFocusIfCanDraw", &View::lockFocusIfCanDraw);
OX_OBJC_METHOD(View, "lockFocus", &View::lockFocus);
OX_OBJC_METHOD(View, "unlockFocus", &View::unlockFocus);
OX_OBJC_CLASS_METHOD(View, "focusView", &View::focusView);
OX_OBJC_METHOD(View, "frame", &View::frame);
OX_OBJC_METHOD(View, "setFrame:", &View::setFrame);
// alloc gives a view with an empty frame and hands its one reference to the caller; initWithFrame:
// sets the real frame afterwards.
OX_OBJC_ALLOC(View, View::Make(Rect{}).leak());
OX_OBJC_METHOD(View, "initWithFrame:", &View::initWithFrame);
OX_OBJC_METHOD(View, "bounds", &View::bounds);
OX_OBJC_METHOD(View, "nextResponder", &View::nextResponder);
OX_OBJC_METHOD(View, "acceptsFirstResponder", &View::acceptsFirstResponder);
OX_OBJC_METHOD(View, "canBecomeKeyView", &View::canBecomeKeyView);
OX_OBJC_METHOD(View, "nextKeyView", &View::nextKeyView);
OX_OBJC_METHOD(View, "setNextKeyView:", &View::setNextKeyView);
OX_OBJC_METHOD(View, "performKeyEquivalent:", &View::performKeyEquivalent);
OX_OBJC_METHOD(View, "needsDisplay", &View::needsDisplay);
OX_OBJC_METHOD(View, "setNeedsDisplay:", &View::setNeedsDisplay);
OX_OBJC_METHOD(View, "displayIfNeeded", &View::displayIfNeeded);
OX_OBJC_METHOD(View, "display", &View::display);
OX_OBJC_METHOD(View, "removeTrackingRect:", &View::removeTrackingRect);
OX_OBJC_METHOD(View, "resetCursorRects", &View::resetCursorRects);
OX_OBJC_METHOD(View, "addCursorRect:cursor:", &View::addCursorRect);
OX_OBJC_METHOD(View, "discardCursorRects", &View::discardCursorRects);
OX_OBJC_METHOD(View, "unregisterDraggedTypes", &View::unregisterDraggedTypes);
OX_OBJC_METHOD(View, "setToolTip:", &View::setToolTip);
OX_OBJC_METHOD(View, "isDescendantOf:", &View::isDescendantOf);

} // namespace platform::appkit
