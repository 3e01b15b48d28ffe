// A background task that deletes one scratch file the write probe could not
// delete at once: every 10 ticks it tries again, and after 100 failed tries
// it gives up and leaves the file. It owns the item and destroys itself when
// done; a task destroyed otherwise (at the end of the run) leaves the file.
#pragma once

#include <cstdint>

#include "app/BackgroundTask.h"

class FolderItemImp;

class TempFileDeleter final : public BackgroundTask {
public:
    static constexpr int32_t kPeriod = 10;
    static constexpr int32_t kMaximumTries = 100;

    // Takes the item; the task lives until it is done.
    explicit TempFileDeleter(FolderItemImp* item);
    ~TempFileDeleter() override;

    void PerformTask() override;
    int32_t Tries() const { return mTries; }

    // The deleters still trying, oldest first (for tests).
    static SimpleVector<TempFileDeleter*>& Live();

private:
    FolderItemImp* mItem;
    int32_t mTries = 0;
};
