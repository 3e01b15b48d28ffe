// Helpers for the debugger's tests: a front end that talks the line
// protocol over a real loopback TCP socket from a thread of its own, and a
// fixture that runs the application's part on the main (language) thread
// while the front end's script runs beside it.
//
// The application listens on a port the system picks (OMBRIX_DEBUGGER_LISTEN
// 127.0.0.1:0); the link tells the fixture the port as it starts listening.
// Every test starts a fresh session and ends it.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace debugtest {

// A blocking TCP client on loopback, with lines split at CR.
class FrontEnd {
public:
    FrontEnd() = default;
    ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    bool Connect(uint16_t port);
    // Connects and sends "AUTH <token>".
    bool Attach(uint16_t port, const std::string& token);
    // Sends the text and a CR / the bytes as they are.
    void Send(std::string_view line);
    void SendRaw(std::string_view bytes);
    // The next line without its CR; nothing when none comes within the time
    // or the application closes the connection.
    std::optional<std::string> Next(double seconds = 20);
    // Lines up to and including the first that starts with the prefix.
    std::vector<std::string> Until(std::string_view prefix, double seconds = 20);
    // Sends the query and answers the next line.
    std::string Ask(std::string_view line);
    // Whether the application closed the connection within the time.
    bool WaitClosed(double seconds = 20);
    // Whether no line arrives within the time (for queries that get no reply).
    bool Silent(double seconds = 0.3);
    void Close();
    bool connected() const { return mSocket >= 0; }

private:
    bool Fill(double seconds);

    int mSocket = -1;
    std::string mBuffer;
    bool mPeerClosed = false;
};

// The ports the link listens on, as it starts listening.
class ListenPorts {
public:
    static ListenPorts& Get();
    // The port of the next listen after the count seen so far; 0 on timeout.
    uint16_t Wait(size_t index, double seconds = 20);
    size_t Count();
    void Reset();
    static void Observe(uint16_t port);

private:
    std::mutex mMutex;
    std::condition_variable mChanged;
    std::vector<uint16_t> mPorts;
};

// The 16-digit form of an address.
std::string Hex(const volatile void* address);
std::string Hex(uint64_t value, size_t bytes);

class DebuggerTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the application on this thread and the script on another, which
    // gets a front end already attached with the token. When the script ends
    // while the application still waits, the front end closes its connection.
    void Run(const std::function<void()>& app, const std::function<void(FrontEnd&)>& script);
    // The same without attaching: the script gets the port and does it itself.
    void RunRaw(const std::function<void()>& app, const std::function<void(FrontEnd&, uint16_t port)>& script);

    const std::string& Token() const { return mToken; }
    // The exit statuses the process would have ended with.
    static std::vector<int>& Exits();

private:
    std::string mToken;
    void (*mPreviousExit)(int) = nullptr;
};

} // namespace debugtest
