// xclip as the other client of a display's selections, for the clipboard
// tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

// Whether /usr/bin/xclip is there to run.
bool HaveXclip();

// Runs xclip on the display with the arguments and the input on its
// standard input; its standard output. Reads until the xclip started ends:
// one that stays in the background to serve a selection (-i) keeps the
// pipe open, so its end is what is waited for, not the pipe's.
std::string RunXclip(const std::string& display, std::vector<std::string> args, const std::string& input = "");

// The window owning CLIPBOARD on the display (0: none).
uint32_t ClipboardOwner(const std::string& display);

// Waits until a client other than notOwner owns CLIPBOARD on the display; a
// background xclip (-i) takes it only after its parent has left. Bounded
// (about 20 s); false if no such owner came.
bool WaitForClipboardOwner(const std::string& display, uint32_t notOwner = 0);

} // namespace test_support
