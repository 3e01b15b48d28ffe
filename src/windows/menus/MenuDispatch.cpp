// Running a chosen menu item through the owners of menu handlers (the focus
// control or container, the focus pane, the windows and containers sharing
// the front window's keyboard, the application) and its Action event; and
// recomputing which items are enabled.
#include <ombrix/exceptions.h>
#include <ombrix/menus.h>

#include <deque>
#include <vector>

#include "app/ApplicationClass.h"
#include "app/EventFocus.h"
#include "app/MainLoop.h"
#include "core/WhileHolding.h"
#include "core/startup/Startup.h"
#include "core/util/Assert.h"
#include "windows/menus/CocoaMenu.h"
#include "windows/menus/MenuClasses.h"
#include "windows/menus/MenuDispatch.h"
#include "windows/menus/MenuServices.h"
#include "windows/panes/SubPane.h"
#include "windows/panes/WindowPane.h"

// Passes a chosen item's name and index from one owner of handlers to the next, the focus first,
// then the window's keyboard owners and the application, until one returns true; the item's own
// Action event comes last. The enabling passes look names up in the same kind of handler maps to
// decide which items are usable, then fire EnableMenu events and the window and application hooks.
// Both halves reach windows and the focus control through the function table in MenuServices,
// whose entries may be unset. A handled choice starts a fresh enabling pass.
MenuServices& GetMenuServices()
{
    // Constant initialization makes the table usable from other static initializers, whatever
    // order they run in.
    static constinit MenuServices services;
    return services;
}

namespace {

using MenuHandler = bool (*)(RuntimeObject* owner, int32_t index);

// Holds one reference, taken and given back in SetMacMenuBar.
RuntimeObject* sInstalledMenuBar = nullptr;

const MenuHandlerMap* ApplicationHandlers()
{
    if (!gApplicationObject) return nullptr;
    return static_cast<const MenuHandlerMap*>(reinterpret_cast<ApplicationObject*>(gApplicationObject)->menuHandlers);
}

bool Has(const MenuHandlerMap* map, const string& name) { return map && map->HasEntry(name); }

// One item's choice as it passes from owner to owner.
struct Choice {
    string name;
    int32_t index;
    // Becomes 1 once an owner has code for the name, even if that code returns false; handled
    // needs a true answer.
    int32_t found = 0;
    bool handled = false;

