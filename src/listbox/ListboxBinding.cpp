// The Listbox pane's data binding: a list data provider's rows shown in
// place of its own (each provider and tuple method looked up once per
// class, not per read), the provider's change notifications, the selection
// receivers with the Change event between their two notifications, and the
// binding to a data control by name.
#include <ombrix/exceptions.h>

#include <string>

#include "app/CompiledMembers.h"
#include "controls/DataBindClasses.h"
#include "core/WhileHolding.h"
#include "listbox/ListboxEvents.h"
#include "listbox/RuntimeListbox.h"

namespace {

using GetCountFunction = int32_t (*)(RuntimeObject*);
using GetRowFunction = RuntimeObject* (*)(RuntimeObject*, int32_t);
using FieldCountFunction = int32_t (*)(RuntimeObject*);
using GetIndStringFunction = stringStorage* (*)(RuntimeObject*, int32_t);
using ObjectMethod = void (*)(RuntimeObject*, RuntimeObject*);
using PlainMethod = void (*)(RuntimeObject*);

// Gives null for a null object, which lets the cache below compare classes without checking the
// object first.
RuntimeClass* ClassOf(RuntimeObject* o) { return o ? o->classPtr : nullptr; }

// Calls the method of the interface on the object with one object
// argument; an object without it is skipped.
void CallWithObject(RuntimeObject* object, ObjectDefinition* interface, const char* name, RuntimeObject* argument)
{
    if (RuntimeCode code = interfaceMethodProc(object, interface, string(name)))
        reinterpret_cast<ObjectMethod>(code)(object, argument);
}

} // namespace

// The provider's and its tuples' methods, found once per class.
struct BoundMethods {
    // The class whose GetCount and GetRow are held in the next two fields; null while nothing has
    // been looked up.
    RuntimeClass* providerClass = nullptr;
    RuntimeCode getCount = nullptr;
    RuntimeCode getRow = nullptr;
    RuntimeClass* tupleClass = nullptr;
    RuntimeCode fieldCount = nullptr;
    RuntimeCode getIndString = nullptr;

    void ForProvider(RuntimeObject* provider)
    {
        // The second test keeps an empty cache from passing as a hit when the provider's class is
        // null too. There is one entry, so a provider of another class replaces it.
        if (ClassOf(provider) == providerClass && providerClass) return;
        providerClass = ClassOf(provider);
        getCount = interfaceMethodProc(provider, ListDataProviderClass(), string("GetCount"));
        getRow = interfaceMethodProc(provider, ListDataProviderClass(), string("GetRow"));
    }
    void ForTuple(RuntimeObject* tuple)
    {
        // Same rule as for providers: rows whose tuples share a class cost one lookup, and a tuple
        // of another class replaces the entry.
        if (ClassOf(tuple) == tupleClass && tupleClass) return;
        tupleClass = ClassOf(tuple);
        fieldCount = interfaceMethodProc(tuple, TupleInterfaceClass(), string("FieldCount"));
        getIndString = interfaceMethodProc(tuple, TupleInterfaceClass(), string("getIndString"));
    }
};

namespace {

BoundMethods& Methods()
{
    // One cache shared by all Listboxes. Panes bound to different provider classes overwrite each
    // other's entry, so a reader must call ForProvider or ForTuple before it uses a pointer from
    // here.
    static BoundMethods sMethods;
    return sMethods;
}

} // namespace

