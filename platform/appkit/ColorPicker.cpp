/*
 * Runs a modal choice of colour in a window of its own. GetColor lays out, shows and draws the
 * window, takes the answer from the driver, the event loop or the initial colour, and then
 * destroys the window. The event loop converts the colour to HSV once, changes hue and value
 * there, and converts back only for the answer. Drawing and hit testing use the same layout, so a
 * field is clicked exactly where it is shown.
 */
#include "platform/appkit/ColorPicker.h"

#include <cairo.h>
#include <poll.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/appkit/AlertPanel.h"
#include "platform/appkit/WindowServer.h"

namespace platform::appkit {
namespace {

ColorPickerDriver& Driver()
{
    static ColorPickerDriver driver;
    return driver;
}

ServerWindowId& Current()
{
    static ServerWindowId window = kNoServerWindow;
    return window;
}

struct HSV {
    double h = 0, s = 0, v = 0;
};

// Hue is a fraction of a turn, its sector picked by the largest channel. Pure blue gives (4 + 0) /
// 6 = 0.667; magenta gives -1 / 6, which wraps to 0.833. Greys have d = 0 and keep hue and
// saturation 0, which also avoids the division.
HSV ToHSV(RGB16 c)
{
    const double r = c.red / 65535.0, g = c.green / 65535.0, b = c.blue / 65535.0;
    const double max = std::max({r, g, b}), min = std::min({r, g, b}), d = max - min;
    HSV out;
    out.v = max;
    out.s = max > 0 ? d / max : 0;
    if (d > 0) {
        double h = max == r ? (g - b) / d : max == g ? 2 + (b - r) / d : 4 + (r - g) / d;
        h /= 6;
        out.h = h < 0 ? h + 1 : h;
    }
    return out;
}

// The inverse of ToHSV, for hues from 0 up; fmod makes hue 1 the same red as hue 0. Hue 0.5 at
// full saturation and value gives sector 3 with f = 0, so p = 0 and q = 1: cyan.
void ToRGB(HSV c, double* r, double* g, double* b)
{
    const double h = std::fmod(c.h, 1.0) * 6;
    const int i = int(std::floor(h));
    const double f = h - i, p = c.v * (1 - c.s), q = c.v * (1 - c.s * f), t = c.v * (1 - c.s * (1 - f));
    switch (i % 6) {
    case 0: *r = c.v, *g = t, *b = p; break;
    case 1: *r = q, *g = c.v, *b = p; break;
    case 2: *r = p, *g = c.v, *b = t; break;
    case 3: *r = p, *g = q, *b = c.v; break;
    case 4: *r = t, *g = p, *b = c.v; break;
    default: *r = c.v, *g = p, *b = q; break;
    }
}

RGB16 ToRGB16(HSV c)
{
    double r, g, b;
    ToRGB(c, &r, &g, &b);
    // Rounding, not truncating, lets a channel survive the trip through HSV when floating point
    // leaves it just under its whole number.
    return {uint16_t(std::lround(r * 65535)), uint16_t(std::lround(g * 65535)), uint16_t(std::lround(b * 65535))};
}

// The right and bottom edges are outside, so rectangles that touch never both claim a point.
bool Inside(const Rect& r, Point p)
{
    return p.x >= r.origin.x && p.y >= r.origin.y && p.x < r.origin.x + r.size.width && p.y < r.origin.y + r.size.height;
}

// Clamped, so a drag that leaves the field stays at its end: in a field from 20 to 300, x = 160
// gives 0.5 and x = 400 gives 1.
double Along(const Rect& r, Point p) { return std::clamp((p.x - r.origin.x) / r.size.width, 0.0, 1.0); }

void Redraw(WindowServer& server, ServerWindowId window, const ColorPickerLayout& layout, const std::string& prompt,
            const HSV& c)
{
    cairo_t* cr = cairo_create(server.Backing(window));
    DrawColorPicker(cr, layout, prompt, c.h, c.s, c.v);
    cairo_destroy(cr);
    server.Present(window, {{0, 0}, layout.size});
}

// A person answers at the display; events of other windows wait.
std::optional<RGB16> AnswerAtDisplay(WindowServer& server, ServerWindowId window, const ColorPickerLayout& layout,
                                     const ColorPickerRequest& request)
{
    HSV c = ToHSV(request.initial);
    // True when the initial colour is a grey. Without saturation a new hue would show no change,
    // so the first touch of the hue field raises saturation to 1.
    const bool changedHue = c.s == 0;
    std::vector<ServerEvent> others;
    // The outer optional says whether there is an answer, the inner one whether it is a colour or
    // Cancel. Cancelling must assign an empty inner optional; plain nullopt would clear the outer
    // one and keep the loop running.
    std::optional<std::optional<RGB16>> answer;
    // Points at the layout's own hue or value rectangle while that field is dragged, and is
    // compared by address; null otherwise.
    const Rect* dragging = nullptr;
    while (!answer) {
        ServerEvent e;
        if (!server.NextEvent(e)) {
            pollfd p{server.EventDescriptor(), POLLIN, 0};
            // A failed wait or a broken connection answers with the initial colour, not with a
            // cancel.
            if (poll(&p, 1, -1) < 0 || (p.revents & (POLLERR | POLLHUP))) return request.initial;
            continue;
        }
        if (e.window != window) {
            // Presses and keys meant for other windows are dropped while the picker is up; their
            // other events are kept for later.
            if (e.kind != ServerEventKind::MouseDown && e.kind != ServerEventKind::KeyDown) others.push_back(e);
            continue;
        }
        switch (e.kind) {
        // The backing still holds the last drawing, so exposed parts need only be presented again.
        case ServerEventKind::Expose: server.Present(window, e.frame); break;
        case ServerEventKind::CloseRequest: answer = std::optional<RGB16>(); break;
        case ServerEventKind::KeyDown:
            // Return, or the keypad's Enter ("\x03").
            if (e.characters == "\r" || e.characters == "\x03") answer = ToRGB16(c);
            if (e.characters == "\x1b") answer = std::optional<RGB16>();
            break;
        case ServerEventKind::MouseDown:
            // A press outside both fields clears the drag. The fall through makes the press itself
            // set the hue or value, without waiting for a move.
            dragging = Inside(layout.hue, e.location) ? &layout.hue : Inside(layout.value, e.location) ? &layout.value : nullptr;
            [[fallthrough]];
        case ServerEventKind::MouseMoved:
            if (dragging == &layout.hue) {
                c.h = Along(layout.hue, e.location);
                if (changedHue && c.s == 0) c.s = 1;
            }
            if (dragging == &layout.value) c.v = Along(layout.value, e.location);
            if (dragging) Redraw(server, window, layout, request.prompt, c);
            break;
        case ServerEventKind::MouseUp:
            dragging = nullptr;
            if (Inside(layout.ok, e.location)) answer = ToRGB16(c);
            if (Inside(layout.cancel, e.location)) answer = std::optional<RGB16>();
            break;
        default: break;
        }
    }
    // Posted only now: inside the loop, NextEvent could hand the same events straight back.
    for (ServerEvent& e : others) server.Post(std::move(e));
    return *answer;
}

} // namespace

ColorPickerDriver SetColorPickerDriver(ColorPickerDriver driver)
{
    // The moved-from function is left in an unspecified state, so it is assigned anew at once.
    ColorPickerDriver previous = std::move(Driver());
    Driver() = std::move(driver);
    return previous;
}

uint32_t CurrentColorPickerWindow() { return Current(); }

ColorPickerLayout LayOutColorPicker()
{
    ColorPickerLayout l;
    l.size = {320, 200};
    l.hue = {{20, 44}, {280, 22}};
    l.value = {{20, 80}, {280, 22}};
    l.swatch = {{20, 116}, {64, 40}};
    const double ok = PushButtonWidth("OK"), cancel = PushButtonWidth("Cancel");
    // Placed from the right: OK ends at x = 300 and starts at y = 200 - 20 - 24 = 156, and Cancel
    // ends 12 before it. Wider titles therefore grow leftwards.
    l.ok = {{l.size.width - 20 - ok, l.size.height - 20 - 24}, {ok, 24}};
    l.cancel = {{l.ok.origin.x - 12 - cancel, l.ok.origin.y}, {cancel, 24}};
    return l;
}

void DrawColorPicker(void* context, const ColorPickerLayout& l, const std::string& prompt, double hue, double saturation,
                     double value)
{
    // The context must be a cairo_t. The whole surface is painted first, so nothing of an earlier
    // drawing remains.
    auto* cr = static_cast<cairo_t*>(context);
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0.925, 0.925, 0.925);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    DrawLabel(cr, prompt.empty() ? "Choose a colour" : prompt, {20, 14}, 13);
    // The hue field: every hue at full saturation and value.
    cairo_pattern_t* hues = cairo_pattern_create_linear(l.hue.origin.x, 0, l.hue.origin.x + l.hue.size.width, 0);
    // Between neighbouring stops just one channel changes, and linearly, so the gradient agrees
    // with ToRGB. The last hue is taken slightly below 1, which stays in the final sector and
    // still ends at red.
    for (int i = 0; i <= 6; ++i) {
        double r, g, b;
        ToRGB({i / 6.0 - (i == 6 ? 1e-9 : 0), 1, 1}, &r, &g, &b);
        cairo_pattern_add_color_stop_rgb(hues, i / 6.0, r, g, b);
    }
    cairo_rectangle(cr, l.hue.origin.x, l.hue.origin.y, l.hue.size.width, l.hue.size.height);
    cairo_set_source(cr, hues);
    cairo_fill(cr);
    // The context holds its own reference to the source pattern.
    cairo_pattern_destroy(hues);
    // The value field: black to the colour at full value.
    double r, g, b;
    // All channels scale with value, so a straight blend from black shows the exact colour under
    // the marker.
    ToRGB({hue, saturation, 1}, &r, &g, &b);
    cairo_pattern_t* values = cairo_pattern_create_linear(l.value.origin.x, 0, l.value.origin.x + l.value.size.width, 0);
    cairo_pattern_add_color_stop_rgb(values, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgb(values, 1, r, g, b);
    cairo_rectangle(cr, l.value.origin.x, l.value.origin.y, l.value.size.width, l.value.size.height);
    cairo_set_source(cr, values);
    cairo_fill(cr);
    cairo_pattern_destroy(values);
    // Markers at the chosen hue and value.
    cairo_set_line_width(cr, 2);
    for (auto [field, at] : {std::pair{l.hue, hue}, std::pair{l.value, value}}) {
        // Hue 0.5 puts the marker at 20 + 0.5 * 280 = 160. On whole pixels the edges of the 2 wide
        // stroke stay sharp.
        const double x = std::round(field.origin.x + at * field.size.width);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_rectangle(cr, x - 2, field.origin.y - 2, 4, field.size.height + 4);
        cairo_stroke(cr);
    }
    ToRGB({hue, saturation, value}, &r, &g, &b);
    cairo_rectangle(cr, l.swatch.origin.x, l.swatch.origin.y, l.swatch.size.width, l.swatch.size.height);
    cairo_set_source_rgb(cr, r, g, b);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    DrawPushButton(cr, l.cancel, "Cancel", false);
    DrawPushButton(cr, l.ok, "OK", true);
    cairo_restore(cr);
}

bool WriteColorPickerPNG(const ColorPickerRequest& request, const std::string& path)
{
    const ColorPickerLayout l = LayOutColorPicker();
    // If the surface can't be created, cairo carries the error through the calls below, and
    // writing it returns false.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(l.size.width), int(l.size.height));
    cairo_t* cr = cairo_create(s);
    const HSV c = ToHSV(request.initial);
    DrawColorPicker(cr, l, request.prompt, c.h, c.s, c.v);
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

std::optional<RGB16> GetColor(const ColorPickerRequest& request)
{
    WindowServer& server = TheWindowServer();
    const ColorPickerLayout layout = LayOutColorPicker();
    ServerWindowDescription d;
    // Without a screen a 1920 by 1080 area stands in; there the 320 by 200 window lands at x =
    // 800, y = 293, centred across and a third of the way down the free height.
    const Rect area = server.Screens().empty() ? Rect{{0, 0}, {1920, 1080}} : server.Screens().front().visibleFrame;
    d.frame = {{std::floor(area.origin.x + (area.size.width - layout.size.width) / 2),
                std::floor(area.origin.y + (area.size.height - layout.size.height) / 3)},
               layout.size};
    d.title = "Colors";
    d.kind = ServerWindowKind::Dialog;
    d.level = kModalPanelLevel;
    const ServerWindowId window = server.CreateWindow(d);
    server.OrderFront(window);
    server.MakeKey(window);
    Redraw(server, window, layout, request.prompt, ToHSV(request.initial));
    // The outer window is kept, so that a picker opened while another is answering gives the place
    // back when it ends.
    const ServerWindowId outer = std::exchange(Current(), window);
    std::optional<RGB16> answer;
    if (Driver()) answer = Driver()(request);
    else if (server.EventDescriptor() >= 0) answer = AnswerAtDisplay(server, window, layout, request);
    else answer = request.initial;
    // Restored before the window is destroyed, so Current never names a window that is gone.
    Current() = outer;
    server.DestroyWindow(window);
    return answer;
}

} // namespace platform::appkit
