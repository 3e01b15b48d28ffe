/*
 * Modem-line reads and writes go to the driver first and fall back, when its ioctl fails, to an
 * in-process table of linked pseudo-terminals; breaks look in the table first and go to the driver
 * otherwise. Speeds and waits for a line change use the driver alone. One mutex guards the table,
 * where the two sides of a pair sit next to each other and name one another by index. A side
 * stores just its own outputs; its inputs are worked out from the peer's when they are read.
 */
#include "platform/iokit/SerialDriver.h"

#include <asm/ioctls.h>
#include <asm/termbits.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <vector>

// <asm/termbits.h> gives the kernel's termios2; the C library's <termios.h>
// cannot be included beside it, so the break is sent with the ioctl that
// tcsendbreak(fd, 0) makes.

namespace platform::iokit {

namespace {

struct LinkedSide {
    dev_t device = 0;
    std::string path;
    int outputLines = 0;  // its DTR and RTS
    int breaks = 0;       // received from the other side
    size_t peer = 0;      // index of the other side
};

// Linked pairs are read by the thread that watches ports as well, so they
// are guarded.
struct Links {
    std::mutex lock;
    std::vector<LinkedSide> sides;
};

Links& TheLinks()
{
    static Links links;
    return links;
}

int Errno(int result) { return result == 0 ? 0 : errno; }

// The linked side of the descriptor's device, or null; call with the lock held.
LinkedSide* FindSide(Links& links, int fd)
{
    if (links.sides.empty()) return nullptr;
    struct stat info;
    if (::fstat(fd, &info) != 0) return nullptr;
    for (LinkedSide& side : links.sides)
        if (side.device == info.st_rdev) return &side;
    return nullptr;
}

// Call with the lock held. Erases the lower of the pair's two indexes and the entry after it, then
// moves later peer indexes down by two. With pairs at 0,1 and 2,3, removing the first turns the
// remaining peers 3 and 2 into 1 and 0.
void RemovePair(Links& links, const std::string& path)
{
    for (size_t i = 0; i < links.sides.size(); ++i) {
        if (links.sides[i].path != path) continue;
        size_t first = std::min(i, links.sides[i].peer);
        links.sides.erase(links.sides.begin() + long(first), links.sides.begin() + long(first) + 2);
        for (LinkedSide& side : links.sides) side.peer = side.peer > first ? side.peer - 2 : side.peer;
        return;
    }
}

} // namespace

int GetModemLines(int fd, int* lines)
{
    if (::ioctl(fd, TIOCMGET, lines) == 0) return 0;
    // Kept now because the fstat in FindSide can overwrite errno, and an unlinked device must
    // report the driver's error.
    const int error = errno;
    Links& links = TheLinks();
    std::lock_guard<std::mutex> hold(links.lock);
    LinkedSide* side = FindSide(links, fd);
    if (!side) return error;
    const int peer = links.sides[side->peer].outputLines;
    *lines = side->outputLines;
    if (peer & TIOCM_DTR) *lines |= TIOCM_DSR | TIOCM_CAR;
    if (peer & TIOCM_RTS) *lines |= TIOCM_CTS;
    return 0;
}

int SetModemLines(int fd, int lines)
{
    if (::ioctl(fd, TIOCMSET, &lines) == 0) return 0;
    const int error = errno;
    Links& links = TheLinks();
    std::lock_guard<std::mutex> hold(links.lock);
    LinkedSide* side = FindSide(links, fd);
    if (!side) return error;
    // Nothing is sent to the peer: its next GetModemLines reads this word.
    side->outputLines = lines & (TIOCM_DTR | TIOCM_RTS);
    return 0;
}

// Acts on linked sides alone, and needs the descriptor still open, since FindSide identifies the
// device with fstat.
void PortClosing(int fd, bool dropLines)
{
    if (!dropLines) return;
    Links& links = TheLinks();
    std::lock_guard<std::mutex> hold(links.lock);
    if (LinkedSide* side = FindSide(links, fd)) side->outputLines = 0;
}

int SendBreak(int fd)
{
    {
        Links& links = TheLinks();
        std::lock_guard<std::mutex> hold(links.lock);
        if (LinkedSide* side = FindSide(links, fd)) {
            ++links.sides[side->peer].breaks;
            return 0;
        }
    }
    return Errno(::ioctl(fd, TCSBRK, 0));
}

int SetArbitrarySpeed(int fd, uint32_t bitsPerSecond)
{
    struct termios2 settings;
    if (::ioctl(fd, TCGETS2, &settings) != 0) return errno;
    // The output speed bits and the input ones IBSHIFT higher are both cleared first, since BOTHER
    // is OR-ed in and would mix with an old speed constant. BOTHER makes the kernel take the
    // numbers in c_ispeed and c_ospeed.
    settings.c_cflag &= ~(CBAUD | (CBAUD << IBSHIFT));
    settings.c_cflag |= BOTHER | (BOTHER << IBSHIFT);
    settings.c_ispeed = settings.c_ospeed = bitsPerSecond;
    return Errno(::ioctl(fd, TCSETS2, &settings));
}

int GetInputSpeed(int fd, uint32_t* bitsPerSecond)
{
    struct termios2 settings;
    if (::ioctl(fd, TCGETS2, &settings) != 0) return errno;
    *bitsPerSecond = settings.c_ispeed ? settings.c_ispeed : settings.c_ospeed;
    return 0;
}

bool CanWaitForLineChange(int fd)
{
    struct serial_icounter_struct counts;
    return ::ioctl(fd, TIOCGICOUNT, &counts) == 0;
}

int WaitForLineChange(int fd, int mask) { return Errno(::ioctl(fd, TIOCMIWAIT, mask)); }

void LinkPseudoTerminals(const std::string& first, const std::string& second)
{
    struct stat a, b;
    if (first == second || ::stat(first.c_str(), &a) != 0 || ::stat(second.c_str(), &b) != 0) return;
    Links& links = TheLinks();
    std::lock_guard<std::mutex> hold(links.lock);
    RemovePair(links, first);
    RemovePair(links, second);
    // Taken after the removals, which may have shortened the table; with one other pair left,
    // index is 2 and the new sides get peers 3 and 2.
    const size_t index = links.sides.size();
    links.sides.push_back({a.st_rdev, first, 0, 0, index + 1});
    links.sides.push_back({b.st_rdev, second, 0, 0, index});
}

void UnlinkPseudoTerminal(const std::string& path)
{
    Links& links = TheLinks();
    std::lock_guard<std::mutex> hold(links.lock);
    RemovePair(links, path);
}

int BreaksReceived(const std::string& path)
{
    Links& links = TheLinks();
    std::lock_guard<std::mutex> hold(links.lock);
    for (const LinkedSide& side : links.sides)
        if (side.path == path) return side.breaks;
    return 0;
}

} // namespace platform::iokit
