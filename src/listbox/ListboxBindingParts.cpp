// The Listbox's binding methods and its three hidden binding classes:
// "Sys$ListboxAction" (the focus actions), "listSelectionProvider" (True
// while a row is selected) and "listColumnValueProvider" (the selected
// row's text in one column). Each holds the Listbox; the two providers are
// selection receivers of its pane while they live.
#include <ombrix/classes.h>

#include <algorithm>
#include <new>
#include <vector>

#include "app/AppClasses.h"
#include "app/CompiledMembers.h"
#include "controls/DataBindClasses.h"
#include "controls/DataNotifierHandler.h"
#include "core/WhileHolding.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "core/util/NumberText.h"
#include "listbox/ListboxSupport.h"

namespace {

// The header must stay first in this and the next two structs, because As turns a RuntimeObject
// pointer straight into a pointer to the struct.
struct ListboxActionObject {
    RuntimeObject header;
    RuntimeObject* listbox;  // held
    int32_t gotFocus;        // 1 the got-focus notifier, 0 the lost-focus one
};

struct ListSelectionProviderObject {
    RuntimeObject header;
    RuntimeObject* listbox;  // held
    // A C++ object inside memory that the runtime allocates, so SelectionProviderInit constructs
    // it in place and the finalizer has to destroy it by hand.
    DataNotifierHandler receivers;
};

struct ListColumnValueProviderObject {
    RuntimeObject header;
    RuntimeObject* listbox;  // held
    int32_t column;
    // Allocated by ColumnValueProviderInit and deleted by the finalizer. A receiver added twice
    // has two entries and two locks.
    std::vector<RuntimeObject*>* receivers;  // each held
};

// Checks nothing: the caller must know that the object is an instance of the class that belongs to
// T.
template <class T>
T* As(RuntimeObject* o)
{
    return reinterpret_cast<T*>(o);
}

void SelectionProviderInit(RuntimeObject* o) { new (&As<ListSelectionProviderObject>(o)->receivers) DataNotifierHandler; }

void ColumnValueProviderInit(RuntimeObject* o)
{
    As<ListColumnValueProviderObject>(o)->receivers = new std::vector<RuntimeObject*>;
}

// Empties the field before the caller unlocks the Listbox. Whatever the unlock sets off then finds
// no stale pointer, and a second call cannot give the same lock back twice.
RuntimeObject* TakeListbox(RuntimeObject*& field)
{
    return std::exchange(field, nullptr);
}

// The lowest selected row of the part's Listbox, -1 without a pane or selection.
int32_t SelectedRow(RuntimeObject* listbox)
{
    RuntimeListbox* pane = ListboxPaneOf(listbox);
    return pane ? pane->Selection() : -1;
}

void TellDataChanged(const std::vector<RuntimeObject*>& list)
{
    // Works on a copy, each entry locked, because a receiver's DataChanged may add or remove
    // receivers in the live list, which would invalidate the iteration.
    const std::vector<RuntimeObject*> receivers = list;
    for (RuntimeObject* r : receivers) RuntimeLockObject(r);
    DeferredRaise deferred;
    const string name("DataChanged");
    for (RuntimeObject* r : receivers) {
        try {
            if (RuntimeCode code = interfaceMethodProc(r, DataNotificationReceiverClass(), name))
                reinterpret_cast<void (*)(RuntimeObject*)>(code)(r);
        } catch (...) {
            // The remaining receivers are not told after an exception. It is raised again at the
            // end, when all the locks taken above are released.
            deferred.Catch();
            break;
        }
    }
    for (RuntimeObject* r : receivers) ReleaseKeepingRaise(r, deferred);
    deferred.Resume();
}

// The receiver types are missing here because they come from function calls; the prepare hooks of
// the class definitions fill them in.
ParamRow sActionReceiverParams[] = {{.name = "receiver"}};
// Shared by both providers. Each prepare hook writes the same type into it, so it does not matter
// which class is defined first.
ParamRow sDataReceiverParams[] = {{.name = "receiver"}};
ParamRow sBooleanParams[] = {{.name = "value", .parameterType = &booleanType}};
ParamRow sStringParams[] = {{.name = "value", .parameterType = &stringType}};

MethodRow sActionMethods[] = {
    {.name = "addActionNotificationReceiver", OX_PARAMS(sActionReceiverParams),
     .method = OX_IMPL(lbaAddActionNotificationReceiver)},
    {.name = "removeActionNotificationReceiver", OX_PARAMS(sActionReceiverParams),
     .method = OX_IMPL(lbaRemoveActionNotificationReceiver)},
};

// TellReceivers finds selectionChanging and selectionChanged by these names through the receiver
// interface, so renaming either row would cut the provider off from the pane.
MethodRow sSelectionMethods[] = {
    {.name = "addDataNotificationReceiver", OX_PARAMS(sDataReceiverParams),
     .method = OX_IMPL(listSelectionAddDataNotificationReceiver)},
    {.name = "removeDataNotificationReceiver", OX_PARAMS(sDataReceiverParams),
     .method = OX_IMPL(listSelectionRemoveDataNotificationReceiver)},
    {.name = "getBoolean", .returnType = &booleanType, .method = OX_IMPL(listSelectionGetBoolean)},
    {.name = "setBoolean", OX_PARAMS(sBooleanParams), .method = OX_IMPL(listSelectionSetBoolean)},
    {.name = "selectionChanging", .method = OX_IMPL(listSelectionChanging)},
    {.name = "selectionChanged", .method = OX_IMPL(listSelectionChanged)},
};

// Besides the string itself, the table answers for the notifier, selection receiver and
// data-available interfaces listed in ListColumnValueProviderClass; a method added to one of those
// needs its row here.
MethodRow sColumnValueMethods[] = {
    {.name = "getString", .returnType = &stringType, .method = OX_IMPL(lcvpGetString)},
    {.name = "setString", OX_PARAMS(sStringParams), .method = OX_IMPL(lcvpSetString)},
    {.name = "addDataNotificationReceiver", OX_PARAMS(sDataReceiverParams),
     .method = OX_IMPL(lcvpAddDataNotificationReceiver)},
    {.name = "removeDataNotificationReceiver", OX_PARAMS(sDataReceiverParams),
     .method = OX_IMPL(lcvpRemoveDataNotificationReceiver)},
    {.name = "selectionChanging", .method = OX_IMPL(lcvpSelectionChanging)},
    {.name = "selectionChanged", .method = OX_IMPL(lcvpSelectionChanged)},
    {.name = "dataAvailable", .returnType = &booleanType, .method = OX_IMPL(lcvpDataAvailable)},
};

} // namespace

