/*
 * Answers process queries for a single process, the running one, whose serial number is a high
 * word of 0 and the process id as the low word. The calls that take a serial number recognise it
 * through IsCurrentProcess, which also accepts the kCurrentProcess alias. Signature and bundle
 * identifier are looked up in the main bundle's information list on each call.
 */
#include "platform/carbon/Processes.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/corefoundation/Bundle.h"

namespace platform::carbon {
namespace {

ProcessSerialNumber OwnNumber() { return {0, uint32_t(getpid())}; }

} // namespace

bool IsCurrentProcess(const ProcessSerialNumber& psn)
{
    const ProcessSerialNumber own = OwnNumber();
    if (psn.highLongOfPSN == 0 && psn.lowLongOfPSN == kCurrentProcess) return true;
    return psn.highLongOfPSN == own.highLongOfPSN && psn.lowLongOfPSN == own.lowLongOfPSN;
}

OSErr GetCurrentProcess(ProcessSerialNumber* psn)
{
    if (!psn) return paramErr;
    *psn = OwnNumber();
    return noErr;
}

OSErr GetNextProcess(ProcessSerialNumber* psn)
{
    if (!psn) return paramErr;
    // The walk has one step: {0, kNoProcess} gives this process, and any other number resets to
    // {0, kNoProcess} with procNotFound, ready for a new walk.
    if (psn->highLongOfPSN == 0 && psn->lowLongOfPSN == kNoProcess) {
        *psn = OwnNumber();
        return noErr;
    }
    *psn = {0, kNoProcess};
    return procNotFound;
}

OSErr GetProcessInformation(const ProcessSerialNumber* psn, ProcessInfoRec* info)
{
    if (!psn || !info || info->processInfoLength == 0) return paramErr;
    if (!IsCurrentProcess(*psn)) return procNotFound;
    // The caller's length and two buffer pointers are inputs held in the record itself, so they
    // are saved before the wipe and put back after it.
    uint8_t* name = info->processName;
    FSSpec* spec = info->processAppSpec;
    const uint32_t length = info->processInfoLength;
    *info = ProcessInfoRec{};
    info->processInfoLength = length;
    info->processName = name;
    info->processAppSpec = spec;
    info->processNumber = OwnNumber();
    info->processType = FourCharCode("APPL");
    info->processSignature = CurrentProcessSignature();
    const std::string executable = corefoundation::MainBundleExecutablePath();
    if (name) {
        // Without a slash, rfind gives npos and npos + 1 wraps to 0, so the whole string is the
        // name.
        const std::string file = executable.substr(executable.rfind('/') + 1);
        // One length byte plus at most 31 characters fills the 32-byte buffer; no terminating zero
        // is written.
        const size_t n = std::min<size_t>(file.size(), 31);
        name[0] = uint8_t(n);
        std::memcpy(name + 1, file.data(), n);
    }
    // A file that cannot be described yields a zeroed spec, and the call still succeeds.
    if (spec && FSSpecFromPath(executable, *spec) != noErr) *spec = FSSpec{};
    return noErr;
}

OSErr SameProcess(const ProcessSerialNumber* a, const ProcessSerialNumber* b, bool* result)
{
    if (!a || !b || !result) return paramErr;
    *result = (IsCurrentProcess(*a) && IsCurrentProcess(*b)) ||
              (a->highLongOfPSN == b->highLongOfPSN && a->lowLongOfPSN == b->lowLongOfPSN);
    return noErr;
}

OSType CurrentProcessSignature()
{
    const std::optional<std::string> text = corefoundation::CFBundleGetValueForInfoDictionaryKey("CFBundleSignature");
    if (!text || text->size() != 4) return FourCharCode("????");
    OSType code = 0;
    // The first character ends in the highest byte: "ABCD" becomes 0x41424344. The uint8_t cast
    // keeps characters from 0x80 up from sign-extending over the earlier ones.
    for (char c : *text) code = (code << 8) | uint8_t(c);
    return code;
}

std::string CurrentProcessBundleIdentifier()
{
    return corefoundation::CFBundleGetValueForInfoDictionaryKey("CFBundleIdentifier").value_or(std::string());
}

} // namespace platform::carbon
