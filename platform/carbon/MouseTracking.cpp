/*
 * Keeps one shared press state that tracking loops poll. BeginMouseTracking marks the button down,
 * each StillDown call then takes one step from the display or the script, and GetMouse and Button
 * read the result without advancing. Without that first call the button counts as up and no step
 * is taken.
 */
#include "platform/carbon/MouseTracking.h"

#include <cmath>
#include <deque>

#include "platform/appkit/Application.h"
#include "platform/appkit/Clock.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/RunLoop.h"
#include "platform/appkit/View.h"
#include "platform/appkit/Window.h"
#include "platform/appkit/WindowServer.h"

namespace platform::carbon {
namespace {

namespace appkit = platform::appkit;

struct TrackingState {
    std::deque<MouseStep> script;
    QDPoint where{0, 0};
    bool down = false;
    WindowRef window = nullptr;
};

TrackingState& State()
{
    static TrackingState state;
    return state;
}

// A server with a display gives its input through a descriptor; headless
// servers (and the ones tests install) have none.
bool HasDisplay() { return appkit::TheWindowServer().EventDescriptor() >= 0; }

constexpr appkit::EventMask kTrackingMask =
    appkit::EventMaskFromType(appkit::kLeftMouseUp) | appkit::EventMaskFromType(appkit::kLeftMouseDragged) |
    appkit::EventMaskFromType(appkit::kMouseMoved);

// The first test is negated so that NaN, which fails every comparison, also returns -32768 and
// never reaches the cast. Rounding is downwards: -0.5 becomes -1, not 0.
int16_t Clamp16(double value)
{
    if (!(value > -32768.0)) return -32768;
    if (value > 32767.0) return 32767;
    return int16_t(std::floor(value));
}

// Takes the next pointer event of the display, waiting until the date.
bool NextServerStep(double date)
{
    TrackingState& state = State();
    appkit::Application* application = appkit::Application::sharedApplication();
    appkit::Event* event =
        application->nextEventMatchingMask(kTrackingMask, date, appkit::kEventTrackingRunLoopMode, true);
    if (!event) return state.down;  // the wait ended: still held where it was
    appkit::Point location = event->locationInWindow();
    if (auto* window = dynamic_cast<appkit::Window*>(event->window())) {
        // Window base coordinates (y up) to the content's top-down ones.
        double height = window->contentView() ? window->contentView()->frame().size.height : 0;
        // The vertical coordinate goes first. In a content view 300 high, a location of x 40, y
        // 280 becomes {20, 40}. An event without a window leaves the last position in place.
        state.where = {Clamp16(height - location.y), Clamp16(location.x)};
    }
    // Drags and moves both count as held; only the left button's release ends the press.
    state.down = event->type() != appkit::kLeftMouseUp;
    return state.down;
}

bool NextScriptedStep()
{
    TrackingState& state = State();
    // Running out of steps acts as a release, which is what ends a headless tracking loop.
    if (state.script.empty()) {
        state.down = false;
        return false;
    }
    // The step leaves the queue before its callback runs, so the callback may itself replace the
    // script. Position and button are set afterwards and override what the callback did to them.
    MouseStep step = std::move(state.script.front());
    state.script.pop_front();
    if (step.before) step.before();
    state.where = step.where;
    state.down = step.down;
    return state.down;
}

} // namespace

void ScriptMouseTracking(std::vector<MouseStep> steps)
{
    // Steps are moved, not copied, and any left from an earlier script are dropped. The button
    // state is untouched.
    State().script.assign(std::make_move_iterator(steps.begin()), std::make_move_iterator(steps.end()));
}

size_t PendingMouseSteps() { return State().script.size(); }

bool StillDownUntil(double date)
{
    // Once the button is up, further calls consume nothing, so remaining script steps wait for the
    // next BeginMouseTracking. The date matters only with a display.
    if (!State().down) return false;
    return HasDisplay() ? NextServerStep(date) : NextScriptedStep();
}

bool StillDown() { return StillDownUntil(appkit::kDistantFuture); }

void GetMouse(QDPoint* where)
{
    if (where) *where = State().where;
}

void BeginMouseTracking(QDPoint where, WindowRef window)
{
    TrackingState& state = State();
    state.where = where;
    state.down = true;
    state.window = window;
}

bool Button() { return State().down; }

bool WaitMouseUp() { return StillDown(); }

} // namespace platform::carbon