ObjectDefinition* ListboxActionClass()
{
    // Defined on the first call and kept for the life of the program, so every caller gets the
    // same definition. There is no initializer: listGetBoundPart sets the plain fields right after
    // creating the object.
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {.name = "Sys$ListboxAction",
                                  .objectSize = sizeof(ListboxActionObject),
                                  .finalizer = OX_IMPL(listboxActionDestructor),
                                  .methods = sActionMethods,
                                  .interfaces = {ActionSourceClass()},
                                  .prepare = [] {
                                      sActionReceiverParams[0].parameterType = ActionNotificationReceiverClass();
                                  }});
    return &sDefinition;
}

ObjectDefinition* ListSelectionProviderClass()
{
    // The initializer and finalizer belong together: one constructs the receivers handler in
    // place, the other destroys it. Dropping either would leave the handler unconstructed or
    // undestroyed.
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {.name = "listSelectionProvider",
                                  .objectSize = sizeof(ListSelectionProviderObject),
                                  .initializer = OX_IMPL(SelectionProviderInit),
                                  .finalizer = OX_IMPL(listSelectionProviderDestructor),
                                  .methods = sSelectionMethods,
                                  .interfaces = {BooleanProviderClass(), DataNotifierClass(),
                                                 ListSelectionNotificationReceiverClass()},
                                  .prepare = [] {
                                      sDataReceiverParams[0].parameterType = DataNotificationReceiverClass();
                                  }});
    return &sDefinition;
}

