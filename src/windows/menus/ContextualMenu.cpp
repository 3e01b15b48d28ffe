// Pop-up menus: MenuItem.PopUp, the ContextualMenu control with its menu
// context, the start-up test for a contextual menu manager, and the
// contextual-menu builder nothing here creates.
#include "windows/menus/ContextualMenu.h"

#include <ombrix/controls.h>
#include <ombrix/exceptions.h>
#include <ombrix/menus.h>

#include <utility>

#include "app/WindowServices.h"
#include "core/WhileHolding.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "core/util/Assert.h"
#include "windows/menus/CocoaMenu.h"
#include "windows/menus/MenuClasses.h"
#include "windows/menus/MenuDispatch.h"
#include "windows/menus/MenuServices.h"

// True only while a menu is up: both ways of opening one set it just before and clear it before
// any click or Action code runs.
bool gContextualMenuFiring = false;
RunMenuItem* gContextualMenuHitItem = nullptr;
bool bCMMInstalled = false;

namespace {

// contextualMenuOpen finds the handler through entry 0 of this table, so Action has to stay first.
EventRow sContextualMenuEvents[] = {{.name = "Action", .params = "item As String"}};
constexpr uint32_t kLegacyName = 0x8000;
// Both names read and write the same field, so setting UseCMM also changes UseMacCMM.
PropertyRow sContextualMenuProperties[] = {
    {.flags = kLegacyName, .name = "UseCMM", .type = &booleanType,
     OX_FIELD(boolGetter, boolSetter, ContextualMenuObject, mUseMacCMM)},
    {.name = "UseMacCMM", .type = &booleanType, OX_FIELD(boolGetter, boolSetter, ContextualMenuObject, mUseMacCMM)},
};
EventInstanceRow sContextualMenuHandlers[] = {{.name = "CreatePane", .handler = OX_IMPL(NilCreatePane)}};
ParamRow sAddRowParams[] = {{.name = "Text", .parameterType = &stringType}};
MethodRow sContextualMenuMethods[] = {
    {.name = "DeleteAllRows", .method = OX_IMPL(contextualMenuResetContent)},
    {.name = "AddRow", OX_PARAMS(sAddRowParams), .method = OX_IMPL(contextualMenuAddRow)},
    {.name = "AddSeparator", .method = OX_IMPL(contextualMenuAddSeparator)},
    {.name = "Open", .method = OX_IMPL(contextualMenuOpen)},
};

// An unchecked cast: the object has to be a ContextualMenu, whose class definition reserves the
// size of ContextualMenuObject.
ContextualMenuObject* Fields(RuntimeObject* control) { return reinterpret_cast<ContextualMenuObject*>(control); }

// Makes the context on first use and stores it in the control, which owns it. A null context
// therefore just means that nothing has been added since the start or since DeleteAllRows.
CMMContext* ContextOf(RuntimeObject* control)
{
    ContextualMenuObject* fields = Fields(control);
    if (!fields->mContext) fields->mContext = newCMMContext();
    return fields->mContext;
}

// One row: a new MenuItem with the text and tag, appended to the root.
void AddRow(CMMContext* ctx, const string& text, RuntimeObject* tag)
{
    RuntimeObject* item = CreateInstance(MenuItemClass());
    // Creation can fail, and the row is then left out without an error.
    if (!item || !MenuImpOf(item)) return;
    WhileOwning(item, [&] {
        // Text and tag are set before the row joins the root, so the menu receives it complete.
        // AddChild locks the item for the root, so the row does not depend on the reference held
        // here.
        MenuImpOf(item)->SetText(text);
        MenuImpOf(item)->SetTag(tag);
        MenuImpOf(ctx->mRoot)->AddChild(AsMenuItem(item));
    });
}

} // namespace

ObjectDefinition* ContextualMenuClass()
{
    static ObjectDefinition sDefinition;
    // The class is filled in on the first call; later calls return the same definition, whose
    // address stays valid for the whole run.
    if (!sDefinition.IsDefined()) {
        DefineClass(sDefinition, {
                                     .name = "ContextualMenu",
                                     .super = ControlClass(),
                                     .objectSize = sizeof(ContextualMenuObject),
                                     .finalizer = OX_IMPL(RuntimeContextualMenuDestructor),
                                     .methods = sContextualMenuMethods,
                                     .properties = sContextualMenuProperties,
                                     .events = sContextualMenuEvents,
                                     .eventInstances = sContextualMenuHandlers,
                                 });
    }
    return &sDefinition;
}