    void Offer(const MenuHandlerOwner& owner)
    {
        void* code = nullptr;
        if (handled || !owner.handlers || !owner.handlers->GetEntry(name, code) || !code) return;
        found = 1;
        if (reinterpret_cast<MenuHandler>(code)(owner.object, index)) handled = true;
    }
    // From the last collected to the first, so inner containers come before their window.
    void OfferInReverse(const std::vector<MenuHandlerOwner>& owners)
    {
        for (auto it = owners.rbegin(); it != owners.rend() && !handled; ++it) Offer(*it);
    }
};

// Nil unless the service is set and accepts the window; a choice then goes straight to the
// application.
Window* TakingPart(Window* window)
{
    const MenuServices& services = GetMenuServices();
    if (!window || !services.windowTakesPart || !services.windowTakesPart(window)) return nullptr;
    return window;
}

Window* FrontWindow()
{
    auto front = GetMenuServices().frontWindow;
    return front ? front() : nullptr;
}

int32_t Click(RuntimeObject* item, Window* window)
{
    CocoaMenu* imp = MenuImpOf(item);
    if (!OX_CHECK_TEXT(imp, "item->mImp")) return 0;
    const MenuServices& services = GetMenuServices();
    if (!window) window = FrontWindow();
    SubPane* focus = GetFocusPane(false);
    // Name and index are copied, so a handler that renames the item does not change what later
    // owners are offered.
    Choice choice{imp->mName, imp->mIndex};

    if (Window* taking = TakingPart(window)) {
        if (focus) {
            MenuFocusControl control;
            if (services.focusControl && services.focusControl(focus, control)) {
                if (control.isContainer) {
                    // A container is offered the choice here only when it has its own keyboard,
                    // and then through its list of shared owners.
                    if (control.ownKeyboard) choice.OfferInReverse(control.shared);
                } else {
                    choice.Offer(control.control);
                }
            }
            // The pane itself is asked even when no focus control was found.
            if (!choice.handled && focus->HandleRuntimeMenuCommand(AsMenuItem(item))) {
                choice.found = 1;
                choice.handled = true;
            }
        }
        if (!choice.handled && services.keyboardOwners) {
            std::vector<MenuHandlerOwner> owners;
            services.keyboardOwners(taking, owners);
            choice.OfferInReverse(owners);
        }
        if (choice.handled) {
            enableMenuItems();
            return choice.found;
        }
    }
    if (gApplicationObject) {
        choice.Offer({gApplicationObject, ApplicationHandlers()});
        if (choice.handled) {
            enableMenuItems();
            return choice.found;
        }
    }
    bool implemented = false;
    const bool answer = FireMenuItemAction(item, MenuItemActionHook(), &implemented);
    // Without an Action the answer tells whether some handler existed: if the window's handler
    // returned false and nobody else has one, found is 1 and no enabling pass runs.
    if (!implemented) return choice.found;
    if (answer) enableMenuItems();
    return 1;
}

// Every item with children enabled, every item without disabled, through the whole tree.
void DisableAll(RunMenuItem* item)
{
    if (!OX_CHECK_TEXT(item, "item")) return;
    CocoaMenu* imp = item->mImp;
    // An item without its implementation is skipped quietly, while a nil item fails the check
    // above.
    if (!imp) return;
    if (imp->Count() > 0)
        imp->Enable();
    else
        imp->Disable();
    for (RunMenuItem* kid : std::vector<RunMenuItem*>(imp->Children())) DisableAll(kid);
}

// Walks the tree breadth first and only ever enables; what stays disabled was disabled before, by
// DisableAll in a whole-bar pass. An item qualifies by having children, a handler for its name in
// one of the three maps, or an Action of its own.
void AutoEnable(RunMenuItem* menu, const MenuHandlerMap* focusMap, const MenuHandlerMap* windowMap)
{
    const MenuHandlerMap* appMap = ApplicationHandlers();
    std::deque<RunMenuItem*> queue{menu};
    while (!queue.empty()) {
        RunMenuItem* item = queue.front();
        queue.pop_front();
        CocoaMenu* imp = MenuImpOf(item);
        if (!imp) continue;
        if (imp->mAutoEnable) {
            const string& name = imp->mName;
            if (imp->Count() > 0 || Has(focusMap, name) || Has(windowMap, name) || Has(appMap, name) ||
                FindObjectCode(AsObject(item), MenuItemActionHook()))
                imp->Enable();
        }
        // Children are queued even when their parent has AutoEnable off.
        queue.insert(queue.end(), imp->Children().begin(), imp->Children().end());
    }
}

// A parent's EnableMenu before its children's.
void FireEnableEvents(RunMenuItem* item)
{
    if (!OX_CHECK_TEXT(item, "item") || !OX_CHECK_TEXT(item->mImp, "item->mImp")) return;
    if (RuntimeCode code = FindObjectCode(AsObject(item), MenuItemEnableMenuHook()))
        reinterpret_cast<void (*)(RuntimeObject*)>(code)(AsObject(item));
    if (!item->mImp) return;  // the event may have closed the item
    // The copy keeps the loop valid when an event changes the children; a child added by a
    // sibling's event is not visited in this pass.
    for (RunMenuItem* kid : std::vector<RunMenuItem*>(item->mImp->Children())) {
        WhileHolding(AsObject(kid), [&] { FireEnableEvents(kid); });
    }
}

void Enable(bool modal, Window* window, RuntimeObject* menu)
{
    const MenuServices& services = GetMenuServices();
    // A window passed in is used as given; only the front window must take part.
    if (!window) window = TakingPart(FrontWindow());
    SubPane* focus = GetFocusPane(false);
    const bool wholeBar = menu == nullptr;
    // Either way menu carries one reference afterwards, which WhileOwning gives back.
    if (wholeBar)
        menu = CurrentMenuBar();
    else
        RuntimeLockObject(menu);
    WhileOwning(menu, [&] {
        if (!menu) return;
        // Only a whole-bar pass starts from everything disabled; a pass over one menu keeps the
        // items' present state.
        if (wholeBar) DisableAll(AsMenuItem(menu));
        // Under a modal window nothing is enabled automatically, so only the pane and window hooks
        // below can turn items on again.
        if (modal) return;
        std::vector<MenuHandlerOwner> owners;
        if (window && services.keyboardOwners) services.keyboardOwners(window, owners);
        // The first owner collected is the window itself; its containers follow it.
        const MenuHandlerMap* windowMap = owners.empty() ? nullptr : owners.front().handlers;
        const MenuHandlerMap* focusMap = nullptr;
        MenuFocusControl control;
        if (focus && services.focusControl && services.focusControl(focus, control)) focusMap = control.control.handlers;
        AutoEnable(AsMenuItem(menu), focusMap, windowMap);
        FireEnableEvents(AsMenuItem(menu));
    });
    if (focus) focus->EnableMenuOptions();
    if (window && services.fireWindowEnableMenuItems) services.fireWindowEnableMenuItems(window);
    if (!modal && gApplicationObject)
        if (RuntimeCode code = FindApplicationHandler(gApplicationObject, ApplicationHook::EnableMenuItems))
            reinterpret_cast<void (*)(RuntimeObject*)>(code)(gApplicationObject);
}

} // namespace