// Replaces the bound provider; a null provider just unbinds. The pane's rows go first, then the
// old provider is left, then the new one is joined and its rows are inserted.
void RuntimeListbox::Bind(RuntimeObject* provider)
{
    if (!mOwner) return;
    ResetContent();
    if (RuntimeObject* old = mOwner->boundProvider) {
        // Cleared before the old provider is called, so that anything it calls back finds the pane
        // unbound. The lock taken when it was bound passes to WhileOwning; no separate unlock
        // follows.
        mOwner->boundProvider = nullptr;
        WhileOwning(old, [&] {
            CallWithObject(old, ListDataNotifierClass(), "removeListDataNotificationReceiver",
                           &mOwner->control.header);
        });
    }
    // Drops the pointers found for the earlier provider. Other panes using the cache simply look
    // theirs up again at their next read.
    Methods() = BoundMethods{};
    if (provider) {
        RuntimeLockObject(provider);
        // Must be set before BoundRowCount, which reads the provider from here and would otherwise
        // answer 0.
        mOwner->boundProvider = provider;
        CallWithObject(provider, ListDataNotifierClass(), "addListDataNotificationReceiver", &mOwner->control.header);
        const long count = BoundRowCount();
        if (count > 0) InsertRows(0, int(std::min<long>(count, INT32_MAX)));
    }
    for (int c = 0; c < kListboxMaxColumns; ++c) SetSortColumnDirection(c, kSortNone, 1);
}

// Answers 0 when unbound, when the provider has no GetCount, and when it reports a negative count,
// so callers can insert the result without checking its sign.
long RuntimeListbox::BoundRowCount()
{
    RuntimeObject* provider = mOwner ? mOwner->boundProvider : nullptr;
    if (!provider) return 0;
    BoundMethods& m = Methods();
    m.ForProvider(provider);
    if (!m.getCount) return 0;
    return std::max<int32_t>(0, reinterpret_cast<GetCountFunction>(m.getCount)(provider));
}

// Rows count from 0 here and from 1 in the provider: row 0 asks for GetRow(1). Refusing INT32_MAX
// keeps row + 1 within int32_t. The caller owns the returned tuple, as AppendBoundRow does.
RuntimeObject* RuntimeListbox::BoundTuple(long row)
{
    RuntimeObject* provider = mOwner ? mOwner->boundProvider : nullptr;
    if (!provider || row < 0 || row >= INT32_MAX) return nullptr;
    BoundMethods& m = Methods();
    m.ForProvider(provider);
    if (!m.getRow) return nullptr;
    return reinterpret_cast<GetRowFunction>(m.getRow)(provider, int32_t(row + 1));
}

// Appends one field, or the whole row joined by tabs when the column is negative. A row without a
// tuple appends nothing and still returns true; false is kept for a column past the last field.
bool RuntimeListbox::AppendBoundRow(std::string& out, long row, long column)
{
    RuntimeObject* tuple = BoundTuple(row);
    if (!tuple) return true;
    bool ok = true;
    WhileOwning(tuple, [&] {
        BoundMethods& m = Methods();
        m.ForTuple(tuple);
        if (!m.fieldCount) return;
        const int32_t count = reinterpret_cast<FieldCountFunction>(m.fieldCount)(tuple);
        auto field = [&](int32_t i) {
            if (!m.getIndString) return;
            // Adopt takes over the string the tuple returned, so it is released when text goes out
            // of scope.
            string text = string::Adopt(reinterpret_cast<GetIndStringFunction>(m.getIndString)(tuple, i));
            out.append(text.CString(), size_t(text.Length()));
        };
        if (column < 0) {
            // Fields count from 1. Three fields a, b and c give a, tab, b, tab, c; an empty field
            // keeps its tab, so columns stay in place.
            for (int32_t i = 1; i <= count; ++i) {
                if (i > 1) out += '\t';
                field(i);
            }
        } else if (column < count) {
            // With three fields, column 2 asks for field 3, and column 3 falls through to the
            // exception.
            field(int32_t(column + 1));
        } else {
            RaiseOutOfBoundsException();
            // A return in here would leave just the lambda, so the result travels out through ok.
            ok = false;
        }
    });
    return ok;
}

string RuntimeListbox::BoundCellText(long row, long column)
{
    std::string out;
    // A negative column is refused here because AppendBoundRow would take it as a request for the
    // whole row.
    if (column < 0 || !AppendBoundRow(out, row, column)) return string();
    return string::FromBytes(out.data(), out.size(), kEncodingUTF8);
}

void RuntimeListbox::ListDataInsertedRow(long row) { InsertRows(int(row), 1); }

