/*
 * Keeps trying to delete a scratch file: the constructor enters the task in the shared live list,
 * each PerformTask run makes one try, and the destructor frees the item and leaves the list.
 */
#include "files/folderitems/TempFileDeleter.h"

#include "files/folderitems/FolderItemImp.h"

SimpleVector<TempFileDeleter*>& TempFileDeleter::Live()
{
    static SimpleVector<TempFileDeleter*> live;
    return live;
}

TempFileDeleter::TempFileDeleter(FolderItemImp* item) : BackgroundTask(kPeriod), mItem(item) { Live().push_back(this); }

TempFileDeleter::~TempFileDeleter()
{
    delete mItem;
    SimpleVector<TempFileDeleter*>& live = Live();
    for (uint32_t i = 0; i < live.size(); ++i) {
        if (live[i] == this) {
            live.erase(i);
            break;
        }
    }
}

// May destroy the task, so nothing may use it afterwards.
void TempFileDeleter::PerformTask()
{
    if (!mItem) return;
    ++mTries;
    mItem->DeleteFile();
    // Done when deleted, or gone by other means; given up after the last try.
    if (mItem->LastError() == 0 || !mItem->Exists() || mTries >= kMaximumTries) delete this;
}