void EnableMenuItemsFor(RuntimeObject* menu) { EnableMenus(GetModalWindow() != nullptr, nullptr, menu); }

void DisableAllMenuItems(RunMenuItem* item) { DisableAll(item); }
void CallMenuItemEnableEvents(RunMenuItem* item) { FireEnableEvents(item); }

extern "C" {

OMBRIX_API int32_t RuntimeMenuItemClick(RuntimeObject* item, int32_t, Window* window)
{
    if (!item) {
        RaiseNilObjectException();
        return 0;
    }
    int32_t answer = 0;
    // The item is held because a handler may drop the last other reference to it.
    WhileHolding(item, [&] { answer = Click(item, window); });
    return answer;
}

OMBRIX_API void EnableMenus(bool modal, Window* window, RuntimeObject* menu) { Enable(modal, window, menu); }

OMBRIX_API void enableMenuItems(void) { EnableMenuItemsFor(nullptr); }

OMBRIX_API void SetMacMenuBar(RuntimeObject* bar)
{
    // Locking before unlocking matters when the same bar is set again: one reference goes to 2 and
    // back to 1, instead of reaching 0 first.
    RuntimeLockObject(bar);
    RuntimeUnlockObject(std::exchange(sInstalledMenuBar, bar));
}

OMBRIX_API RuntimeObject* InstalledMenuBar(void)
{
    // The caller gets a reference of its own and must release it.
    RuntimeLockObject(sInstalledMenuBar);
    return sInstalledMenuBar;
}

OMBRIX_API int32_t HandleMenu(int32_t flag, unsigned long menuResult, bool doIt)
{
    // Nothing here installs a classic menu bar, so no classic command finds an item.
    if (!doIt || !sInstalledMenuBar) return 0;
    CocoaMenu* imp = MenuImpOf(sInstalledMenuBar);
    if (!imp || menuResult == 0) return 0;
    RunMenuItem* item = imp->LookupMenuCommand(menuResult);
    if (!item) return 0;
    int32_t answer = 0;
    WhileOwning(AsObject(item), [&] { answer = RuntimeMenuItemClick(AsObject(item), flag, nullptr) != 0; });
    return answer;
}

} // extern "C"
