// What binds a popup menu or combo box to other objects: its data-notifier
// list, BindList from a list provider, the row-tag provider
// "sys$popupRowTag" that getBoundPart hands out, and the pane services.
#include <ombrix/exceptions.h>

#include <new>
#include <utility>

#include "app/InterfaceMethods.h"
#include "controls/DataBindClasses.h"
#include "controls/popups/PopupControls.h"
#include "core/classes/BuiltinRuntimeClasses.h"

namespace {

// constinit has the object ready before any code runs, so other static initializers may already
// use it.
constinit PopupPaneServices sServices;

ComboBoxControl* Of(RuntimeObject* o) { return reinterpret_cast<ComboBoxControl*>(o); }
PopupRowTagObject* TagOf(RuntimeObject* o) { return reinterpret_cast<PopupRowTagObject*>(o); }

// The popup the provider reads; nil once it is gone.
RuntimeObject* PopupOf(RuntimeObject* provider) { return provider ? TagOf(provider)->mPopup.target : nullptr; }

// Takes the function that returns the interface's definition, not the definition itself, so the
// definition is fetched on demand. Callers must test the result for null before calling it.
RuntimeCode Method(RuntimeObject* object, ObjectDefinition* (*interface)(), const MethodName& name)
{
    return InterfaceMethod(object, InterfaceClassOf(interface()), name);
}

// One row of a list provider: field 1 the text, field 2 (when there is one)
// the tag, as a String.
void AddProviderRow(RuntimeObject* popup, RuntimeObject* row)
{
    static const MethodName kFieldCount("FieldCount"), kGetIndString("getIndString");
    RuntimeCode fieldCount = Method(row, TupleInterfaceClass, kFieldCount);
    RuntimeCode getIndString = Method(row, TupleInterfaceClass, kGetIndString);
    // A row that offers no FieldCount is taken to have one field, so it gives text and no tag.
    const int32_t fields = fieldCount ? reinterpret_cast<int32_t (*)(RuntimeObject*)>(fieldCount)(row) : 1;
    if (!getIndString || fields <= 0) return;
    auto field = reinterpret_cast<stringStorage* (*)(RuntimeObject*, int32_t)>(getIndString);
    // The count before the add is the index the new row will get. With 3 rows the index is 3;
    // after the add the count is 4, and the check 3 < 4 below confirms that the row really arrived
    // before it is tagged.
    const int32_t index = RuntimeComboBoxCountGetter(popup, 0);
    string text = string::Adopt(field(row, 1));
    RuntimeComboBoxAddRow(popup, text.Storage());
    if (fields <= 1) return;
    string tagText = string::Adopt(field(row, 2));
    RuntimeObject* tag = StringToVariant(tagText.Storage());
    // Before the pane exists the row is only text in InitialValue: no tag.
    if (Of(popup)->mPane && index < RuntimeComboBoxCountGetter(popup, 0)) setPopupRowTag(popup, index, tag);
    // Gives up the reference made by StringToVariant, whether or not the tag was set. A row's own
    // reference is released later by DisposeItemData.
    RuntimeUnlockObject(tag);
}

} // namespace

PopupPaneServices& GetPopupPaneServices() { return sServices; }

