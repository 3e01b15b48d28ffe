/*
 * Closes the file on destruction, unlinking itself first so Close cannot delete it again.
 */
#include "files/DataFileCleaner.h"

#include "files/DataFile.h"

DataFileCleaner::DataFileCleaner(DataFile* file) : runShutdownTask("DataFileCleaner"), mFile(file) {}

DataFileCleaner::~DataFileCleaner()
{
    if (!mFile) return;
    mFile->mCleaner = nullptr;
    mFile->Close();
}
