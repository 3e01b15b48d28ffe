// Stand-in for the Process Manager: serial numbers and information of the
// processes this platform knows. It knows one, the running process; other
// processes of the system have no serial numbers here.
//
// The process's signature is the information list's "CFBundleSignature"
// (four characters) or '????', its bundle identifier "CFBundleIdentifier"
// or empty (see platform/corefoundation/Bundle.h).
#pragma once

#include <cstdint>
#include <string>

#include "platform/carbon/Files.h"
#include "platform/carbon/ResourceFile.h"

namespace platform::carbon {

struct ProcessSerialNumber {
    uint32_t highLongOfPSN;
    uint32_t lowLongOfPSN;
};

// Low words with a meaning of their own (the high word 0).
constexpr uint32_t kNoProcess = 0;
constexpr uint32_t kSystemProcess = 1;
constexpr uint32_t kCurrentProcess = 2;

constexpr OSErr procNotFound = -600;

struct ProcessInfoRec {
    uint32_t processInfoLength;       // sizeof(ProcessInfoRec)
    uint8_t* processName;             // nil, or 32 bytes for a length-prefixed name
    ProcessSerialNumber processNumber;
    OSType processType;               // 'APPL'
    OSType processSignature;
    uint32_t processMode;
    void* processLocation;
    uint32_t processSize;
    uint32_t processFreeMem;
    ProcessSerialNumber processLauncher;
    uint32_t processLaunchDate;
    uint32_t processActiveTime;
    FSSpec* processAppSpec;           // nil, or receives the application's file
};

OSErr GetCurrentProcess(ProcessSerialNumber* psn);
// The process after *psn ({0, kNoProcess} starts the walk); procNotFound past the last.
OSErr GetNextProcess(ProcessSerialNumber* psn);
// Fills the record for a known process (kCurrentProcess included); procNotFound otherwise.
OSErr GetProcessInformation(const ProcessSerialNumber* psn, ProcessInfoRec* info);
// Whether two serial numbers name the same process.
OSErr SameProcess(const ProcessSerialNumber* a, const ProcessSerialNumber* b, bool* result);
// Whether the serial number names the running process.
bool IsCurrentProcess(const ProcessSerialNumber& psn);

OSType CurrentProcessSignature();
std::string CurrentProcessBundleIdentifier();

} // namespace platform::carbon