extern "C" {

OMBRIX_API void popupAddDNR(RuntimeObject* o, RuntimeObject* receiver)
{
    if (!o) return RaiseNilObjectException();
    Of(o)->mDataReceivers.AddHandler(receiver);
}

OMBRIX_API void popupRemoveDNR(RuntimeObject* o, RuntimeObject* receiver)
{
    if (!o) return RaiseNilObjectException();
    Of(o)->mDataReceivers.RemoveHandler(receiver);
}

// True only when a pane exists and a row is selected; a nil object answers false, where its
// neighbours raise an exception.
OMBRIX_API bool popupDataAvailable(RuntimeObject* o)
{
    if (!o) return false;
    ComboBox* pane = Of(o)->mPane;
    return pane && pane->Selection() >= 0;
}

// Replaces the popup's rows with those of the provider and remembers it in mBoundList. The rows
// are copied once, here; nothing in this function follows later changes in the provider.
OMBRIX_API void popupBindList(RuntimeObject* o, RuntimeObject* provider)
{
    if (!o) return RaiseNilObjectException();
    ComboBoxControl* c = Of(o);
    RuntimeLockUnlockObjects(provider, c->mBoundList);
    c->mBoundList = provider;
    // The old rows go before the provider is examined, so one without GetCount leaves the popup
    // bound but empty.
    RuntimeComboBoxEmpty(o);
    static const MethodName kGetCount("GetCount"), kGetRow("GetRow");
    RuntimeCode getCount = Method(provider, ListDataProviderClass, kGetCount);
    if (!getCount) return;
    RuntimeCode getRow = Method(provider, ListDataProviderClass, kGetRow);
    // Held while its rows are read: a handler may bind another list meanwhile.
    RuntimeLockObject(provider);
    const int32_t count = reinterpret_cast<int32_t (*)(RuntimeObject*)>(getCount)(provider);
    // Provider rows count from 1, popup rows from 0, hence i + 1. The count is read once, before
    // the loop.
    for (int32_t i = 0; getRow && i < count; ++i) {
        RuntimeObject* row = reinterpret_cast<RuntimeObject* (*)(RuntimeObject*, int32_t)>(getRow)(provider, i + 1);
        // A missing row is skipped, not added blank: if the second of three is nil, the popup gets
        // two rows and the third becomes row 1.
        if (!row) continue;
        AddProviderRow(o, row);
        RuntimeUnlockObject(row);
    }
    RuntimeUnlockObject(provider);
}

OMBRIX_API RuntimeObject* popupGetBoundPart(RuntimeObject* o, stringStorage* name)
{
    if (!o) return RaiseNilObjectException(), nullptr;
    if (string(name).Compare(string("RowTagProvider")) != 0) return nullptr;
    RuntimeObject* provider = RuntimeNewObject(PluginLookupObjectDefinition(PopupRowTagClass()));
    if (!provider) return nullptr;
    // The weak reference lets the popup go while the provider is still in use; the provider's
    // getters then find no popup and answer nil or false.
    RegisterWeakRef(&TagOf(provider)->mPopup, o);
    // The provider listens to the popup: a change there reaches popupRowTagDataChanged, which
    // passes it on to the provider's own receivers.
    Of(o)->mDataReceivers.AddHandler(provider);
    return provider;
}

// ---- sys$popupRowTag

OMBRIX_API void popupRowTagInitializer(RuntimeObject* provider)
{
    // The runtime allocates the object as raw memory, so the C++ member has to be constructed in
    // place; the destructor function ends it by an explicit call.
    new (&TagOf(provider)->mReceivers) DataNotifierHandler;
}

OMBRIX_API void popupRowTagDestructor(RuntimeObject* provider)
{
    PopupRowTagObject* tag = TagOf(provider);
    // The reference has to be unregistered before the memory goes, or the weak-reference
    // bookkeeping would still point into it.
    UnregisterWeakRef(&tag->mPopup);
    tag->mReceivers.Clear();
    tag->mReceivers.~DataNotifierHandler();
}

OMBRIX_API stringStorage* popupRowTagGetString(RuntimeObject* provider)
{
    RuntimeObject* popup = PopupOf(provider);
    ComboBox* pane = popup ? Of(popup)->mPane : nullptr;
    if (!pane) return nullptr;
    const int row = pane->Selection();
    // The selection is checked against the current count too, so GetItemData is never asked for a
    // row outside the list. No selection, no tag and no pane all give nil.
    if (row < 0 || row >= pane->GetCount()) return nullptr;
    auto* tag = static_cast<RuntimeObject*>(pane->GetItemData(row));
    return tag ? VariantToString(tag) : nullptr;
}

OMBRIX_API void popupRowTagAddDNR(RuntimeObject* provider, RuntimeObject* receiver)
{
    if (!provider) return RaiseNilObjectException();
    TagOf(provider)->mReceivers.AddHandler(receiver);
}

OMBRIX_API void popupRowTagRemoveDNR(RuntimeObject* provider, RuntimeObject* receiver)
{
    if (!provider) return RaiseNilObjectException();
    TagOf(provider)->mReceivers.RemoveHandler(receiver);
}

OMBRIX_API bool popupRowTagDataAvailable(RuntimeObject* provider)
{
    RuntimeObject* popup = PopupOf(provider);
    return popup && popupDataAvailable(popup);
}

// Called through the receiver interface when the popup's data changes. It looks at neither the
// popup nor the tag, so the receivers are told even if the new row carries the same tag as the
// old.
OMBRIX_API void popupRowTagDataChanged(RuntimeObject* provider)
{
    if (!provider) return RaiseNilObjectException();
    TagOf(provider)->mReceivers.DataChanged();
}

} // extern "C"
