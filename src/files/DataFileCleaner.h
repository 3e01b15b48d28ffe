// The shut-down task that closes a data file at quit when its owner has not
// closed it: a temporary file deletes itself then. Closing the file earlier
// retires the task.
#pragma once

#include "app/ShutdownTask.h"

class DataFile;

class DataFileCleaner final : public runShutdownTask {
public:
    // Goes to the head of the shut-down list.
    explicit DataFileCleaner(DataFile* file);
    // Detaches itself from the file, closes it, and leaves the list.
    ~DataFileCleaner() override;

    DataFile* File() const { return mFile; }

private:
    DataFile* mFile;
};
