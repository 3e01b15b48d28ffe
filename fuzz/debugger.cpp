// The debugger's line protocol against a fake memory model: the input is
// framed into lines (in pieces of a size the first byte picks), which must
// match a plain split at CR up to the first line over the cap; each line's
// arguments go through the number and string codecs, whose round trips must
// hold; and each line is dispatched as a command. The fake memory is one
// 64 KiB region at a fixed address (0x10000000), so that inputs can name
// variables and pointers in it; nothing else reads or writes, and no object
// counts as live. Replies must be one line each and echo the query.
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "core/startup/StartupServices.h"
#include "debugger/CommandDispatcher.h"
#include "debugger/DebugMemory.h"
#include "debugger/DebugSession.h"
#include "debugger/DebuggerConnection.h"
#include "debugger/DebuggerHex.h"
#include "debugger/LineFramer.h"

namespace {

using fuzz_support::Check;

constexpr uintptr_t kRegion = 0x10000000;
constexpr size_t kRegionSize = 65536;
constexpr size_t kMaxLine = 4096;

class FakeMemory final : public DebugMemory {
public:
    FakeMemory()
    {
        void* at = mmap(reinterpret_cast<void*>(kRegion), kRegionSize, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
        Check(at == reinterpret_cast<void*>(kRegion));
        mBytes = static_cast<unsigned char*>(at);
    }
    void Clear() { std::memset(mBytes, 0, kRegionSize); }
    bool Inside(uintptr_t address, size_t n) const
    {
        return address >= kRegion && n <= kRegionSize && address - kRegion <= kRegionSize - n;
    }
    bool Read(uintptr_t address, void* out, size_t n) override
    {
        if (!Inside(address, n)) return false;
        std::memcpy(out, mBytes + (address - kRegion), n);
        return true;
    }
    bool Write(uintptr_t address, const void* bytes, size_t n) override
    {
        if (!Inside(address, n)) return false;
        std::memcpy(mBytes + (address - kRegion), bytes, n);
        return true;
    }
    bool IsLiveObject(uintptr_t) override { return false; }
    bool ReplaceStringVariable(uintptr_t address, const string&) override { return Inside(address, 8); }

private:
    unsigned char* mBytes = nullptr;
};

class CheckedReplies final : public DebugReplies {
public:
    void Send(std::string_view name, std::string_view args) override
    {
        Check(!name.empty());
        Check(name.find('\r') == std::string_view::npos && args.find('\r') == std::string_view::npos);
        if (name.substr(0, 3) == "VAL" || name == "PMD") Check(args.substr(0, mEcho.size()) == mEcho);
        if (name == "SC") Check(args == mEcho);
    }
    std::string_view mEcho;
};

void CheckCodecs(std::string_view field)
{
    uint64_t value = 0;
    for (size_t bytes : {1, 2, 4, 8}) {
        if (!DehexNumber(field, bytes, value)) continue;
        uint64_t back = 0;
        Check(DehexNumber(EnhexNumber(value, bytes), bytes, back) && back == value);
        Check(bytes == 8 || value >> (8 * bytes) == 0);
    }
    string text;
    if (TransferDecodeString(field, text)) {
        string again;
        Check(TransferDecodeString(TransferEncodeString(text), again));
        Check(again.Length() == text.Length() && again.Encoding() == text.Encoding());
        Check(text.Length() == 0 || std::memcmp(again.CString(), text.CString(), size_t(text.Length())) == 0);
    }
}

// The lines of a plain split at CR, up to the first one over the cap.
std::vector<std::string> ModelLines(std::string_view bytes, bool& overflows)
{
    std::vector<std::string> lines;
    overflows = false;
    size_t start = 0;
    for (;;) {
        const size_t cr = bytes.find('\r', start);
        const size_t end = cr == std::string_view::npos ? bytes.size() : cr;
        if (end - start > kMaxLine) {
            overflows = true;
            break;
        }
        if (cr == std::string_view::npos) break;
        lines.emplace_back(bytes.substr(start, end - start));
        start = cr + 1;
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FakeMemory* memory = [] {
        static fuzz_support::QuietAssert quiet;
        InstallAssertDelegate(&quiet);
        GetStartupServices().exitToShell = [](int) {};
        return new FakeMemory;
    }();
    if (size < 1) return 0;
    memory->Clear();
    ResetDebuggerForTesting();
    DebugSession& session = Session();
    session.codeBase = kRegion;
    session.codeLength = kRegionSize;
    session.breakpoints.assign(kRegionSize / 32 + 1, 0);

    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const size_t piece = 1 + data[0] % 97;
    bool modelOverflows = false;
    const std::vector<std::string> model = ModelLines(input, modelOverflows);

    LineFramer framer(kMaxLine);
    CheckedReplies replies;
    const DebugCommandContext context{*memory, replies};
    size_t seen = 0;
    std::string line;
    for (size_t at = 0; at < input.size() && !framer.Overflowed(); at += piece) {
        framer.Append(input.data() + at, std::min(piece, input.size() - at));
        while (framer.Next(line)) {
            Check(seen < model.size() && line == model[seen]);
            ++seen;
            std::string_view name, args;
            SplitMessageLine(line, name, args);
            CheckCodecs(args);
            replies.mEcho = args;
            DispatchDebugCommand(context, name, args);
        }
    }
    std::string rest;
    while (framer.Next(rest)) ++seen;
    Check(seen == model.size());
    Check(framer.Overflowed() == modelOverflows);
    ResetDebuggerForTesting();
    return 0;
}
