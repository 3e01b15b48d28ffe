// Virtual volumes beside plain references doing the same job. Files: n files
// of 1 KB created, written and read back in one folder of a new volume,
// against the same files in a plain folder (open, write, close, no fsync) and
// as SQLite BLOBs (one table, one INSERT per file, WAL with synchronous=OFF;
// the volume does not fsync either). VFile: the same bytes written and read
// through a file inside a volume and through a plain stdio file.
//
// Ours takes each step an item inside a volume takes: it looks the name up in
// its folder, creates the file, opens its byte store, writes and closes it
// (each close hands the host file's buffer to the system, as the format's
// open-and-close per operation fixes).
#include <benchmark/benchmark.h>

#include <dirent.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/ScratchFolder.h"
#include "files/DataFile.h"
#include "files/virtualvolumes/VFile.h"
#include "files/virtualvolumes/VHFSVolume.h"
#include "text/String.h"

namespace {

// Times storage inside a volume against plain files and SQLite on equal bytes. The small-file runs
// delete the old files untimed, then write all the files and read them all back, with creating and
// closing the volume or database inside the timing. The chunk runs split writing from reading: a
// write pass makes a new file, while a read run prepares its file once and reopens it on each
// pass. A short read marks the run as failed through SkipWithError.
std::string Scratch(const std::string& name)
{
    static ScratchFolder folder("ombrix-bench-vv-");
    return folder / name;
}

const std::vector<char>& Kilobyte()
{
    // Filled once, so the timed loops pass a pointer to ready bytes: index 0 is 'a', 26 is 'a'
    // again, 1023 is 'j'.
    static const std::vector<char> bytes = [] {
        std::vector<char> b(1024);
        for (size_t i = 0; i < b.size(); ++i) b[i] = char('a' + i % 26);
        return b;
    }();
    return bytes;
}

std::vector<string> Names(int n)
{
    std::vector<string> names;
    // Built before the timing, so that making name texts is not measured.
    for (int i = 0; i < n; ++i) names.emplace_back(("file" + std::to_string(i)).c_str());
    return names;
}

// ---- n files of 1 KB in one folder

void VolumeFiles(benchmark::State& state)
{
    const int n = int(state.range(0));
    const std::vector<string> names = Names(n);
    const std::string path = Scratch("files.vol");
    std::vector<char> back(1024);
    for (auto _ : state) {
        // The old volume goes outside the timing, as the reference's old files
        // do (emptying a file just written would make ext4 write it out).
        state.PauseTiming();
        unlink(path.c_str());
        state.ResumeTiming();
        // Inside the timing, so making an empty volume counts, as opening the database does in the
        // SQLite run.
        std::unique_ptr<VHFSVolume> tree(VHFSVolume::Create(DataFile::CreateFromPath(string(path.c_str()), nullptr), true));
        const VFileRef root = tree->GetRoot();
        for (const string& name : names) {
            // A type of 0 means no child has this name, which a new volume must report for each
            // one. SkipWithError does not leave the pass: the rest of it still runs and the loop
            // ends afterwards.
            if (tree->FindChild(root, name).type != 0) state.SkipWithError("exists");
            std::unique_ptr<VFile> file(tree->OpenFile(tree->CreateFile(root, name, 0x3F3F3F3F)));
            file->WriteData(Kilobyte().data(), 1024);
            file->Close();
        }
        // Reading starts only once all files exist, so each lookup searches the full folder.
        for (const string& name : names) {
            std::unique_ptr<VFile> file(tree->OpenFile(tree->FindChild(root, name)));
            uint32_t got = 0;
            file->ReadData(back.data(), 1024, &got);
            if (got != 1024) state.SkipWithError("short read");
            file->Close();
        }
        tree.reset();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_VolumeFiles_Ours(benchmark::State& state) { VolumeFiles(state); }
BENCHMARK(BM_VolumeFiles_Ours)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_VolumeFiles_Ref(benchmark::State& state)
{
    const int n = int(state.range(0));
    const std::string folder = Scratch("plain" + std::to_string(n));
    // The library may call this function several times to settle the iteration count; a folder
    // left by an earlier call makes mkdir fail and is used as it is.
    mkdir(folder.c_str(), 0700);
    std::vector<std::string> paths;
    for (int i = 0; i < n; ++i) paths.push_back(folder + "/file" + std::to_string(i));
    std::vector<char> back(1024);
    for (auto _ : state) {
        state.PauseTiming();
        for (const std::string& path : paths) unlink(path.c_str());
        state.ResumeTiming();
        for (const std::string& path : paths) {
            // O_EXCL refuses a file that exists, so the deletion above has to come first. A failed
            // open gives -1, which makes write fail and reports the error.
            const int fd = open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0644);
            if (write(fd, Kilobyte().data(), 1024) != 1024) state.SkipWithError("write");
            close(fd);
        }
        for (const std::string& path : paths) {
            const int fd = open(path.c_str(), O_RDONLY);
            if (read(fd, back.data(), 1024) != 1024) state.SkipWithError("read");
            close(fd);
        }
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_VolumeFiles_Ref)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same work as BM_VolumeFiles_Ours under a second name, so that the SQLite figure has an _Ours
// partner.
void BM_VolumeFilesVsSQLite_Ours(benchmark::State& state) { VolumeFiles(state); }
BENCHMARK(BM_VolumeFilesVsSQLite_Ours)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_VolumeFilesVsSQLite_Ref(benchmark::State& state)
{
    const int n = int(state.range(0));
    const std::vector<string> names = Names(n);
    const std::string path = Scratch("files.sqlite");
    for (auto _ : state) {
        state.PauseTiming();
        // The write-ahead log and shared-memory file belong to the database, so all three go
        // together; a leftover log must not meet a new database.
        for (const char* suffix : {"", "-wal", "-shm"}) unlink((path + suffix).c_str());
        state.ResumeTiming();
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        // PRIMARY KEY gives SQLite an index on name for the lookups. No transaction is opened, so
        // each INSERT commits by itself.
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=OFF;"
                         "CREATE TABLE files(name TEXT PRIMARY KEY, data BLOB);",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO files VALUES(?, ?)", -1, &insert, nullptr);
        for (const string& name : names) {
            // SQLITE_STATIC tells SQLite not to copy, so the name and bytes must stay put until
            // the step is done; names and the static Kilobyte buffer both outlive it.
            sqlite3_bind_text(insert, 1, name.CString(), int(name.Length()), SQLITE_STATIC);
            sqlite3_bind_blob(insert, 2, Kilobyte().data(), 1024, SQLITE_STATIC);
            if (sqlite3_step(insert) != SQLITE_DONE) state.SkipWithError("insert");
            // A stepped statement has to be reset before new values can be bound to it.
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, "SELECT data FROM files WHERE name = ?", -1, &select, nullptr);
        for (const string& name : names) {
            sqlite3_bind_text(select, 1, name.CString(), int(name.Length()), SQLITE_STATIC);
            if (sqlite3_step(select) != SQLITE_ROW || sqlite3_column_bytes(select, 0) != 1024)
                state.SkipWithError("select");
            benchmark::DoNotOptimize(sqlite3_column_blob(select, 0));
            sqlite3_reset(select);
        }
        // Statements are finalized before the close, since sqlite3_close refuses with SQLITE_BUSY
        // while one is open.
        sqlite3_finalize(select);
        sqlite3_close(db);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_VolumeFilesVsSQLite_Ref)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

// ---- One file's bytes in 4 KB writes and reads

constexpr uint32_t kChunk = 4096;

void BM_VFileWrite_Ours(benchmark::State& state)
{
    // A multiple of kChunk, as registered: 409600 or 40960000 bytes. The loop writes whole chunks,
    // so another size would write more than it reports.
    const int64_t total = state.range(0);
    const std::vector<char> chunk(kChunk, 'w');
    const std::string path = Scratch("write.vol");
    for (auto _ : state) {
        state.PauseTiming();
        unlink(path.c_str());
        state.ResumeTiming();
        std::unique_ptr<VHFSVolume> tree(VHFSVolume::Create(DataFile::CreateFromPath(string(path.c_str()), nullptr), true));
        std::unique_ptr<VFile> file(tree->OpenFile(tree->CreateFile(tree->GetRoot(), string("data"), 0x3F3F3F3F)));
        for (int64_t done = 0; done < total; done += kChunk) file->WriteData(chunk.data(), kChunk);
        // Closed while the volume still exists, as the next line ends it.
        file->Close();
        tree.reset();
    }
    state.SetBytesProcessed(state.iterations() * total);
    state.SetItemsProcessed(state.iterations() * total);
}
BENCHMARK(BM_VFileWrite_Ours)->Arg(100 * kChunk)->Arg(10000 * kChunk)->Unit(benchmark::kMillisecond);

void BM_VFileWrite_Ref(benchmark::State& state)
{
    const int64_t total = state.range(0);
    const std::vector<char> chunk(kChunk, 'w');
    const std::string path = Scratch("write.plain");
    for (auto _ : state) {
        state.PauseTiming();
        unlink(path.c_str());
        state.ResumeTiming();
        FILE* file = std::fopen(path.c_str(), "w+b");
        for (int64_t done = 0; done < total; done += kChunk) std::fwrite(chunk.data(), 1, kChunk, file);
        // fwrite gathers bytes in stdio's buffer; fclose hands over the rest, so it belongs in the
        // timing.
        std::fclose(file);
    }
    state.SetBytesProcessed(state.iterations() * total);
    state.SetItemsProcessed(state.iterations() * total);
}
BENCHMARK(BM_VFileWrite_Ref)->Arg(100 * kChunk)->Arg(10000 * kChunk)->Unit(benchmark::kMillisecond);

void BM_VFileRead_Ours(benchmark::State& state)
{
    const int64_t total = state.range(0);
    std::vector<char> chunk(kChunk, 'r');
    const std::string path = Scratch("read" + std::to_string(total) + ".vol");
    {
        // Untimed setup. The block's end destroys the file and then the volume, so both are
        // finished before the volume is opened again for reading.
        std::unique_ptr<VHFSVolume> tree(VHFSVolume::Create(DataFile::CreateFromPath(string(path.c_str()), nullptr), true));
        std::unique_ptr<VFile> file(tree->OpenFile(tree->CreateFile(tree->GetRoot(), string("data"), 0x3F3F3F3F)));
        for (int64_t done = 0; done < total; done += kChunk) file->WriteData(chunk.data(), kChunk);
    }
    std::unique_ptr<VHFSVolume> tree(
        new VHFSVolume(DataFile::OpenFromPath(string(path.c_str()), kPermissionRead, nullptr), true));
    // Looked up once; a pass times just opening, reading and closing.
    const VFileRef ref = tree->FindChild(tree->GetRoot(), string("data"));
    for (auto _ : state) {
        std::unique_ptr<VFile> file(tree->OpenFile(ref));
        int64_t read = 0;
        // Set by each ReadData. Reading stops at a failure or at 0 bytes, and adding got rather
        // than kChunk lets the total check catch a short read.
        uint32_t got = 0;
        while (file->ReadData(chunk.data(), kChunk, &got) && got > 0) read += got;
        if (read != total) state.SkipWithError("short read");
        file->Close();
    }
    state.SetBytesProcessed(state.iterations() * total);
    state.SetItemsProcessed(state.iterations() * total);
}
BENCHMARK(BM_VFileRead_Ours)->Arg(100 * kChunk)->Arg(10000 * kChunk)->Unit(benchmark::kMillisecond);

void BM_VFileRead_Ref(benchmark::State& state)
{
    const int64_t total = state.range(0);
    std::vector<char> chunk(kChunk, 'r');
    const std::string path = Scratch("read" + std::to_string(total) + ".plain");
    {
        FILE* file = std::fopen(path.c_str(), "wb");
        for (int64_t done = 0; done < total; done += kChunk) std::fwrite(chunk.data(), 1, kChunk, file);
        std::fclose(file);
    }
    for (auto _ : state) {
        FILE* file = std::fopen(path.c_str(), "rb");
        int64_t read = 0;
        // fread returns 0 at the end: 409600 bytes take 100 full reads and one empty one.
        size_t got = 0;
        while ((got = std::fread(chunk.data(), 1, kChunk, file)) > 0) read += int64_t(got);
        if (read != total) state.SkipWithError("short read");
        std::fclose(file);
    }
    state.SetBytesProcessed(state.iterations() * total);
    state.SetItemsProcessed(state.iterations() * total);
}
BENCHMARK(BM_VFileRead_Ref)->Arg(100 * kChunk)->Arg(10000 * kChunk)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
