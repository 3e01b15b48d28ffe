// The shut-down task that deletes the temporary files and folders the
// library wrote for itself: it keeps copies of the items and deletes them,
// folders with everything in them, when the shut-down destroys it.
//
// Written over the folder-item implementation's interface (Clone,
// IsDirectory, GetChildCount, GetChildByIndex, DeleteFile; the items are
// owned and destroyed through their virtual destructor), so that it serves
// the library's folder items and any item type with those operations.
#pragma once

#include <cstdint>

#include "app/ShutdownTask.h"
#include "core/util/SimpleVector.h"

// Deletes a file, or a folder with everything in it, depth first. Aliases
// are not followed: an alias is deleted as itself. Errors are ignored: an
// item that cannot be deleted stays, and so then does its folder.
template <typename Item>
void DeleteFolderItem(Item* item)
{
    if (item->IsDirectory()) {
        // Each deleted child leaves the folder, so the next is at index 0;
        // one that could not be deleted stays there for the later rounds.
        const int32_t count = item->GetChildCount();
        for (int32_t i = 0; i < count; ++i) {
            Item* child = item->GetChildByIndex(0, 0);
            if (!child) continue;
            DeleteFolderItem(child);
            delete child;
        }
    }
    item->DeleteFile();
}

template <typename Item>
class TempFileShutDownTaskOf final : public runShutdownTask {
public:
    TempFileShutDownTaskOf() : runShutdownTask("") {}
    ~TempFileShutDownTaskOf() override
    {
        for (uint32_t i = 0; i < mItems.size(); ++i) {
            DeleteFolderItem(mItems[i]);
            delete mItems[i];
        }
        mItems.deleteAll();
    }

    // Keeps a copy of the item; the caller keeps its own.
    void Add(Item* item)
    {
        if (Item* copy = item ? item->Clone() : nullptr) mItems.push_back(copy);
    }
    uint32_t Count() const { return mItems.size(); }

private:
    SimpleVector<Item*> mItems;  // owned, in the order added
};

class FolderItemImp;
// The task of the library's folder items; the movie loader keeps the one
// instance and adds every temporary file it writes.
using TempFileShutDownTask = TempFileShutDownTaskOf<FolderItemImp>;
