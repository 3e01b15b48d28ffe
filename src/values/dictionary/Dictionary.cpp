#include "values/dictionary/Dictionary.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <new>

#include "core/util/Assert.h"
#include "core/exceptions/ExceptionClasses.h"
#include "values/arrays/ElementReferences.h"
#include "values/VariantFastPath.h"

namespace {

constexpr uint32_t kInitialBins = 61;
constexpr uint32_t kMaxGrowthStep = 1024;

uint32_t GrowthStepFor(uint32_t bins)
{
    const uint32_t step = bins / 4;
    return step > kMaxGrowthStep ? kMaxGrowthStep : step;
}

DictBin* NewBins(uint32_t n) { return static_cast<DictBin*>(std::calloc(n, sizeof(DictBin))); }

// Releases the keys and values of detached entries; a raise from one
// release waits until all of them are released.
void DestroyEntries(DictEntry* const* entries, uint32_t count)
{
    DeferredReleases releases(ReleaseObjectElement);
    for (uint32_t i = 0; i < count; ++i) {
        DictEntry* entry = entries[i];
        VariantObject* key = entry->key;
        VariantObject* value = entry->value;
        delete entry;
        releases.Release(&key);
        releases.Release(&value);
    }
    releases.Finish();
}

} // namespace

void DictBin::Add(DictEntry* entry)
{
    entry->next = head;
    head = entry;
}

bool DictBin::Remove(DictEntry* entry)
{
    for (DictEntry** link = &head; *link; link = &(*link)->next) {
        if (*link == entry) {
            *link = entry->next;
            entry->next = nullptr;
            return true;
        }
    }
    return false;
}

DictEntry* Dictionary::NewEntry(VariantObject* key, VariantObject* value, uint32_t hash)
{
    RuntimeLockObject(key);
    RuntimeLockObject(value);
    return new DictEntry{key, value, hash, 0, nullptr};
}

void Dictionary::DestroyEntry(DictEntry* entry)
{
    DestroyEntries(&entry, 1);
}

void Dictionary::Initialize()
{
    SetBinCount(kInitialBins);
    mBins = NewBins(kInitialBins);
    if (!mBins) throw std::bad_alloc();
    mEntries.setGrowBy(GrowthStepFor(kInitialBins));
    mExplicitBinCount = 0;
}

void Dictionary::Deinitialize()
{
    // Detach everything first, so that destructors run by the releases find
    // an empty dictionary.
    SimpleVector<DictEntry*> entries(std::move(mEntries));
    std::free(mBins);
    mBins = nullptr;
    SetBinCount(0);
    DestroyEntries(entries.begin(), entries.size());
}

bool Dictionary::ThreadLock()
{
    if (mBusy) return false;
    mBusy = 1;
    return true;
}

uint32_t Dictionary::HashOf(VariantObject* key, DictSearch& search)
{
    const FastKind kind = FastKindOf(key);
    if (kind != FastKind::Other) return FastHash(key, kind);
    // Before the walk: the tables may change, but not go.
    search.Hold();
    return VariantHash(key);
}

DictEntry* Dictionary::FindByKey(VariantObject* key, DictSearch& search)
{
    return FindByHash(HashOf(key, search), key, search);
}

DictEntry* Dictionary::FindByHash(uint32_t hash, VariantObject* key, DictSearch& search)
{
    if (!mBins || mBinCount == 0) return nullptr;
    const FastKind keyKind = FastKindOf(key);
    for (DictEntry* entry = mBins[BinOf(hash)].head; entry; entry = entry->next) {
        if (entry->hash != hash) continue;
        const FastKind entryKind = FastKindOf(entry->key);
        if (keyKind != FastKind::Other && entryKind != FastKind::Other) {
            if (FastCompare(key, keyKind, entry->key, entryKind) == 0) return entry;
            continue;
        }
        // The comparison may run compiled code: the dictionary is held, and
        // busy while the code runs, so the entry and the bin stay as they
        // are. The flag is given back as it was, also when that code raises.
        search.Hold();
        struct Searching {
            uint8_t& busy;
            const uint8_t was;
            explicit Searching(uint8_t& flag) : busy(flag), was(flag) { busy = 1; }
            ~Searching() { busy = was; }
        } searching(mBusy);
        if (VariantEqual(key, entry->key)) return entry;
    }
    return nullptr;
}