ObjectDefinition* ListColumnValueProviderClass()
{
    // Same pattern as above, with the initializer allocating the receivers vector that the
    // finalizer deletes.
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {.name = "listColumnValueProvider",
                                  .objectSize = sizeof(ListColumnValueProviderObject),
                                  .initializer = OX_IMPL(ColumnValueProviderInit),
                                  .finalizer = OX_IMPL(listColumnValueProviderDestructor),
                                  .methods = sColumnValueMethods,
                                  .interfaces = {ListSelectionNotificationReceiverClass(), StringProviderClass(),
                                                 StringInterfaceClass(), DataNotifierClass(),
                                                 DataAvailableProviderClass()},
                                  .prepare = [] {
                                      sDataReceiverParams[0].parameterType = DataNotificationReceiverClass();
                                  }});
    return &sDefinition;
}

extern "C" {

// Bind calls methods of both the old and the new provider, which may release the Listbox, so it is
// held until Bind returns.
OMBRIX_API void listBind(RuntimeObject* o, RuntimeObject* provider)
{
    if (RuntimeListbox* pane = ListboxPaneOf(o)) WhileHolding(o, [&] { pane->Bind(provider); });
}

OMBRIX_API void listListDataInsertedRow(RuntimeObject* o, int32_t row)
{
    if (RuntimeListbox* pane = ListboxPaneOf(o)) pane->ListDataInsertedRow(row);
}

OMBRIX_API void listListDataRemovedRow(RuntimeObject* o, int32_t row)
{
    if (RuntimeListbox* pane = ListboxPaneOf(o)) pane->ListDataRemovedRow(row);
}

OMBRIX_API void listListDataReload(RuntimeObject* o)
{
    if (RuntimeListbox* pane = ListboxPaneOf(o)) pane->ListDataReload();
}

OMBRIX_API void listAddLSNR(RuntimeObject* o, RuntimeObject* receiver)
{
    if (RuntimeListbox* pane = ListboxPaneOf(o)) pane->addLSNR(receiver);
}

OMBRIX_API void listRemoveLSNR(RuntimeObject* o, RuntimeObject* receiver)
{
    if (RuntimeListbox* pane = ListboxPaneOf(o)) pane->removeLSNR(receiver);
}

// Turns the name of a bound part into a new object on each call; nothing is cached. An unknown
// name gives null without an exception, while a null Listbox raises one.
OMBRIX_API RuntimeObject* listGetBoundPart(RuntimeObject* o, stringStorage* name)
{
    if (!o) return RaiseNilObjectException(), nullptr;
    const string text(name);
    const bool gotFocus = text.Compare(string("gotFocusAction")) == 0;
    if (gotFocus || text.Compare(string("lostFocusAction")) == 0) {
        RuntimeObject* action = CreateInstance(ListboxActionClass());
        if (!action) return nullptr;
        // The part keeps the Listbox alive with this lock, which its destructor gives back through
        // TakeListbox.
        RuntimeLockObject(o);
        As<ListboxActionObject>(action)->listbox = o;
        // Either action name leads to the same class; this flag alone decides which of the
        // Listbox's two action lists the object serves.
        As<ListboxActionObject>(action)->gotFocus = gotFocus;
        return action;
    }
    if (text.Compare(string("getSelectionProvider")) == 0) {
        RuntimeObject* provider = CreateInstance(ListSelectionProviderClass());
        if (!provider) return nullptr;
        RuntimeLockObject(o);
        As<ListSelectionProviderObject>(provider)->listbox = o;
        // Comes after the listbox field is set, since a notification makes the provider's readers
        // look there for the selection. Without a pane nothing is registered, and the provider is
        // never told of changes.
        listAddLSNR(o, provider);
        return provider;
    }
    // The length of "columnValueProvider_", which must change along with that text. The name
    // "columnValueProvider_2" passes the test, and the number is read from offset 20, giving
    // column 2.
    constexpr long kPrefix = 20;
    if (text.Length() >= kPrefix && left(text, kPrefix).Compare(string("columnValueProvider_")) == 0) {
        RuntimeObject* provider = CreateInstance(ListColumnValueProviderClass());
        if (!provider) return nullptr;
        RuntimeLockObject(o);
        As<ListColumnValueProviderObject>(provider)->listbox = o;
        // The number is stored as it stands and later passed unchanged to listGetCell and
        // listSetCell; whether the column exists is not checked here.
        As<ListColumnValueProviderObject>(provider)->column = int32_t(uatol(text.CString() + kPrefix));
        listAddLSNR(o, provider);
        return provider;
    }
    return nullptr;
}

// ---- Sys$ListboxAction

OMBRIX_API void lbaAddActionNotificationReceiver(RuntimeObject* action, RuntimeObject* receiver)
{
    if (!action) return RaiseNilObjectException();
    ListboxActionObject* a = As<ListboxActionObject>(action);
    if (!a->listbox) return;
    // Receivers are kept in the Listbox, not in the action object. They therefore stay when the
    // action goes, and another action object of the same kind can remove them.
    ListboxControl* list = AsListboxObject(a->listbox);
    (a->gotFocus ? list->gotFocusActions : list->lostFocusActions).AddHandler(receiver);
}

OMBRIX_API void lbaRemoveActionNotificationReceiver(RuntimeObject* action, RuntimeObject* receiver)
{
    if (!action) return RaiseNilObjectException();
    ListboxActionObject* a = As<ListboxActionObject>(action);
    if (!a->listbox) return;
    // Picks the list by the same flag as the add method, so a receiver has to be removed through
    // the kind of action it was added to.
    ListboxControl* list = AsListboxObject(a->listbox);
    (a->gotFocus ? list->gotFocusActions : list->lostFocusActions).RemoveHandler(receiver);
}

OMBRIX_API void listboxActionDestructor(RuntimeObject* action)
{
    // The receivers belong to the Listbox and stay there; the one thing the action owns is its
    // lock on the Listbox.
    if (action) RuntimeUnlockObject(TakeListbox(As<ListboxActionObject>(action)->listbox));
}

// ---- listSelectionProvider

OMBRIX_API void listSelectionAddDataNotificationReceiver(RuntimeObject* p, RuntimeObject* receiver)
{
    if (!p) return RaiseNilObjectException();
    As<ListSelectionProviderObject>(p)->receivers.AddHandler(receiver);
}

OMBRIX_API void listSelectionRemoveDataNotificationReceiver(RuntimeObject* p, RuntimeObject* receiver)
{
    if (!p) return RaiseNilObjectException();
    As<ListSelectionProviderObject>(p)->receivers.RemoveHandler(receiver);
}

OMBRIX_API bool listSelectionGetBoolean(RuntimeObject* p)
{
    // Asks the pane each time, so the answer follows the selection even between notifications. A
    // Listbox without a pane counts as having none.
    return p && SelectedRow(As<ListSelectionProviderObject>(p)->listbox) != -1;
}

// Does nothing: the value follows from the selection and cannot be set through the provider.
OMBRIX_API void listSelectionSetBoolean(RuntimeObject*, bool) {}

// Receivers hear of a change once it has happened, so there is nothing to pass on beforehand.
OMBRIX_API void listSelectionChanging(RuntimeObject*) {}

OMBRIX_API void listSelectionChanged(RuntimeObject* p)
{
    // Passes the pane's notice on without comparing values, so moving from one selected row to
    // another is reported although getBoolean stays true.
    if (p) As<ListSelectionProviderObject>(p)->receivers.DataChanged();
}

OMBRIX_API void listSelectionProviderDestructor(RuntimeObject* p)
{
    if (!p) return;
    ListSelectionProviderObject* s = As<ListSelectionProviderObject>(p);
    // Must come while the listbox field is still set, as the pane is reached through it. Otherwise
    // the pane would go on calling a provider that no longer exists.
    if (RuntimeListbox* pane = ListboxPaneOf(s->listbox)) pane->ForgetLSNR(p);
    s->receivers.Clear();
    // Ends the handler that SelectionProviderInit constructed in place; the runtime does not know
    // of it, so no other code would run its destructor.
    s->receivers.~DataNotifierHandler();
    // Comes last, since giving up the lock may be the end of the Listbox, and the pane is no
    // longer needed by then.
    RuntimeUnlockObject(TakeListbox(s->listbox));
}

// ---- listColumnValueProvider

OMBRIX_API stringStorage* lcvpGetString(RuntimeObject* p)
{
    // Reads the cell at the time of the call and stores no copy. With no pane or no selected row
    // the result is null; with several rows selected it is the lowest one's text.
    if (!p) return nullptr;
    ListColumnValueProviderObject* v = As<ListColumnValueProviderObject>(p);
    const int32_t row = SelectedRow(v->listbox);
    if (row < 0) return nullptr;
    return listGetCell(v->listbox, row, v->column);
}

OMBRIX_API void lcvpSetString(RuntimeObject* p, stringStorage* text)
{
    if (!p) return;
    ListColumnValueProviderObject* v = As<ListColumnValueProviderObject>(p);
    const int32_t row = SelectedRow(v->listbox);
    // Writes to the row that is selected now, again the lowest one; with no selection the text is
    // dropped.
    if (row >= 0) listSetCell(v->listbox, row, v->column, text);
}

OMBRIX_API void lcvpAddDataNotificationReceiver(RuntimeObject* p, RuntimeObject* receiver)
{
    if (!p) return RaiseNilObjectException();
    if (!receiver) return;
    RuntimeLockObject(receiver);
    As<ListColumnValueProviderObject>(p)->receivers->push_back(receiver);
}

OMBRIX_API void lcvpRemoveDataNotificationReceiver(RuntimeObject* p, RuntimeObject* receiver)
{
    if (!p) return RaiseNilObjectException();
    auto& list = *As<ListColumnValueProviderObject>(p)->receivers;
    // Removes one entry per call, the first match, and ignores a receiver that was never added. As
    // in removeLSNR, the entry goes before its lock.
    auto it = std::find(list.begin(), list.end(), receiver);
    if (it == list.end()) return;
    list.erase(it);
    RuntimeUnlockObject(receiver);
}

OMBRIX_API void lcvpSelectionChanging(RuntimeObject*) {}

OMBRIX_API void lcvpSelectionChanged(RuntimeObject* p)
{
    // Sends DataChanged for every change of selection, even if the new row has the same text in
    // this column.
    if (p) TellDataChanged(*As<ListColumnValueProviderObject>(p)->receivers);
}

OMBRIX_API bool lcvpDataAvailable(RuntimeObject* p)
{
    // True under the same row condition that lets getString read a cell; the column plays no part
    // in it.
    return p && SelectedRow(As<ListColumnValueProviderObject>(p)->listbox) >= 0;
}

OMBRIX_API void listColumnValueProviderDestructor(RuntimeObject* p)
{
    if (!p) return;
    ListColumnValueProviderObject* v = As<ListColumnValueProviderObject>(p);
    if (RuntimeListbox* pane = ListboxPaneOf(v->listbox)) pane->ForgetLSNR(p);
    RuntimeUnlockObject(TakeListbox(v->listbox));
    // The field is emptied and the vector deleted before any receiver is unlocked. An unlock may
    // run other destructors, and those then find no half-emptied list.
    std::vector<RuntimeObject*>* receivers = std::exchange(v->receivers, nullptr);
    if (!receivers) return;
    std::vector<RuntimeObject*> list;
    list.swap(*receivers);
    delete receivers;
    // Gives back the lock of each entry still listed, one for each successful add that was not
    // removed.
    for (RuntimeObject* r : list) RuntimeUnlockObject(r);
}

} // extern "C"
