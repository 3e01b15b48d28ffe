// Flushing a stream socket: polling it until its send queue is empty or an
// error occurs, without returning to the event loop. Between polls the
// caller waits for the socket to take bytes again (yielding to the other
// language threads), so a slow peer costs no CPU; a peer that takes nothing
// for the stall timeout ends the flush with the bytes still queued.
#pragma once

#include <cstdint>

class TCPSocket;

void FlushSocket(TCPSocket* socket);

// The stall timeout in milliseconds (10 seconds unless changed); answers the old one.
uint32_t SetFlushStallTimeout(uint32_t milliseconds);