CMMContext* newCMMContext()
{
    auto* ctx = new CMMContext;
    // The root may be nil if creation fails. The functions below test it through MenuImpOf, which
    // also answers nil for nil.
    ctx->mRoot = CreateInstance(MenuItemClass());
    return ctx;
}

void closeCMMContext(CMMContext* ctx)
{
    if (!ctx) return;
    while (CMMExtraMenu* extra = ctx->mExtraMenus) {
        // The next link is read before the record is deleted, since it lives inside it.
        ctx->mExtraMenus = extra->next;
        delete extra;
    }
    // The root is released last, when the context is already gone, because releasing it may run
    // the finalizers of the rows.
    RuntimeObject* root = std::exchange(ctx->mRoot, nullptr);
    delete ctx;
    RuntimeUnlockObject(root);
}

void addCMMContextItem(CMMContext* ctx, const string& text, RuntimeObject* tag)
{
    if (ctx && MenuImpOf(ctx->mRoot)) AddRow(ctx, text, tag);
}

// A separator is an ordinary row with the text "-" and takes up an index: after "Cut", "-" and
// "Paste", choosing Paste gives the hit index 2.
void addCMMContextSeparator(CMMContext* ctx) { addCMMContextItem(ctx, string("-"), nullptr); }

bool triggerCMMContext(CMMContext* ctx, bool, Window*)
{
    // The rows pop up as a real menu at the mouse, two pixels to its right.
    if (!ctx || !MenuImpOf(ctx->mRoot)) return false;
    // Without a mouse service both stay 0 and the menu opens at (2, 0).
    int h = 0, v = 0;
    if (auto mouse = GetWindowServices().globalMouse) mouse(&h, &v);
    RunMenuItem* chosen = MenuImpOf(ctx->mRoot)->PopupContextualMenu(h + 2, v);
    if (!chosen) return false;
    // The chosen item is found by identity among the root's direct children. An item that is not
    // one of them counts as no choice, and mHitIndex keeps its former value.
    const auto& rows = MenuImpOf(ctx->mRoot)->Children();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i] == chosen) {
            ctx->mHitIndex = int32_t(i);
            return true;
        }
    return false;
}

// Call this only after triggerCMMContext has returned true: the index starts at 0, so before any
// choice it would give the text of the first row.
string GetCMMHitText(CMMContext* ctx)
{
    if (!ctx || !MenuImpOf(ctx->mRoot)) return string();
    RunMenuItem* row = MenuImpOf(ctx->mRoot)->ChildAt(ctx->mHitIndex);
    return row && row->mImp ? row->mImp->GetText() : string();
}

void TryInstallCMM()
{
    // There is no platform contextual menu manager: pop-ups are our own menus.
    bCMMInstalled = false;
}

bool CheckCMMEvent(const ClassicEventRecord* event)
{
    constexpr uint16_t kMouseDown = 1, kControlKey = 0x1000;
    // Other modifier bits do not matter: 0x1100 & 0x1000 is nonzero and passes, while 0x0100 gives
    // 0 and fails. A null event is no contextual click.
    return event && event->what == kMouseDown && (event->modifiers & kControlKey);
}

ContextualMenuImp::ContextualMenuImp() : mRoot(CreateRunMenuItem(string(), string(), nullptr)) {}

ContextualMenuImp::~ContextualMenuImp()
{
    mReserved = 0;
    // The member is emptied before the release, so code run by the root's finalizer cannot reach
    // it through this object.
    RuntimeObject* root = std::exchange(mRoot, nullptr);
    RuntimeUnlockObject(root);
}

RunMenuItem* ContextualMenuImp::ShowContextualMenu(Point*) { return nullptr; }
RunMenuItem* ContextualMenuImpMac::ShowContextualMenu(Point*) { return nullptr; }

RunMenuItem* ContextualMenuImpMac::FigureOutMenuItemFromResultCode(long)
{
    // There are no classic menus to find the command in.
    return nullptr;
}

// The caller owns the result and may delete it through the base type, since the destructor is
// virtual.
ContextualMenuImp* CreateContextualMenu() { return new ContextualMenuImpMac; }

RuntimeObject* CreateRunMenuItem(const string& name, const string& text, void*)
{
    RuntimeObject* item = CreateInstance(MenuItemClass());
    // A failed check still returns what was created, so the result can be nil, or an item without
    // its name and text.
    if (!OX_CHECK_TEXT(item, "ret") || !OX_CHECK_TEXT(MenuImpOf(item), "imp")) return item;
    MenuImpOf(item)->SetName(name);
    MenuImpOf(item)->SetText(text);
    return item;
}

