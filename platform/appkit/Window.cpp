#include "platform/appkit/Window.h"

#include <algorithm>
#include <cmath>

#include "platform/appkit/View.h"

namespace platform::appkit {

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
    if (contentView_) contentView_->window_ = nullptr;
}

objc::Ref<Window> Window::Make(Size contentSize)
{
    auto side = [](double v) { return std::isfinite(v) ? int(std::clamp(std::ceil(v), 1.0, 16384.0)) : 1; };
    return objc::Ref<Window>::Adopt(new Window(side(contentSize.width), side(contentSize.height)));
}

void Window::setContentView(View* view)
{
    if (contentView_) contentView_->window_ = nullptr;
    contentView_ = objc::Ref<View>::Retain(view);
    if (view) {
        view->removeFromSuperview();
        view->window_ = this;
        view->setFrame(Rect{{0, 0}, {double(width_), double(height_)}});
    }
}

bool Window::WritePNG(const std::string& path) const { return context_ && context_->WritePNG(path); }

OX_OBJC_DEFINE_CLASS(Window, "NSWindow");
OX_OBJC_METHOD(Window, "contentView", &Window::contentView);
OX_OBJC_METHOD(Window, "setContentView:", &Window::setContentView);
OX_OBJC_METHOD(Window, "flushWindow", &Window::flushWindow);

} // namespace platform::appkit
