/*
 * Forwards run-loop, modal, layer and cursor requests to two shared tables of hooks, and keeps a
 * few process-wide values beside them. A missing hook makes the forwarding calls do nothing, and
 * GetModalWindow then answers null. Deferred drops form a linked list that grows at the tail and
 * is read from the head.
 */
#include "app/MainLoop.h"

#include "app/PlatformLayer.h"
#include "app/WindowServices.h"
#include "platform/appkit/Application.h"
#include "platform/carbon/Gestalt.h"
#include "platform/carbon/KeyScript.h"
#include "platform/carbon/KeyboardLayout.h"
#include "platform/carbon/ResourceFile.h"

PlatformLayer& GetPlatformLayer()
{
    // Constant initialization lets static initializers elsewhere use the table, whatever order
    // they run in.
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
    // Set before the hook is called, so code that terminate runs already sees the application
    // shutting down.
    bShutdown = true;
    if (auto terminate = GetPlatformLayer().terminate) terminate();
}

bool IsAppShuttingDown() { return bShutdown; }

void SetForeLayer(int32_t layer)
{
    // The hook runs before the new value is stored, so GetForeLayer still answers the old layer
    // during the switch.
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

bool IsCommandStop(uint16_t charCode, uint16_t keyCode, uint32_t modifiers)
{
    namespace carbon = platform::carbon;
    // The key as the current keyboard layout types it with the modifiers
    // other than command (shift, caps lock, option, control and their
    // right-hand keys), so that the chord is the key that types a full stop
    // whatever character the command key made of it.
    const uint16_t input = uint16_t((modifiers & 0xFE00) | keyCode);
    // The mask drops the command bit 0x0100 and keeps the bits above it: modifiers 0x0300 (command
    // and shift) with key code 0x2F give input 0x022F.
    const int16_t script = int16_t(carbon::GetScriptManagerVariable(carbon::smKeyScript));
    const carbon::KeyboardLayout* layout =
        carbon::GetKCHRResource(int16_t(carbon::GetScriptVariable(script, carbon::smScriptKeys)));
    // Zero means no dead key is pending, so the answer depends on this key alone.
    uint32_t state = 0;
    const uint32_t translated =
        layout ? carbon::KeyTranslate(layout, input, &state) : uint32_t(keyCode) * 256 + charCode;
    // A translation can hold two characters, one in the low byte of each half, so both are tested.
    // Without a layout, key code 0x2F and character 0x2E make 0x2F2E, whose low byte matches.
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
    // Stays at 0, 0 when there is no globalMouse hook; the cursor is refreshed all the same.
    int h = 0, v = 0;
    if (services.globalMouse) services.globalMouse(&h, &v);
    services.refreshCursor(h, v, GetModalWindow());
}

bool IsDragManagerInstalled()
{
    int32_t answer = 0;
    return platform::carbon::Gestalt(platform::carbon::FourCharCode("drag"), &answer) == 0;
}

void SetApplicationState(int32_t state) { gApplicationState = state; }

int32_t GetApplicationState() { return gApplicationState; }

DeferredDrop* AddDeferredDrop(RuntimeView* view, RuntimeControl* control, DragItemObject* dragItem)
{
    // The first drop finds no tail and becomes the head; a later one is linked behind the tail,
    // which keeps the order of arrival.
    DeferredDrop* drop = new DeferredDrop{nullptr, view, control, dragItem};
    (deferredDragTail ? deferredDragTail->next : deferredDragList) = drop;
    deferredDragTail = drop;
    return drop;
}

bool HasDeferredDrop() { return deferredDragList != nullptr || isInDrag; }

DeferredDrop* DeferredDropList() { return deferredDragList; }
