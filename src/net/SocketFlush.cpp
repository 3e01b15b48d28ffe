#include "net/SocketFlush.h"

#include <ombrix/threads.h>

#include <chrono>

#include "app/threads/RuntimeThread.h"
#include "net/SocketFunctions.h"
#include "net/TCPSocket.h"

namespace {

uint32_t sStallTimeoutMs = 10000;

// Waits until the descriptor may take bytes (or the slice ends).
void WaitForRoom(TCPSocket* socket)
{
    int descriptor = int(socket->GetHandle());
    int waitMs = 100;
    if (HasMultipleThreads()) {
        YieldToNextThread();
        waitMs = 1;
    }
    auto* transport = static_cast<TCPSocketPosix*>(socket);
    // While a name is looked up there is nothing to send on yet; its answer
    // makes the polling set readable.
    pollfd one{transport->IsResolving() ? NetPollingDescriptor() : descriptor,
               short(transport->IsResolving() ? POLLIN : POLLOUT), 0};
    if (one.fd >= 0) gSocketFunctions.poll(&one, 1, waitMs);
}

} // namespace

uint32_t SetFlushStallTimeout(uint32_t milliseconds)
{
    uint32_t old = sStallTimeoutMs;
    sStallTimeoutMs = milliseconds;
    return old;
}

void FlushSocket(TCPSocket* socket)
{
    using Clock = std::chrono::steady_clock;
    int32_t left = socket->BytesLeftToSend();
    Clock::time_point progress = Clock::now();
    while (socket->GetLastError() == 0 && socket->BytesLeftToSend() > 0) {
        socket->Poll();
        if (socket->GetLastError() != 0) return;
        int32_t now = socket->BytesLeftToSend();
        if (now == 0) return;
        if (now < left) {
            left = now;
            progress = Clock::now();
            continue;
        }
        if (Clock::now() - progress >= std::chrono::milliseconds(sStallTimeoutMs)) return;
        if (socket->GetHandle() < 0) return;
        WaitForRoom(socket);
    }
}
