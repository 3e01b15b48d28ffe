#include "files/posix/UnixHelper.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/mac/MacNames.h"
#include "platform/libsystem/Processes.h"

namespace libsystem = platform::libsystem;

namespace {

// Far more than any real chain of library links; a loop of links ends here.
constexpr int kMaxLinkHops = 40;

void* Open(const std::string& path) { return path.empty() ? nullptr : dlopen(path.c_str(), RTLD_LAZY); }

// The target of a link, relative targets taken from the link's folder.
bool ReadLink(const std::string& path, std::string& target)
{
    std::string buffer(256, '\0');
    for (;;) {
        const ssize_t got = readlink(path.c_str(), buffer.data(), buffer.size());
        if (got < 0) return false;
        if (size_t(got) < buffer.size()) {
            buffer.resize(size_t(got));
            break;
        }
        buffer.resize(buffer.size() * 2);
    }
    if (!buffer.empty() && buffer[0] != '/') {
        const size_t slash = path.rfind('/');
        if (slash != std::string::npos) buffer.insert(0, path, 0, slash + 1);
    }
    target = buffer;
    return true;
}

// Follows symbolic links from the path, opening each target in turn.
void* FollowLinks(std::string path)
{
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0) {
            path += ".so";
            if (lstat(path.c_str(), &info) != 0) return nullptr;
        }
        if (!S_ISLNK(info.st_mode)) return nullptr;
        std::string target;
        if (!ReadLink(path, target)) return nullptr;
        if (void* handle = Open(target)) return handle;
        path = target;
    }
    return nullptr;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

} // namespace

const char UnixHelper::kDisplayEscapes[] = "'\"\\()& ";

string UnixHelper::EscapeString(const string& text, const string& characters)
{
    const std::string bytes = NameBytes(text);
    const std::string special = NameBytes(characters);
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes) {
        if (special.find(c) != std::string::npos) out += '\\';
        out += c;
    }
    if (out.empty()) return string();
    return string::FromBytes(out.data(), out.size(), IsValidUTF8(out) ? kEncodingUTF8 : kEncodingUnknown);
}

std::string UnixHelper::QuoteArgument(const std::string& bytes)
{
    std::string out;
    out.reserve(bytes.size() + 2);
    out += '\'';
    for (char c : bytes) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    out += '\'';
    return out;
}

string UnixHelper::ExecuteShell(const string& command, bool captureOutput)
{
    const libsystem::ProcessResult run =
        libsystem::RunProcess({"/bin/bash", {"-c", NameBytes(command)}, false}, captureOutput);
    if (!captureOutput || run.output.empty()) return string();
    return NameString(run.output);
}

const std::string& UnixHelper::LibraryListing()
{
    static const std::string listing = libsystem::RunProcess({"/sbin/ldconfig", {"-p"}, false}, true).output;
    return listing;
}

void* UnixHelper::LoadLibrary(const string& text)
{
    const std::string name = NameBytes(text);
    if (name.empty()) return nullptr;
    if (void* handle = Open(name)) return handle;
    if (name.find(".so") == std::string::npos)
        if (void* handle = Open(name + ".so")) return handle;
    if (void* handle = FollowLinks(name)) return handle;

    // Lines of the listing: "\tname (details) => path".
    const std::string& listing = LibraryListing();
    size_t from = 0;
    for (;;) {
        const size_t at = listing.find(name, from);
        if (at == std::string::npos) return nullptr;
        const size_t arrow = listing.find("=>", at);
        const size_t lineEnd = arrow == std::string::npos ? std::string::npos : listing.find('\n', arrow);
        if (lineEnd == std::string::npos) {
            from = at + name.size();
            continue;
        }
        size_t start = arrow + 2;
        size_t end = listing.find_first_of("\r\n", start);
        from = end;
        while (start < end && IsBlank(listing[start])) ++start;
        while (end > start && IsBlank(listing[end - 1])) --end;
        const std::string path = listing.substr(start, end - start);
        if (void* handle = Open(path)) return handle;
        if (void* handle = FollowLinks(path)) return handle;
    }
}

int UnixHelper::FreeLibrary(void* handle) { return handle ? dlclose(handle) : -1; }
