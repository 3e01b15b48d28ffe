// Where the debugger link listens and the token a front end must show.
//
// The link listens on the loopback address unless configured otherwise:
// OMBRIX_DEBUGGER_LISTEN=address[:port] (an IPv4 address; port 0 lets the
// system choose) names another place; without it the link listens on the
// address RemoteDebuggerStartup gave when that is a loopback address, else
// on 127.0.0.1, at port 13897.
//
// The token is per launch: OMBRIX_DEBUGGER_TOKEN when the launcher set it
// (taken out of the environment, so that child processes do not inherit
// it); otherwise 32 random hexadecimal digits, written with the port as
// "<port> <token>\n" to the file debugger-<pid> in the user's own runtime
// folder (mode 0700, see MutexLockDirectory), created with mode 0600 and
// removed when the session ends.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr uint16_t kDebuggerPort = 13897;

struct LinkSettings {
    uint32_t address = 0;  // IPv4, network order
    uint16_t port = kDebuggerPort;
    std::string token;
    bool tokenFromEnvironment = false;
};

// Reads the settings (the environment is read, and its token taken, once per
// call). buildAddress is the text RemoteDebuggerStartup gave, may be empty.
LinkSettings TakeLinkSettings(std::string_view buildAddress);

// Parses "a.b.c.d" or "a.b.c.d:port" (and "localhost"); false when it is neither.
bool ParseListenAddress(std::string_view text, uint32_t& address, uint16_t& port, bool& hasPort);
bool IsLoopbackAddress(uint32_t address);

// Writes the session file for the bound port; its path, empty when the folder
// or the file could not be made (reported to standard error).
std::string WriteSessionFile(uint16_t port, const std::string& token);
// Removes the file written above (nothing for an empty path).
void RemoveSessionFile(const std::string& path);
// The path the session file of this process has.
std::string SessionFilePath();

// Whether a line from the peer shows the token: "AUTH <token>", compared in
// time that does not depend on where the texts differ.
bool IsAuthenticationLine(std::string_view line, const std::string& token);
