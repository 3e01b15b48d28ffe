/*
 * Records what a window tells its delegate and its view as short strings in one shared list, so a
 * test can compare the calls and their order. The delegate also answers from its own fields: a
 * flag decides whether closing is allowed, and a positive width replaces the one proposed. The
 * registrations at the end tie selector strings to the C++ methods.
 */
#include "WindowProbes.h"

#include "platform/appkit/Window.h"

namespace window_test {

namespace objc = platform::objc;
namespace appkit = platform::appkit;

std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

objc::BOOL Delegate::windowShouldClose(objc::Object*)
{
    Log().push_back("shouldClose");
    return allowClose ? objc::YES : objc::NO;
}

appkit::Size Delegate::windowWillResize_toSize(objc::Object*, appkit::Size size)
{
    Log().push_back("willResize " + std::to_string(int(size.width)) + "x" + std::to_string(int(size.height)));
    // The size is logged before this change, so with narrowTo at 150 a proposal of 350x250 is
    // logged as such but answered with 150x250. Zero or less leaves the width alone.
    if (narrowTo > 0) size.width = narrowTo;
    return size;
}

void InputView::scrollWheel(Event* e) { Log().push_back("wheel " + std::to_string(int(e->deltaY()))); }

void InputView::keyDown(Event* e)
{
    Log().push_back(std::string("key ") + e->characters() + " " + std::to_string(e->keyCode()));
}

void InputView::Note(const char* what, Event* e)
{
    Log().push_back(std::string(what) + " " + std::to_string(e->clickCount()) + " @" +
                    std::to_string(int(e->locationInWindow().x)) + "," + std::to_string(int(e->locationInWindow().y)));
}

void InputView::drawRect(appkit::Rect)
{
    if (!paints || !window()) return;
    const auto& context = window()->BackingContext();
    const appkit::Rect b = bounds();
    const platform::quartz::Color bands[] = {{0.1, 0.3, 0.8, 1}, {0.9, 0.2, 0.1, 1}, {0.2, 0.7, 0.3, 1}};
    for (int i = 0; i < 3; ++i) {
        context->SetFillColor(bands[i]);
        // Each band starts 15 lower and is 30 shorter, so all share one middle line: at height 100
        // they are 80, 50 and 20 high.
        context->FillRect(platform::quartz::MakeRect(10 + 50 * i, 10 + 15 * i, 45, b.size.height - 20 - 30 * i));
    }
}

OX_OBJC_DEFINE_CLASS(Delegate, "TestWindowDelegate");
OX_OBJC_METHOD(Delegate, "windowShouldClose:", &Delegate::windowShouldClose);
OX_OBJC_METHOD(Delegate, "windowWillResize:toSize:", &Delegate::windowWillResize_toSize);
OX_OBJC_METHOD(Delegate, "windowDidBecomeKey:", &Delegate::windowDidBecomeKey);
OX_OBJC_METHOD(Delegate, "windowDidResignKey:", &Delegate::windowDidResignKey);
OX_OBJC_METHOD(Delegate, "windowDidMove:", &Delegate::windowDidMove);
OX_OBJC_METHOD(Delegate, "windowDidResize:", &Delegate::windowDidResize);
OX_OBJC_METHOD(Delegate, "windowDidMiniaturize:", &Delegate::windowDidMiniaturize);
OX_OBJC_METHOD(Delegate, "windowDidDeminiaturize:", &Delegate::windowDidDeminiaturize);
OX_OBJC_METHOD(Delegate, "windowWillClose:", &Delegate::windowWillClose);
OX_OBJC_DEFINE_CLASS(InputView, "TestInputView");

} // namespace window_test
