#include "app/MainLoop.h"

#include "app/PlatformLayer.h"
#include "app/WindowServices.h"
#include "platform/appkit/Application.h"

PlatformLayer& GetPlatformLayer()
{
    static constinit PlatformLayer layer;
    return layer;
}

WindowServices& GetWindowServices()
{
    static constinit WindowServices services;
    return services;
}

namespace {

bool bShutdown = false;
int32_t foreLayer = 0;
int32_t gApplicationState = 0;
DeferredDrop* deferredDragList = nullptr;
DeferredDrop* deferredDragTail = nullptr;
bool isInDrag = false;

} // namespace

void mainloop()
{
    if (auto run = GetPlatformLayer().runEventLoop) run();
}

void ModalEvents(unsigned char wait, unsigned char dispatch)
{
    if (auto step = GetPlatformLayer().modalEvents) step(wait, dispatch);
}

void SignalShutdown()
{
    bShutdown = true;
    if (auto terminate = GetPlatformLayer().terminate) terminate();
}

bool IsAppShuttingDown() { return bShutdown; }

void SetForeLayer(int32_t layer)
{
    if (auto switchLayer = GetWindowServices().switchWindowLayer) switchLayer(layer);
    foreLayer = layer;
}

int32_t GetForeLayer() { return foreLayer; }

bool IsApplicationForeground()
{
    // Headless, the process is the front process while its application is active.
    platform::appkit::Application* application = platform::appkit::Application::Shared();
    return application && application->isActive();
}

bool InBackground() { return !IsApplicationForeground(); }

bool IsCommandStop(uint16_t charCode, uint16_t keyCode, uint32_t)
{
    // This platform has no keyboard-layout resources to translate the key
    // with, so the result is the key code and the character it produced;
    // the chord is the key whose character is a full stop.
    uint32_t translated = uint32_t(keyCode) * 256 + charCode;
    return (translated & 0xFF) == '.' || ((translated >> 16) & 0xFF) == '.';
}

Window* GetModalWindow()
{
    auto front = GetPlatformLayer().frontNonFloatingWindow;
    auto isModal = GetWindowServices().windowIsModal;
    if (!front || !isModal) return nullptr;
    Window* window = front();
    return window && isModal(window) ? window : nullptr;
}

void UpdateMouseCursor()
{
    if (!IsApplicationForeground()) return;
    WindowServices& services = GetWindowServices();
    if (!services.refreshCursor) return;
    int h = 0, v = 0;
    if (services.globalMouse) services.globalMouse(&h, &v);
    services.refreshCursor(h, v, GetModalWindow());
}

void SetApplicationState(int32_t state) { gApplicationState = state; }

int32_t GetApplicationState() { return gApplicationState; }

DeferredDrop* AddDeferredDrop(RuntimeView* view, RuntimeControl* control, DragItemObject* dragItem)
{
    DeferredDrop* drop = new DeferredDrop{nullptr, view, control, dragItem};
    (deferredDragTail ? deferredDragTail->next : deferredDragList) = drop;
    deferredDragTail = drop;
    return drop;
}

bool HasDeferredDrop() { return deferredDragList != nullptr || isInDrag; }

DeferredDrop* DeferredDropList() { return deferredDragList; }
