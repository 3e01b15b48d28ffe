#include "platform/appkit/View.h"

#include <algorithm>
#include <cmath>

#include "platform/appkit/Window.h"

namespace platform::appkit {

namespace {

struct FocusEntry {
    View* view;
    objc::Ref<quartz::GraphicsContext> previous;
};

std::vector<FocusEntry>& FocusStack()
{
    static auto* stack = new std::vector<FocusEntry>;
    return *stack;
}

} // namespace

objc::Ref<View> View::Make(Rect frame) { return objc::Ref<View>::Adopt(new View(frame)); }

View::~View()
{
    for (auto& subview : subviews_) subview->superview_ = nullptr;
}

void View::setFrame(Rect frame)
{
    if (frame.size.width != frame_.size.width || frame.size.height != frame_.size.height) ownStore_ = nullptr;
    frame_ = frame;
}

bool View::isHiddenOrHasHiddenAncestor() const
{
    for (const View* v = this; v; v = v->superview_)
        if (v->hidden_) return true;
    return false;
}

Window* View::window() const
{
    const View* top = this;
    while (top->superview_) top = top->superview_;
    return top->window_;
}

void View::addSubview(View* view)
{
    if (!view || view == this) return;
    objc::Ref<View> keep = objc::Ref<View>::Retain(view);
    view->removeFromSuperview();
    view->superview_ = this;
    subviews_.push_back(std::move(keep));
}

void View::removeFromSuperview()
{
    View* parent = superview_;
    if (!parent) return;
    superview_ = nullptr;
    auto& list = parent->subviews_;
    auto found = std::find_if(list.begin(), list.end(), [this](auto& v) { return v.get() == this; });
    if (found != list.end()) list.erase(found);
}

quartz::AffineTransform View::TransformToBase() const
{
    quartz::AffineTransform t;
    for (const View* v = this; v; v = v->superview_) {
        if (v->flipped_) t = quartz::AffineTransform::Concat(t, {1, 0, 0, -1, 0, v->frame_.size.height});
        t = quartz::AffineTransform::Concat(t, quartz::AffineTransform::MakeTranslation(v->frame_.origin.x,
                                                                                        v->frame_.origin.y));
        // The content view's frame is the window's content: nothing above it.
        if (v->window_) break;
    }
    return t;
}

quartz::ContextRef View::BackingContext()
{
    if (Window* w = window()) return w->BackingContext();
    if (superview_) return nullptr;  // inside a view that has no window
    if (!ownStore_) {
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
    if (isHiddenOrHasHiddenAncestor() || !(frame_.size.width > 0) || !(frame_.size.height > 0)) return false;
    quartz::ContextRef port = BackingContext();
    if (!port) return false;
    if (!focusContext_ || focusContext_->Port() != port || focusContext_->isFlipped() != flipped_)
        focusContext_ = quartz::GraphicsContext::Make(port, flipped_);
    FocusStack().push_back({this, objc::Ref<quartz::GraphicsContext>::Retain(quartz::GraphicsContext::currentContext())});
    quartz::GraphicsContext::setCurrentContext(focusContext_.get());
    port->SaveGState();
    port->ConcatCTM(TransformToBase());
    port->ClipToRect(bounds());
    return true;
}

void View::unlockFocus()
{
    auto& stack = FocusStack();
    if (stack.empty() || stack.back().view != this) return;
    objc::Ref<quartz::GraphicsContext> previous = std::move(stack.back().previous);
    stack.pop_back();
    if (focusContext_) focusContext_->graphicsPort()->RestoreGState();
    quartz::GraphicsContext::setCurrentContext(previous.get());
}

View* View::focusView() { return FocusStack().empty() ? nullptr : FocusStack().back().view; }

bool View::WritePNG(const std::string& path)
{
    if (window() || superview_) return false;
    quartz::ContextRef store = BackingContext();
    return store && store->WritePNG(path);
}

OX_OBJC_DEFINE_CLASS(View, "NSView");
OX_OBJC_METHOD(View, "isFlipped", &View::isFlipped);
OX_OBJC_METHOD(View, "isHidden", &View::isHidden);
OX_OBJC_METHOD(View, "setHidden:", &View::setHidden);
OX_OBJC_METHOD(View, "window", &View::window);
OX_OBJC_METHOD(View, "superview", &View::superview);
OX_OBJC_METHOD(View, "addSubview:", &View::addSubview);
OX_OBJC_METHOD(View, "removeFromSuperview", &View::removeFromSuperview);
OX_OBJC_METHOD(View, "lockFocusIfCanDraw", &View::lockFocusIfCanDraw);
OX_OBJC_METHOD(View, "unlockFocus", &View::unlockFocus);
OX_OBJC_CLASS_METHOD(View, "focusView", &View::focusView);

} // namespace platform::appkit
