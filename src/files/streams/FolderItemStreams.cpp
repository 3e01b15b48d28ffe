// The FolderItem members that open and create files as streams: each asks
// the item's implementation for a store and wraps it in a stream object;
// failures stay in the item's LastErrorCode.
#include <ombrix/files.h>

#include "files/folderitems/FolderItemObject.h"
#include "files/streams/BinaryStreamObject.h"
#include "files/streams/TextStreamObjects.h"
#include "text/String.h"

extern "C" OMBRIX_API RuntimeObject* FolderItemOpenBinaryFile(RuntimeObject* item, bool readWrite)
{
    FolderItemImp* imp = ImpOf(item);
    if (!imp) return nullptr;
    // A failed open needs no test here: NewBinaryStream turns a nil store into nil.
    return NewBinaryStream(imp->OpenFile(true, readWrite));
}

extern "C" OMBRIX_API RuntimeObject* FolderItemCreateBinaryFile(RuntimeObject* item, stringStorage* typeName)
{
    FolderItemImp* imp = ImpOf(item);
    // The lock is tested before CreateFile, so a locked item is left untouched.
    if (!imp || imp->GetLocked()) return nullptr;
    return NewBinaryStream(imp->CreateFile(string(typeName)));
}

extern "C" OMBRIX_API RuntimeObject* FolderItemOpenAsTextFile(RuntimeObject* item)
{
    FolderItemImp* imp = ImpOf(item);
    if (!imp) return nullptr;
    // Opened without write access, as the result is an input stream.
    return NewTextInputStream(imp->OpenFile(true, false));
}

extern "C" OMBRIX_API RuntimeObject* FolderItemCreateTextFile(RuntimeObject* item)
{
    FolderItemImp* imp = ImpOf(item);
    if (!imp || imp->GetLocked()) return nullptr;
    return NewTextOutputStream(imp->CreateFile(string("text")));
}

extern "C" OMBRIX_API RuntimeObject* FolderItemAppendToTextFile(RuntimeObject* item)
{
    FolderItemImp* imp = ImpOf(item);
    if (!imp || imp->GetLocked()) return nullptr;
    // Noted before the open is tried, to tell a missing file from one that cannot be opened.
    const bool existed = imp->Exists();
    RandomAccessMechanism* store = imp->OpenFile(true, true);
    if (store) {
        // Writing has to start behind the existing text, or it would overwrite it.
        store->SeekFromStart(store->GetLength());
        return NewTextOutputStream(store);
    }
    // Only an item that did not exist is created; an existing file that failed to open is not
    // replaced.
    return existed ? nullptr : FolderItemCreateTextFile(item);
}
