// The platform half of a window pane without a platform layer: the native
// window's state kept in memory, with the order of these windows (front
// first) and the key window, which follows selection as a window server's
// would: the selected window comes to the front, becomes key and is
// activated; the previous key window is deactivated.
#include <algorithm>
#include <vector>

#include "windows/panes/WindowImp.h"
#include "windows/panes/WindowPane.h"

namespace {

class DetachedWindowImp;

// The list holds plain pointers it does not own: the constructor adds an entry and the destructor
// erases it, so each entry is a live object. As a function-local static it is built on the first
// call, whatever the order of static initialization.
std::vector<DetachedWindowImp*>& Order()  // front first
{
    static std::vector<DetachedWindowImp*> order;
    return order;
}

// Null when no window is key. HideWindow and the destructor both clear it, so it does not outlive
// the object it points to.
DetachedWindowImp* gKey = nullptr;

class DetachedWindowImp final : public WindowImp {
public:
    // A new window joins at the back of the order, hidden and not key, until SelectWindow moves
    // it. A modelessDialog cannot be minimized even when the request asks for a minimize box.
    explicit DetachedWindowImp(const WindowImpRequest& r)
        : window_(r.window), bounds_(r.bounds), minimizable_(r.minimizeBox && r.type != Window::modelessDialog)
    {
        Order().push_back(this);
    }
    ~DetachedWindowImp() override
    {
        auto& order = Order();
        order.erase(std::remove(order.begin(), order.end(), this), order.end());
        if (gKey == this) gKey = nullptr;
    }

    Window* window() const { return window_; }

    platform::appkit::Window* GetNSWindow() override { return nullptr; }
    platform::objc::Object* GetController() override { return nullptr; }
    WindowRef GetWindowRef() override { return nullptr; }
    platform::appkit::View* GetContentView() override { return nullptr; }
    // The same size moved to a (0, 0) origin. Rect lists top, left, bottom, right, so bounds of
    // {50, 100, 350, 500} answer {0, 0, 300, 400}.
    Rect getBounds() override
    {
        return Rect{0, 0, int16_t(bounds_.bottom - bounds_.top), int16_t(bounds_.right - bounds_.left)};
    }
    bool GetWindowVisble() override { return visible_; }
    bool IsActive() override { return gKey == this; }
    bool IsZoomedOut() override { return zoomed_; }
    bool IsMinimized() override { return minimized_; }
    bool CanMinimize() override { return minimizable_; }
    Rect getBoundsInScreenCoordinates() override { return bounds_; }

    void SelectWindow() override
    {
        visible_ = true;
        auto& order = Order();
        order.erase(std::remove(order.begin(), order.end(), this), order.end());
        order.insert(order.begin(), this);
        // The key window has already been shown and moved to the front by now; only the activation
        // calls are skipped for it.
        if (gKey == this) return;
        DetachedWindowImp* old = gKey;
        // Set before either callback, so IsActive gives the new answer inside both Deactivate and
        // Activate.
        gKey = this;
        if (old) old->window_->Deactivate();
        window_->Activate();
    }
    void ShowWindow() override { visible_ = true; }
    void MakeSureWindowsAreShown() override { visible_ = true; }
    void Refresh() override {}
    void SetAcceptsMouseMovedEvents(unsigned char) override {}
    void SetWindowResizeLimits() override {}
    void startDragOperation(DragItemObject*) override {}
    void hasFinishedOpen() override {}
    void HideWindow() override
    {
        visible_ = false;
        if (gKey == this) {
            // Cleared first, so IsActive is already false during Deactivate. No other window is
            // made key in its place, and this one keeps its position in the order.
            gKey = nullptr;
            window_->Deactivate();
        }
    }
    // Closing only hides: the object stays in the order, and ForEachDetachedWindow still visits
    // it, until it is deleted.
    void Close() override { HideWindow(); }
    void ZoomOutWindow() override { zoomed_ = true; }
    void ZoomInWindow() override { zoomed_ = false; }
    void MiniaturizeWindow() override { minimized_ = true; }
    void DeminiaturizeWindow() override { minimized_ = false; }

    void SetTitle(const string&) override {}
    void SetBackgroundColor(unsigned long) override {}
    void UnsetBackgroundColor() override {}

    void SetWindowPosition(Rect* out, int left, int top) override
    {
        // The size is measured before bounds_ is overwritten, so a move keeps width and height.
        const int w = bounds_.right - bounds_.left, h = bounds_.bottom - bounds_.top;
        bounds_ = Rect{int16_t(top), int16_t(left), int16_t(top + h), int16_t(left + w)};
        if (out) *out = bounds_;
    }
    void SetWindowSize(Rect* out, int width, int height) override
    {
        bounds_.right = int16_t(bounds_.left + width);
        bounds_.bottom = int16_t(bounds_.top + height);
        if (out) *out = bounds_;
    }

private:
    Window* window_;
    Rect bounds_;
    bool minimizable_;
    bool visible_ = false;
    bool zoomed_ = false;
    bool minimized_ = false;
};

} // namespace

WindowImp* MakeDetachedWindowImp(const WindowImpRequest& request) { return new DetachedWindowImp(request); }

void ForEachDetachedWindow(bool (*visit)(Window* window, void* refcon), void* refcon)
{
    // A copy, because visit may select a window and so reorder the list during the walk.
    const std::vector<DetachedWindowImp*> order = Order();
    for (DetachedWindowImp* imp : order)
        if (!visit(imp->window(), refcon)) return;
}
