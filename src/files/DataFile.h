// The byte store of a file on disk, and the factories through which the rest
// of the library gets one. Two back ends: FilePointerDataFile over a stdio
// stream (files opened and created by path), and MacFSSpecDataFile over a
// File Manager fork with its own buffer (files named by FSSpec, safe saves
// and self-deleting temporary files).
//
// Every factory answers a new store owned by the caller, or nil with the
// store's error code copied to *error (when given).
#pragma once

#include "files/RandomAccessMechanism.h"
#include "platform/carbon/Files.h"

class DataFileCleaner;
class string;

// File Manager permissions, as the factories take them.
enum : int { kPermissionRead = 1, kPermissionWrite = 2, kPermissionReadWrite = 3 };

class DataFile : public RandomAccessMechanism {
public:
    ~DataFile() override = default;

    // What a store that holds no file answers.
    bool ReadData(void* buffer, uint32_t count, uint32_t* read) override { return false; }
    bool WriteData(const void* buffer, uint32_t count) override { return false; }
    bool Close() override { return false; }
    bool SeekFromStart(uint64_t position) override { return false; }
    bool SetLength(uint64_t length) override { return false; }
    uint64_t GetLength() override { return ~uint64_t(0); }
    uint64_t GetPosition() override { return ~uint64_t(0); }
    // The position is at or past the length; an unknown length (all ones)
    // is never reached.
    bool IsEOF() override;

    // Adopts a platform handle of the given kHandleType...; the store owns it
    // from then on.
    virtual bool OpenFromHandleHelper(unsigned long handle, unsigned long type) = 0;
    // Creates and opens a temporary file; with no name it goes away when it
    // is closed.
    virtual bool CreateTempFile(const string& name) = 0;
    // Close the file and open it again, around file-system operations.
    virtual void TemporaryClose() {}
    virtual void TemporaryReopen() {}

    // Opens an existing file by path with kPermissionRead or
    // kPermissionReadWrite; a writer holds the file's exclusive lock.
    static DataFile* OpenFromPath(const string& path, int permission, long* error);
    // Creates a file by path, or empties an existing one, for reading and writing.
    static DataFile* CreateFromPath(const string& path, long* error);
    static DataFile* OpenFromFSSpec(const platform::carbon::FSSpec* spec, int permission, long* error);
    // A safe save: the file's new content goes to a working copy that takes
    // the file's place when the store closes successfully.
    static DataFile* CreateFromFSSpec(const platform::carbon::FSSpec* spec, short script, unsigned long creator,
                                      unsigned long type, long* error);
    // Handle types 2 and 3 give a stdio store, 4 and 5 a fork store; any
    // other type answers nil and leaves *error alone.
    static DataFile* OpenFromHandle(unsigned long handle, unsigned long type, long* error);
    // An anonymous temporary file, removed when it is closed.
    static DataFile* CreateTemporaryFile(long* error);

    DataFileCleaner* Cleaner() const { return mCleaner; }

protected:
    friend class DataFileCleaner;

    // Destroys the cleaner when there is one; its destructor closes the store
    // again, now without a cleaner. True when there was one.
    bool RetireCleaner();

    uint8_t mAbandon = 0;          // a write of a safe save failed: closing discards the new content
    uint8_t mSafeSave = 0;         // made by a safe-save create
    uint8_t mExchangeOnClose = 0;  // closing puts the working copy in the target's place
    uint8_t mDeleteOnClose = 0;    // closing deletes the file
    DataFileCleaner* mCleaner = nullptr;  // closes the store at quit; nil when none
};
