/*
 * Builds the two back ends behind one set of factories and ties a store to its shut-down task.
 * Each factory makes a store, runs one opening call on it and passes both to Finish, which either
 * hands the store over or reports its error. RetireCleaner is the step through which an early
 * close goes by way of the cleaner's destructor.
 */
#include "files/DataFile.h"

#include <memory>

#include "files/DataFileCleaner.h"
#include "files/FilePointerDataFile.h"
#include "files/MacFSSpecDataFile.h"
#include "text/String.h"

namespace {

// The store when the operation succeeded; otherwise nil, with its error.
template <typename Store>
DataFile* Finish(std::unique_ptr<Store> store, bool opened, long* error)
{
    if (opened) return store.release();
    // The error is read while the store still exists; the failed store is destroyed on return.
    if (error) *error = store->LastError();
    return nullptr;
}

} // namespace

bool DataFile::IsEOF() { return GetPosition() >= GetLength(); }

bool DataFile::RetireCleaner()
{
    DataFileCleaner* cleaner = mCleaner;
    if (!cleaner) return false;
    // Cleared before the delete because the cleaner's destructor calls Close, which comes back
    // here: the second call finds nil, answers false, and Close goes on to the real closing.
    mCleaner = nullptr;
    delete cleaner;
    return true;
}

DataFile* DataFile::OpenFromPath(const string& path, int permission, long* error)
{
    auto store = std::make_unique<FilePointerDataFile>();
    // Opened in a statement of its own, since the move in the next call empties the pointer and
    // argument order is not fixed.
    const bool opened = store->Open(path, permission);
    return Finish(std::move(store), opened, error);
}

DataFile* DataFile::CreateFromPath(const string& path, long* error)
{
    auto store = std::make_unique<FilePointerDataFile>();
    const bool opened = store->Create(path);
    return Finish(std::move(store), opened, error);
}

DataFile* DataFile::OpenFromFSSpec(const platform::carbon::FSSpec* spec, int permission, long* error)
{
    auto store = std::make_unique<MacFSSpecDataFile>();
    const bool opened = store->Open(spec, permission);
    return Finish(std::move(store), opened, error);
}

DataFile* DataFile::CreateFromFSSpec(const platform::carbon::FSSpec* spec, short script, unsigned long creator,
                                     unsigned long type, long* error)
{
    auto store = std::make_unique<MacFSSpecDataFile>();
    const bool opened = store->Create(spec, script, creator, type);
    return Finish(std::move(store), opened, error);
}

DataFile* DataFile::OpenFromHandle(unsigned long handle, unsigned long type, long* error)
{
    if (type == kHandleTypeFilePointer || type == kHandleTypeFileNumber) {
        auto store = std::make_unique<FilePointerDataFile>();
        const bool opened = store->OpenFromHandleHelper(handle, type);
        return Finish(std::move(store), opened, error);
    }
    if (type == kHandleTypeMacFileRefNum || type == kHandleTypeMacFileSpecPointer) {
        auto store = std::make_unique<MacFSSpecDataFile>();
        const bool opened = store->OpenFromHandleHelper(handle, type);
        return Finish(std::move(store), opened, error);
    }
    return nullptr;
}

DataFile* DataFile::CreateTemporaryFile(long* error)
{
    auto store = std::make_unique<FilePointerDataFile>();
    const bool opened = store->CreateTempFile(string());
    return Finish(std::move(store), opened, error);
}