void RuntimeListbox::ListDataRemovedRow(long row) { RemoveRows(int(row), 1); }

// Starts over with the provider's present count. InsertRows gets just a number of rows; their text
// is read from the provider when asked for.
void RuntimeListbox::ListDataReload()
{
    if (!IsBound()) return;
    ResetContent();
    const long count = BoundRowCount();
    if (count > 0) InsertRows(0, int(std::min<long>(count, INT32_MAX)));
}

// ---- The data control

void RuntimeListbox::InitializeBinding()
{
    if (!mOwner) return;
    if (DataSourceName().Length() == 0) return RemoveBinding();
    BindByName(&mOwner->control, DataAwareKind::kListbox);
}

void RuntimeListbox::RemoveBinding()
{
    if (mOwner) Unbind(&mOwner->control, DataAwareKind::kListbox);
}

// ---- Selection receivers

void RuntimeListbox::addLSNR(RuntimeObject* receiver)
{
    // Each entry has its own lock. A receiver added twice is listed twice, told twice, and has to
    // be removed twice.
    if (!receiver) return;
    RuntimeLockObject(receiver);
    mSelectionReceivers.push_back(receiver);
}

void RuntimeListbox::removeLSNR(RuntimeObject* receiver)
{
    for (auto it = mSelectionReceivers.begin(); it != mSelectionReceivers.end(); ++it) {
        if (*it != receiver) continue;
        // Erased before the unlock, which may destroy the receiver, so the list never points at a
        // dead object. The loop must end here because erase invalidates the iterator.
        mSelectionReceivers.erase(it);
        RuntimeUnlockObject(receiver);
        return;
    }
}

// Drops every entry of the receiver without unlocking, unlike removeLSNR. The hidden providers'
// destructors call it for themselves.
void RuntimeListbox::ForgetLSNR(RuntimeObject* receiver)
{
    std::erase(mSelectionReceivers, receiver);
}

void RuntimeListbox::TellReceivers(const char* method)
{
    // A snapshot, each held: a receiver may leave, or drop another, meanwhile.
    const std::vector<RuntimeObject*> receivers = mSelectionReceivers;
    for (RuntimeObject* r : receivers) RuntimeLockObject(r);
    DeferredRaise deferred;
    const string name(method);
    for (RuntimeObject* r : receivers) {
        try {
            if (RuntimeCode code = interfaceMethodProc(r, ListSelectionNotificationReceiverClass(), name))
                reinterpret_cast<PlainMethod>(code)(r);
        } catch (...) {
            // The first exception ends the round and is kept, so that the locks taken above can be
            // given back before it goes on.
            deferred.Catch();
            break;
        }
    }
    for (RuntimeObject* r : receivers) ReleaseKeepingRaise(r, deferred);
    deferred.Resume();
}

void RuntimeListbox::ListboxDoubleClick(NuListbox*) { FireListboxPlainEvent(this, kListDoubleClick); }

void RuntimeListbox::ListboxSelChanging(NuListbox*) { TellReceivers("selectionChanging"); }

void RuntimeListbox::ListboxSelChange(NuListbox*)
{
    if (ListboxDriver* driver = mDriver) {
        // The driver may close the pane, so the call is bracketed by Protect, and nothing of the
        // pane is touched once UnprotectCausesDeath says it is gone.
        if (!Protect()) return;
        driver->DrivenListSelChanged(this);
        if (UnprotectCausesDeath()) return;
    }
    // A selection changed from inside the Change event still reaches the driver above, but fires
    // no second event and no selectionChanged of its own.
    if (!mOwner || mOwner->inChangeEvent) return;
    // The cleanup below clears the flag through this copy, so it does not have to read mOwner from
    // the pane after the event.
    ListboxControl* owner = mOwner;
    owner->inChangeEvent = 1;
    const bool alive = RunLocked(
        this, [&] { FireListboxPlainEvent(this, kListChange); }, [&] { owner->inChangeEvent = 0; });
    if (alive) TellReceivers("selectionChanged");
}
