// A window delegate and a view for the window tests: both log what they
// are told to one list, the delegate answers as set.
#pragma once

#include <string>
#include <vector>

#include "platform/appkit/Event.h"
#include "platform/appkit/View.h"
#include "platform/objc/Object.h"
#include "platform/objc/Registration.h"

namespace window_test {

std::vector<std::string>& Log();

class Delegate final : public platform::objc::Object {
    OX_OBJC_CLASS(Delegate, platform::objc::Object)
public:
    platform::objc::BOOL windowShouldClose(platform::objc::Object*);
    platform::appkit::Size windowWillResize_toSize(platform::objc::Object*, platform::appkit::Size size);
    void windowDidBecomeKey(platform::objc::Object*) { Log().push_back("didBecomeKey"); }
    void windowDidResignKey(platform::objc::Object*) { Log().push_back("didResignKey"); }
    void windowDidMove(platform::objc::Object*) { Log().push_back("didMove"); }
    void windowDidResize(platform::objc::Object*) { Log().push_back("didResize"); }
    void windowDidMiniaturize(platform::objc::Object*) { Log().push_back("didMiniaturize"); }
    void windowDidDeminiaturize(platform::objc::Object*) { Log().push_back("didDeminiaturize"); }
    void windowWillClose(platform::objc::Object*) { Log().push_back("willClose"); }
    bool allowClose = true;
    double narrowTo = 0;
};

// Logs "down 2 @x,y" (click count, base-space location) and so on.
class InputView final : public platform::appkit::View {
    OX_OBJC_CLASS(InputView, platform::appkit::View)
public:
    using Event = platform::appkit::Event;
    static platform::objc::Ref<InputView> Make(platform::appkit::Rect frame)
    {
        return platform::objc::Ref<InputView>::Adopt(new InputView(frame));
    }
    void mouseDown(Event* e) override { Note("down", e); }
    void mouseUp(Event* e) override { Note("up", e); }
    void mouseDragged(Event* e) override { Note("dragged", e); }
    void rightMouseDown(Event* e) override { Note("rightDown", e); }
    void scrollWheel(Event* e) override;
    void keyDown(Event* e) override;
    bool acceptsFirstResponder() override { return true; }
    // Fills the view with bands of colour, so a picture of it has edges.
    void drawRect(platform::appkit::Rect dirty) override;
    bool paints = false;

private:
    explicit InputView(platform::appkit::Rect frame) : View(frame) {}
    void Note(const char* what, Event* e);
};

} // namespace window_test