extern "C" {

OMBRIX_API RuntimeObject* RuntimeMenuItemPopUp(RuntimeObject* item, int32_t x, int32_t y)
{
    if (!item) {
        RaiseNilObjectException();
        return nullptr;
    }
    CocoaMenu* imp = MenuImpOf(item);
    if (!OX_CHECK_TEXT(imp, "mnuItem")) return nullptr;
    RuntimeObject* answer = nullptr;
    // The item is held throughout, because enabling the items and running the click may execute
    // program code that drops other references to it.
    WhileHolding(item, [&] {
        gContextualMenuFiring = true;
        gContextualMenuHitItem = nullptr;
        // Enabling comes before the pop-up, so that the menu opens with the current state of its
        // items.
        EnableMenuItemsFor(item);
        // The implementation is fetched again instead of reusing imp, since the enabling step ran
        // in between.
        RunMenuItem* chosen = MenuImpOf(item) ? MenuImpOf(item)->PopupContextualMenu(x, y) : nullptr;
        gContextualMenuFiring = false;
        if (!chosen) return;
        // The pop-up returns the item without a reference, so it is locked to stay alive during
        // the click. If the click answers nonzero, the reference is dropped and the caller gets
        // nil; if it answers 0, the reference passes to the caller along with the item.
        RuntimeLockObject(AsObject(chosen));
        if (RuntimeMenuItemClick(AsObject(chosen), 0, nullptr) != 0)
            RuntimeUnlockObject(AsObject(chosen));
        else
            answer = AsObject(chosen);
    });
    return answer;
}

OMBRIX_API RuntimeObject* RuntimeMenuItemPopUpByCursor(RuntimeObject* item)
{
    if (!item) {
        RaiseNilObjectException();
        return nullptr;
    }
    int h = 0, v = 0;
    if (auto mouse = GetWindowServices().globalMouse) mouse(&h, &v);
    // With the mouse at (100, 50) the menu opens at (102, 50).
    return RuntimeMenuItemPopUp(item, h + 2, v);
}

OMBRIX_API void RuntimeContextualMenuDestructor(RuntimeObject* control)
{
    if (!OX_CHECK_TEXT(control, "ctl")) return;
    // The field is cleared before the context is closed, so finalizers that run during the release
    // cannot find a half-closed context. A control that never had one passes null, which
    // closeCMMContext ignores.
    closeCMMContext(std::exchange(Fields(control)->mContext, nullptr));
}

OMBRIX_API void contextualMenuResetContent(RuntimeObject* control)
{
    if (!control) {
        RaiseNilObjectException();
        return;
    }
    // Drops the whole context, root included; the next AddRow, AddSeparator or Open makes an empty
    // one through ContextOf.
    closeCMMContext(std::exchange(Fields(control)->mContext, nullptr));
}

OMBRIX_API void contextualMenuAddRow(RuntimeObject* control, stringStorage* text)
{
    if (!control) {
        RaiseNilObjectException();
        return;
    }
    addCMMContextItem(ContextOf(control), string(text), nullptr);
}

OMBRIX_API void contextualMenuAddSeparator(RuntimeObject* control)
{
    if (!control) {
        RaiseNilObjectException();
        return;
    }
    addCMMContextSeparator(ContextOf(control));
}

OMBRIX_API void contextualMenuOpen(RuntimeObject* control)
{
    if (!control) {
        RaiseNilObjectException();
        return;
    }
    // The control is held because its Action handler may release the last other reference to it.
    WhileHolding(control, [&] {
        CMMContext* ctx = ContextOf(control);
        gContextualMenuFiring = true;
        const bool chosen = triggerCMMContext(ctx, Fields(control)->mUseMacCMM != 0, nullptr);
        gContextualMenuFiring = false;
        if (!chosen) return;
        // The handler is looked up only after a choice; without one the choice has no effect.
        RuntimeCode action = FindObjectCode(control, sContextualMenuEvents[0].hook);
        if (!action) return;
        // The text is taken before the handler runs, since the handler may call DeleteAllRows and
        // so delete the context. The local also keeps the storage alive during the call.
        const string text = GetCMMHitText(ctx);
        reinterpret_cast<void (*)(RuntimeObject*, stringStorage*)>(action)(control, text.Storage());
    });
}

} // extern "C"
