// The FolderItem members that open and create files as streams: each asks
// the item's implementation for a store and wraps it in a stream object;
// failures stay in the item's LastErrorCode.
#include <ombrix/files.h>

#include "files/folderitems/FolderItemObject.h"
#include "files/streams/BinaryStreamObject.h"
#include "text/String.h"

extern "C" OMBRIX_API RuntimeObject* FolderItemOpenAsBinaryFile(RuntimeObject* item, bool readWrite)
{
    FolderItemImp* imp = ImpOf(item);
    if (!imp) return nullptr;
    return NewBinaryStream(imp->OpenFile(true, readWrite));
}

extern "C" OMBRIX_API RuntimeObject* FolderItemCreateBinaryFile(RuntimeObject* item, stringStorage* typeName)
{
    FolderItemImp* imp = ImpOf(item);
    if (!imp || imp->GetLocked()) return nullptr;
    return NewBinaryStream(imp->CreateFile(string(typeName)));
}
