#include "debugger/LinkSettings.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/threads/MutexLockFile.h"
#include "debugger/DebuggerHex.h"

namespace {

constexpr char kListenVariable[] = "OMBRIX_DEBUGGER_LISTEN";
constexpr char kTokenVariable[] = "OMBRIX_DEBUGGER_TOKEN";
constexpr size_t kTokenBytes = 16;

std::string NewToken()
{
    unsigned char bytes[kTokenBytes];
    size_t got = 0;
    while (got < sizeof bytes) {
        ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            // No kernel randomness: a token nobody can guess cannot be made,
            // so none is: the link then admits nobody.
            return {};
        }
        got += size_t(n);
    }
    return enhex(bytes, sizeof bytes);
}

} // namespace

bool IsLoopbackAddress(uint32_t address) { return (ntohl(address) >> 24) == 127; }

bool ParseListenAddress(std::string_view text, uint32_t& address, uint16_t& port, bool& hasPort)
{
    hasPort = false;
    std::string_view host = text;
    const size_t colon = text.rfind(':');
    if (colon != std::string_view::npos) {
        std::string_view digits = text.substr(colon + 1);
        if (digits.empty() || digits.size() > 5) return false;
        uint32_t value = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') return false;
            value = value * 10 + uint32_t(c - '0');
        }
        if (value > 65535) return false;
        port = uint16_t(value);
        hasPort = true;
        host = text.substr(0, colon);
    }
    if (host == "localhost") {
        address = htonl(INADDR_LOOPBACK);
        return true;
    }
    if (host.empty() || host.size() > 15) return false;
    char buffer[16];
    std::memcpy(buffer, host.data(), host.size());
    buffer[host.size()] = 0;
    in_addr parsed{};
    if (inet_pton(AF_INET, buffer, &parsed) != 1) return false;
    address = parsed.s_addr;
    return true;
}

LinkSettings TakeLinkSettings(std::string_view buildAddress)
{
    LinkSettings settings;
    settings.address = htonl(INADDR_LOOPBACK);

    uint32_t address = 0;
    uint16_t port = kDebuggerPort;
    bool hasPort = false;
    if (const char* listen = std::getenv(kListenVariable); listen && *listen) {
        if (ParseListenAddress(listen, address, port, hasPort)) {
            settings.address = address;
            if (hasPort) settings.port = port;
        } else {
            std::fprintf(stderr, "%s: \"%s\" is not an IPv4 address with an optional port; "
                                 "the debugger listens on 127.0.0.1:%u\n",
                         kListenVariable, listen, unsigned(kDebuggerPort));
        }
    } else if (!buildAddress.empty()) {
        // The build's address counts only when it is a loopback one.
        if (ParseListenAddress(buildAddress, address, port, hasPort) && !hasPort && IsLoopbackAddress(address))
            settings.address = address;
        else
            std::fprintf(stderr, "The debugger listens on 127.0.0.1 only, unless %s says otherwise\n",
                         kListenVariable);
    }

    if (const char* token = std::getenv(kTokenVariable); token && *token) {
        settings.token = token;
        settings.tokenFromEnvironment = true;
        unsetenv(kTokenVariable);
    } else {
        settings.token = NewToken();
    }
    return settings;
}

std::string SessionFilePath()
{
    std::string folder = MutexLockDirectory();
    if (folder.empty()) return {};
    return folder + "/debugger-" + std::to_string(getpid());
}

std::string WriteSessionFile(uint16_t port, const std::string& token)
{
    std::string path = SessionFilePath();
    if (path.empty()) {
        std::fprintf(stderr, "The debugger's session file cannot be written: no private runtime folder\n");
        return {};
    }
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = open(path.c_str(), flags, 0600);
    if (fd < 0 && errno == EEXIST) {
        // Left by an earlier process of the same id: the folder is ours alone.
        unlink(path.c_str());
        fd = open(path.c_str(), flags, 0600);
    }
    if (fd < 0) {
        std::fprintf(stderr, "The debugger's session file %s cannot be made: %s\n", path.c_str(), std::strerror(errno));
        return {};
    }
    const std::string text = std::to_string(port) + " " + token + "\n";
    const bool written = write(fd, text.data(), text.size()) == ssize_t(text.size());
    close(fd);
    if (!written) {
        unlink(path.c_str());
        return {};
    }
    return path;
}

void RemoveSessionFile(const std::string& path)
{
    if (!path.empty()) unlink(path.c_str());
}

bool IsAuthenticationLine(std::string_view line, const std::string& token)
{
    constexpr std::string_view kPrefix = "AUTH ";
    if (token.empty() || line.size() != kPrefix.size() + token.size()) return false;
    unsigned char difference = 0;
    for (size_t i = 0; i < kPrefix.size(); ++i) difference |= uint8_t(line[i] ^ kPrefix[i]);
    for (size_t i = 0; i < token.size(); ++i) difference |= uint8_t(line[kPrefix.size() + i] ^ token[i]);
    return difference == 0;
}
