/*
 * Takes a modal alert from request to answer: RunAlert records the request, lays it out, opens and
 * paints its window, gets an answer and destroys the window. The answer comes from the driver if
 * one is set, else from AnswerAtDisplay when the server has an event descriptor, else from
 * DefaultAnswer. The driver, the history and the current window are function-local statics, made
 * on first use and shared by these functions.
 */
#include "platform/appkit/Alert.h"

#include <poll.h>

#include <cmath>
#include <utility>

#include "platform/appkit/AlertPanel.h"

namespace platform::appkit {
namespace {

AlertDriver& Driver()
{
    static AlertDriver driver;
    return driver;
}

std::vector<AlertRequest>& History()
{
    static std::vector<AlertRequest> history;
    return history;
}

// Half-open on the right and bottom edges: a button at x 363 that is 69 wide takes 363 up to, but
// not including, 432.
bool Inside(const Rect& r, Point p)
{
    return p.x >= r.origin.x && p.y >= r.origin.y && p.x < r.origin.x + r.size.width &&
           p.y < r.origin.y + r.size.height;
}

ServerWindowId& Current()
{
    static ServerWindowId window = kNoServerWindow;
    return window;
}

// An index outside the buttons falls back to the cancel button, which may itself be -1. With two
// buttons and defaultButton 2, the answer is cancelButton.
int DefaultAnswer(const AlertRequest& alert)
{
    if (alert.defaultButton >= 0 && alert.defaultButton < static_cast<int>(alert.buttons.size()))
        return alert.defaultButton;
    return alert.cancelButton;
}

ServerWindowId OpenAlertWindow(WindowServer& server, const AlertRequest& alert, const AlertLayout& layout)
{
    ServerWindowDescription d;
    const bool sheet = alert.parent != kNoServerWindow && server.Exists(alert.parent);
    Rect area = server.Screens().empty() ? Rect{{0, 0}, {1920, 1080}} : server.Screens().front().visibleFrame;
    if (sheet) area = server.State(alert.parent)->description.frame;
    // A dialog is centred across the area with a third of the spare height above it: 452 by 144 on
    // a 1920 by 1080 area lands at (734, 312). A sheet is centred on its parent's frame and starts
    // at its top edge.
    d.frame = {{std::floor(area.origin.x + (area.size.width - layout.size.width) / 2),
                sheet ? area.origin.y : std::floor(area.origin.y + (area.size.height - layout.size.height) / 3)},
               layout.size};
    d.title = alert.title;
    d.kind = sheet ? ServerWindowKind::Sheet : ServerWindowKind::Dialog;
    d.level = kModalPanelLevel;
    d.titled = !sheet;
    d.closable = alert.cancelButton >= 0;
    d.transientFor = sheet ? alert.parent : kNoServerWindow;
    const ServerWindowId window = server.CreateWindow(d);
    cairo_t* cr = cairo_create(server.Backing(window));
    DrawAlert(alert, layout, cr);
    cairo_destroy(cr);
    server.OrderFront(window);
    server.MakeKey(window);
    server.Present(window, {{0, 0}, layout.size});
    return window;
}

// A person answers at the display: events of other windows wait until the
// alert is gone.
int AnswerAtDisplay(WindowServer& server, ServerWindowId window, const AlertRequest& alert, const AlertLayout& layout)
{
    std::vector<ServerEvent> others;
    // -2 means no answer yet, because -1 is a real result: a dismissal without a button.
    int answer = -2;
    while (answer == -2) {
        ServerEvent e;
        if (!server.NextEvent(e)) {
            pollfd p{server.EventDescriptor(), POLLIN, 0};
            if (poll(&p, 1, -1) < 0 || (p.revents & (POLLERR | POLLHUP))) return DefaultAnswer(alert);
            continue;
        }
        if (e.window != window) {
            // Presses and keys meant for other windows are dropped, so they can't act once the
            // alert closes. Other events are kept in order and posted again after the answer.
            if (e.kind != ServerEventKind::MouseDown && e.kind != ServerEventKind::KeyDown) others.push_back(e);
            continue;
        }
        if (e.kind == ServerEventKind::Expose) server.Present(window, e.frame);
        if (e.kind == ServerEventKind::CloseRequest) answer = alert.cancelButton;
        if (e.kind == ServerEventKind::KeyDown) {
            if ((e.characters == "\r" || e.characters == "\x03") && alert.defaultButton >= 0) answer = alert.defaultButton;
            if (e.characters == "\x1b" && alert.cancelButton >= 0) answer = alert.cancelButton;
        }
        if (e.kind == ServerEventKind::MouseUp && e.button == 0)
            for (size_t i = 0; i < layout.buttons.size(); ++i)
                if (Inside(layout.buttons[i], e.location)) answer = int(i);
    }
    for (ServerEvent& e : others) server.Post(std::move(e));
    return answer;
}

} // namespace

ServerWindowId CurrentAlertWindow() { return Current(); }

AlertDriver SetAlertDriver(AlertDriver driver)
{
    AlertDriver previous = std::move(Driver());
    Driver() = std::move(driver);
    return previous;
}

int RunAlert(const AlertRequest& alert)
{
    History().push_back(alert);
    if (History().size() > 64) History().erase(History().begin());
    WindowServer& server = TheWindowServer();
    const AlertLayout layout = LayOutAlert(alert);
    const ServerWindowId window = OpenAlertWindow(server, alert, layout);
    // The outer window is kept so that an alert run while another is being answered gives
    // CurrentAlertWindow back its earlier value.
    const ServerWindowId outer = std::exchange(Current(), window);
    int answer;
    if (Driver()) answer = Driver()(alert);
    else if (server.EventDescriptor() >= 0) answer = AnswerAtDisplay(server, window, alert, layout);
    else answer = DefaultAnswer(alert);
    Current() = outer;
    server.DestroyWindow(window);
    return answer;
}

const std::vector<AlertRequest>& AlertHistory() { return History(); }

void ClearAlertHistory() { History().clear(); }

} // namespace platform::appkit
