/*
 * Shows and hides tooltip windows, either for one pane or as the single shared help tag behind the
 * exported functions. Show turns the point into global coordinates, then Placed creates the window
 * if needed, sizes it to the text and positions it. Each object keeps its window through Hide for
 * the next Show and releases it in its destructor.
 */
#include "cocoa/tooltips/TooltipImp.h"

#include <ombrix/screens.h>

#include <cmath>
#include <string>

#include "platform/appkit/TooltipWindow.h"
#include "windows/panes/SubPane.h"

namespace appkit = platform::appkit;

namespace {

std::string Utf8(const string& text)
{
    const string utf8 = text.GetUTF8String();
    return utf8.Length() ? std::string(utf8.CString(), size_t(utf8.Length())) : std::string();
}

// The help tags' gap between the point and the tag.
constexpr double kTagGap = 4;

// Returned by reference so that callers can replace the pointer; null means there is no shared
// tag.
TooltipImpMac*& Shared()
{
    static TooltipImpMac* shared = nullptr;
    return shared;
}

appkit::TooltipWindow* Placed(appkit::TooltipWindow*& window, const string& text, appkit::Point topLeft, bool below)
{
    // leak passes the one reference to the caller's field, whose owner must release it.
    if (!window) window = appkit::TooltipWindow::Make().leak();
    const std::string utf8 = Utf8(text);
    window->setTooltip(utf8);
    const appkit::Size size = appkit::TooltipWindow::suggestedSizeForTooltip(utf8);
    // y grows downwards. For a point at y 100 and a height of 20, the top is 104 below the point
    // or 80 above it.
    const appkit::Point origin{topLeft.x, below ? topLeft.y + kTagGap : topLeft.y - size.height};
    window->setFrame({origin, size}, true);
    return window;
}

} // namespace

TooltipImp* TooltipImp::New(SubPane* pane) { return new TooltipImpCocoa(pane); }

TooltipImp::~TooltipImp() = default;

void TooltipImp::GlobalPoint(long x, long y, long* h, long* v) const
{
    if (!mPane) {
        *h = x;
        *v = y;
        return;
    }
    // Point takes v before h, and both sums must fit in 16 bits.
    Point p{int16_t(y + mPane->mBounds.top), int16_t(x + mPane->mBounds.left)};
    mPane->ToGlobal(p);
    *h = p.h;
    *v = p.v;
}

TooltipImpCocoa::~TooltipImpCocoa()
{
    Hide();
    if (mWindow) mWindow->release();
}

void TooltipImpCocoa::Show(long x, long y)
{
    long h = 0, v = 0;
    GlobalPoint(x, y, &h, &v);
    // The window's lower left corner at the point.
    Placed(mWindow, mText, {double(h), double(v)}, false)->orderFront();
}

void TooltipImpCocoa::Hide()
{
    if (mWindow) mWindow->orderOut();
}

TooltipImpMac::~TooltipImpMac()
{
    Hide();
    if (mWindow) mWindow->release();
}

void TooltipImpMac::Show(long x, long y)
{
    long h = 0, v = 0;
    GlobalPoint(x, y, &h, &v);
    appkit::TooltipWindow* window = Placed(mWindow, mText, {double(h), double(v)}, true);
    if (mAutoHide) window->orderFrontWithDuration(appkit::TooltipWindow::defaultDuration());
    else window->orderFront();
}

void TooltipImpMac::Hide()
{
    if (mWindow) mWindow->orderOut();
}

TooltipImpMac* SharedTooltip() { return Shared(); }

extern "C" {

OMBRIX_API void ShowTooltip(stringStorage* text, int32_t x, int32_t y, bool autoHide)
{
    if (!Shared()) Shared() = new TooltipImpMac(nullptr);
    Shared()->SetAutoHide(autoHide);
    Shared()->SetText(string(text));
    Shared()->Show(x, y);
}

OMBRIX_API void HideTooltip(void)
{
    // Emptied before the delete, so SharedTooltip never returns a dead tag and a repeated call
    // does nothing.
    TooltipImpMac* shared = std::exchange(Shared(), nullptr);
    if (!shared) return;
    shared->Hide();
    delete shared;
}

} // extern "C"