bool Dictionary::Store(DictEntry* entry, DictSearch& search)
{
    if (!ThreadLock()) {
        DestroyEntry(entry);
        RaiseExceptionClass(IllegalLockingException());
        return false;
    }
    // The search may run compiled code of the keys, which may raise; the
    // tables are unchanged while it runs, and the guards give back the flag
    // and the entry. The caller holds the key and value itself, so letting
    // the entry's references go runs no destructor.
    struct Guard {
        Dictionary* self;
        DictEntry* entry;
        ~Guard()
        {
            if (!self) return;
            self->ThreadUnlock();
            RuntimeUnlockObject(entry->key);
            RuntimeUnlockObject(entry->value);
            delete entry;
        }
    } guard{this, entry};
    DictEntry* existing = FindByHash(entry->hash, entry->key, search);
    guard.self = nullptr;
    if (existing) {
        // The existing entry keeps its key object, index and place; the old
        // value and the new key are let go once the change is complete.
        VariantObject* oldValue = existing->value;
        existing->value = entry->value;
        entry->value = oldValue;
        ThreadUnlock();
        DestroyEntry(entry);
        return true;
    }
    entry->index = int32_t(mEntries.size());
    ReserveForAppend();
    mEntries.push_back(entry);
    mBins[BinOf(entry->hash)].Add(entry);
    ThreadUnlock();
    if (Count() > mBinCount * 3 / 4 && !mExplicitBinCount) ResizeBinArray(0);
    return true;
}

bool Dictionary::Remove(DictEntry* entry)
{
    if (!ThreadLock()) {
        RaiseExceptionClass(IllegalLockingException());
        return false;
    }
    if (!mBins[BinOf(entry->hash)].Remove(entry)) {
        ThreadUnlock();
        return false;
    }
    const int32_t i = entry->index;
    const int32_t last = int32_t(mEntries.size()) - 1;
    if (!OX_CHECK_TEXT(i >= 0 && i <= last, "index >= 0 and index <= lastIndex")) {
        ThreadUnlock();
        return false;
    }
    if (i < last) {
        DictEntry* moved = mEntries[uint32_t(last)];
        mEntries[uint32_t(i)] = moved;
        moved->index = i;
    }
    mEntries.pop_back();

    ShrinkIfRoomy();
    ThreadUnlock();
    return true;
}

void Dictionary::RemoveAll()
{
    if (!ThreadLock()) {
        RaiseExceptionClass(IllegalLockingException());
        return;
    }
    DictBin* bins = NewBins(kInitialBins);
    if (!bins) {
        ThreadUnlock();
        RaiseExceptionClass(OutOfMemoryExceptionClass());
        return;
    }
    // Every entry is in the vector; detach them all, start afresh, and only
    // then let their keys and values go.
    SimpleVector<DictEntry*> entries(std::move(mEntries));
    mEntries = SimpleVector<DictEntry*>();
    std::free(mBins);
    mBins = bins;
    SetBinCount(kInitialBins);
    mEntries.setGrowBy(GrowthStepFor(kInitialBins));
    mExplicitBinCount = 0;
    ThreadUnlock();
    DestroyEntries(entries.begin(), entries.size());
}

bool Dictionary::ResizeBinArray(int32_t n)
{
    uint32_t bins = uint32_t(n);
    if (n <= 0) {
        const uint64_t wanted = uint64_t(Count()) * 4 / 3;
        bins = kTableSizes[std::size(kTableSizes) - 1];
        for (uint32_t size : kTableSizes) {
            if (size >= wanted) {
                bins = size;
                break;
            }
        }
    }
    if (bins == mBinCount) return true;
    if (!ThreadLock()) {
        RaiseExceptionClass(IllegalLockingException());
        return false;
    }
    DictBin* fresh = NewBins(bins);
    if (!fresh) {
        ThreadUnlock();
        RaiseExceptionClass(OutOfMemoryExceptionClass());
        return false;
    }
    std::free(mBins);
    Rebin(fresh, bins);
    mEntries.setGrowBy(GrowthStepFor(bins));
    ThreadUnlock();
    return true;
}

void Dictionary::ReserveForAppend()
{
    // A full vector grows by its growth step, at least 16, and at least by
    // half its capacity, so that filling a dictionary stays linear.
    const uint32_t capacity = mEntries.capacity();
    if (mEntries.size() < capacity) return;
    uint64_t step = mEntries.growBy() ? mEntries.growBy() : capacity;
    if (step < 16) step = 16;
    if (step < capacity / 2) step = capacity / 2;
    mEntries.resize(uint32_t(std::min<uint64_t>(uint64_t(capacity) + step, UINT32_MAX)));
}

void Dictionary::ShrinkIfRoomy()
{
    // The vector gives back room once more than 2 growth steps (or, with no
    // step, more than twice the count) are free; and, so that removing and
    // adding around one size never copies the vector each time, only once
    // three quarters of it are free. It keeps room for twice the count.
    const uint32_t count = mEntries.size(), capacity = mEntries.capacity(), step = mEntries.growBy();
    const uint32_t free = capacity - count;
    if (free <= (step > 0 ? 2 * step : 2 * count) || count >= capacity / 4) return;
    const uint32_t unit = step > 0 ? step : 16;
    mEntries.resize(std::max<uint32_t>(unit * (2 * count / unit + 1), 16));
}

void Dictionary::Rebin(DictBin* bins, uint32_t n)
{
    // Entries keep their hash, so nothing is hashed again; pushing them in
    // index order puts the higher index first within a bin.
    mBins = bins;
    SetBinCount(n);
    for (uint32_t i = 0; i < mEntries.size(); ++i) {
        DictEntry* entry = mEntries[i];
        mBins[BinOf(entry->hash)].Add(entry);
    }
}
