/*
 * Finds where a numbered file stored inside the application's own file begins. FindFileResource
 * takes the table position from a resource, opens the data fork and hands a reader over it to
 * StoredFileOffset, which does the arithmetic and bounds checks with no platform calls of its own.
 * The fork stays open for later calls until ResetStoredFilesForTesting closes it.
 */
#include "core/startup/StoredFiles.h"

#include <ombrix/application.h>

#include <cstring>

#include "core/startup/Startup.h"
#include "platform/carbon/ResourceManager.h"

namespace carbon = platform::carbon;

namespace {

constexpr carbon::ResID kStoredFileTableID = 128;

uint32_t BigEndian32(const uint8_t* bytes)
{
    return (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | uint32_t(bytes[3]);
}

// The application file's data fork, opened on first use and kept open.
carbon::FSIORefNum sApplicationFork = 0;

// Switches to the application's resource file and back.
class ApplicationResourceScope {
public:
    ApplicationResourceScope() : mSaved(carbon::CurResFile()) { carbon::UseResFile(gApplResFile); }
    ~ApplicationResourceScope() { carbon::UseResFile(mSaved); }
    ApplicationResourceScope(const ApplicationResourceScope&) = delete;
    ApplicationResourceScope& operator=(const ApplicationResourceScope&) = delete;

private:
    carbon::ResFileRefNum mSaved;
};

std::optional<uint32_t> StoredFileTablePosition()
{
    if (gApplResFile == 0) return std::nullopt;
    std::vector<uint8_t> table;
    {
        // Get1Resource searches the current resource file alone, so the application's must be
        // current. The block restores the caller's file on the early return too.
        ApplicationResourceScope scope;
        if (!carbon::Get1Resource(carbon::FourCharCode("OXRf"), kStoredFileTableID, table)) return std::nullopt;
    }
    if (table.size() < 4) return std::nullopt;
    return BigEndian32(table.data());
}

} // namespace

std::optional<uint64_t> StoredFileOffset(const StoredFileReader& read, uint64_t fileSize, uint32_t tablePosition,
                                         int32_t index)
{
    if (index < 1) return std::nullopt;
    uint8_t word[4];
    // Widened to 64 bits so that the sums below cannot wrap for a position near the top of the
    // 32-bit range.
    const uint64_t table = tablePosition;
    if (table + 4 > fileSize || !read(table, word, 4)) return std::nullopt;
    const uint64_t count = BigEndian32(word);
    if (uint64_t(index) > count) return std::nullopt;
    // With T = 1000 and N = 3 the files start at 1016; file 2's offset word is at 1008, and an
    // offset of 50 gives 1066.
    const uint64_t filesStart = table + 4 + 4 * count;
    if (filesStart > fileSize) return std::nullopt;
    if (!read(table + 4 * uint64_t(index), word, 4)) return std::nullopt;
    const uint64_t start = filesStart + BigEndian32(word);
    if (start > fileSize) return std::nullopt;
    return start;
}

extern "C" OMBRIX_API bool FindFileResource(int32_t index, int16_t* fork, int64_t* offset, FSSpec* spec)
{
    if (index < 1) return false;
    std::optional<uint32_t> tablePosition = StoredFileTablePosition();
    if (!tablePosition) return false;

    static_assert(sizeof(FSSpec) == sizeof(carbon::FSSpec));
    // Filled before the fork is opened, so spec may be written even when the call returns false;
    // fork and offset are written only on success.
    if (spec) std::memcpy(spec, &applSpec, sizeof applSpec);
    if (sApplicationFork == 0) {
        carbon::FSIORefNum opened = 0;
        if (carbon::FSOpenDataForkReadOnly(applSpec, opened) != carbon::noErr) return false;
        sApplicationFork = opened;
    }
    uint64_t size = 0;
    if (carbon::FSGetForkSize(sApplicationFork, size) != carbon::noErr) return false;
    auto read = [](uint64_t position, uint8_t* bytes, size_t count) {
        return carbon::FSReadForkAt(sApplicationFork, position, bytes, count) == carbon::noErr;
    };
    std::optional<uint64_t> start = StoredFileOffset(read, size, *tablePosition, index);
    if (!start) return false;
    // This is the shared reference, not one of the caller's own: closing it would break later
    // calls.
    if (fork) *fork = sApplicationFork;
    if (offset) *offset = int64_t(*start);
    return true;
}

void ResetStoredFilesForTesting()
{
    if (sApplicationFork) carbon::FSCloseFork(sApplicationFork);
    sApplicationFork = 0;
}
