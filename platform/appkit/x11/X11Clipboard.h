// The X11 CLIPBOARD selection as the scrap's peer: its own connection to
// the display and a thread that serves requests from a snapshot of what we
// offer (TARGETS, TIMESTAMP, each target; INCR for data past one chunk),
// while reads from the main thread convert the selection and wait, with a
// timeout, for the owner's answer.
#pragma once

#include <memory>
#include <string>

#include "platform/appkit/Scrap.h"

namespace platform::appkit {

// A peer on the display named (nullptr: DISPLAY), or nullptr with the reason.
std::unique_ptr<ScrapPeer> MakeX11ScrapPeer(const char* display, std::string& error);

// The data past which a transfer we serve goes incrementally (tests make it
// small); 64 KiB unless set.
void SetX11ClipboardChunkSize(size_t bytes);
// How long a read waits for the owner, in milliseconds (2000 unless set).
void SetX11ClipboardTimeout(int milliseconds);

} // namespace platform::appkit
