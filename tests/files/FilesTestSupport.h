// Helpers for the tests of byte stores and streams: a scratch folder that is
// removed afterwards, a recorder of internal-check reports, and bytes as text.
#pragma once

#include <ftw.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/util/Assert.h"
#include "support/ScratchFolder.h"
#include "files/RandomAccessMechanism.h"
#include "text/String.h"

namespace filestest {

using Bytes = std::vector<uint8_t>;

// "01 A0 ff" as bytes.
inline Bytes Hex(const std::string& text)
{
    Bytes bytes;
    std::istringstream in(text);
    std::string item;
    while (in >> item) bytes.push_back(uint8_t(std::stoul(item, nullptr, 16)));
    return bytes;
}

inline Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

inline std::string TextOf(const string& s) { return std::string(s.CString(), size_t(s.Length())); }

// A folder under /tmp for one test, deleted with everything in it.
class ScratchFolder : public test_support::ScratchFolder {
public:
    ScratchFolder() : test_support::ScratchFolder("ombrix-files") {}
    // The names in the folder, sorted.
    std::vector<std::string> Names() const;
};

inline bool Exists(const std::string& path)
{
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

inline long SizeOnDisk(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? long(info.st_size) : -1;
}

inline void WriteFile(const std::string& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// Everything a store holds, read from the start.
inline Bytes Contents(RandomAccessMechanism& store)
{
    store.SeekFromStart(0);
    Bytes bytes;
    uint8_t buffer[512];
    uint32_t got = 0;
    while (store.ReadData(buffer, sizeof buffer, &got) && got > 0) bytes.insert(bytes.end(), buffer, buffer + got);
    return bytes;
}

// Records internal-check reports instead of showing them, while it lives.
class RecordingAssert final : public AssertDelegate {
public:
    RecordingAssert() : mPrevious(GetCurrentAssertDelegate()) { InstallAssertDelegate(this); }
    ~RecordingAssert() { InstallAssertDelegate(mPrevious); }
    bool AssertFired(const char*, long, const char* condition, const char*) override
    {
        conditions.push_back(condition ? condition : "");
        return true;
    }
    std::vector<std::string> conditions;

private:
    AssertDelegate* mPrevious;
};

} // namespace filestest
