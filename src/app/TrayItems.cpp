/*
 * Defines the TrayItem class for the runtime and looks after the shared list of items.
 * TrayItemClass builds the definition on first use and hooks in the initializer, finalizer and
 * property setters, which reach the object's fields through Fields. Removal by ID and clearing the
 * list both go through RemoveAt, which gives up the list's reference. Nothing here puts an entry
 * into the list.
 */
#include "app/TrayItems.h"

#include <ombrix/exceptions.h>

#include <cstddef>
#include <utility>

#include "app/startup/ClassRows.h"
#include "core/classes/ClassDefinition.h"

// Weak, so the program links without a definition; the function's address is then null.
ObjectDefinition* PictureClass() __attribute__((weak));

namespace {

SimpleVector<RuntimeObject*> sTrayItems;

TrayItemObject* Fields(RuntimeObject* item) { return reinterpret_cast<TrayItemObject*>(item); }

ConstantRow sTrayItemConstants[] = {
    {0, "LeftMouseButton", 1, "100"},
    {0, "RightMouseButton", 1, "101"},
    {0, "DoubleClick", 1, "102"},
};

PropertyRow sTrayItemProperties[] = {
    {.name = "Icon", .type = &kUnresolvedClassType, OX_GETTER(objGetter), OX_SETTER(TrayItemSetPicture),
     .param = offsetof(TrayItemObject, Icon)},
    {.name = "HelpTag", .type = &stringType, OX_GETTER(stringGetter), OX_SETTER(TrayItemSetHelpTag),
     .param = offsetof(TrayItemObject, HelpTag)},
};

EventRow sTrayItemEvents[] = {{.name = "Action", .params = "cause as Integer"}};

// The index must be below the size. The item leaves the list before its reference is released,
// because that release may be the last and run the finalizer. The shrink test at capacity 32
// passes with 8 items (8 * 4 = 32) but not with 9.
void RemoveAt(uint32_t index)
{
    RuntimeObject* item = sTrayItems[index];
    sTrayItems.erase(index);
    // Give memory back once three quarters of it are free.
    if (sTrayItems.capacity() >= 32 && sTrayItems.size() * 4 <= sTrayItems.capacity())
        sTrayItems.resize(sTrayItems.capacity() / 2);
    RuntimeUnlockObject(item);
}

} // namespace

ObjectDefinition* TrayItemClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined()) {
        // The type has to be settled before KeepResolvedRows reads the table below.
        sTrayItemProperties[0].type = ClassTypeOr(PictureClass);
        DefineClass(sDefinition, {
                                     .name = "TrayItem",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(TrayItemObject),
                                     .initializer = OX_IMPL(TrayItemInitializer),
                                     .finalizer = OX_IMPL(TrayItemFinalizer),
                                     .properties = KeepResolvedRows(sTrayItemProperties),
                                     .events = sTrayItemEvents,
                                 });
        FillConstants(&sDefinition, sTrayItemConstants, int32_t(std::size(sTrayItemConstants)));
    }
    return &sDefinition;
}

SimpleVector<RuntimeObject*>& TrayItemList() { return sTrayItems; }

extern "C" OMBRIX_API void TrayItemInitializer(RuntimeObject* item)
{
    Fields(item)->Icon = nullptr;
    Fields(item)->HelpTag = nullptr;
    Fields(item)->ID = 0;
}

extern "C" OMBRIX_API void TrayItemFinalizer(RuntimeObject* item)
{
    // Each field is nulled before its reference is released, so the object never holds a stale
    // pointer.
    RuntimeUnlockString(std::exchange(Fields(item)->HelpTag, nullptr));
    RuntimeUnlockObject(std::exchange(Fields(item)->Icon, nullptr));
}

extern "C" OMBRIX_API void TrayItemSetPicture(RuntimeObject* item, intptr_t, RuntimeObject* picture)
{
    if (!item) {
        RaiseNilObjectException();
        return;
    }
    RuntimeObject* old = Fields(item)->Icon;
    // Locked before the old picture is unlocked, so setting the same picture again cannot free it
    // in between.
    RuntimeLockObject(picture);
    Fields(item)->Icon = picture;
    RuntimeUnlockObject(old);
}

// The notification area does not exist here; the text is not kept.
extern "C" OMBRIX_API void TrayItemSetHelpTag(RuntimeObject*, intptr_t, stringStorage*) {}

extern "C" OMBRIX_API intptr_t TrayItemHandle(RuntimeObject*) { return 0; }

extern "C" OMBRIX_API void AddTrayItem(RuntimeObject*, RuntimeObject*) {}

// Matches by ID, not by object: the first entry with an equal ID is removed. The initializer gives
// items the ID 0.
extern "C" OMBRIX_API void RemoveTrayItem(RuntimeObject*, RuntimeObject* item)
{
    if (!item) return;
    for (uint32_t i = 0; i < sTrayItems.size(); ++i) {
        if (Fields(sTrayItems[i])->ID == Fields(item)->ID) {
            RemoveAt(i);
            return;
        }
    }
}

void KillAllTrayItems()
{
    while (sTrayItems.size() > 0) RemoveAt(sTrayItems.size() - 1);
}

// The result carries no added reference; a caller that keeps it must lock it.
RuntimeObject* FindTrayItemByID(int32_t id)
{
    for (uint32_t i = 0; i < sTrayItems.size(); ++i)
        if (Fields(sTrayItems[i])->ID == id) return sTrayItems[i];
    return nullptr;
}

void FireTrayItemActionEvent(RuntimeObject* item, int32_t cause)
{
    // Ensures the class is defined before the event row's hook is read.
    TrayItemClass();
    if (RuntimeCode handler = FindObjectCode(item, sTrayItemEvents[0].hook))
        reinterpret_cast<void (*)(RuntimeObject*, int32_t)>(handler)(item, cause);
}
