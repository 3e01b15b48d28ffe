// What a serial port's driver offers beyond the terminal settings: the
// modem lines, breaks, speeds that the terminal interface has no constant
// for, and waiting for a line to change. Each call works on an open
// descriptor of the port and answers 0 or the system's error number.
//
// Pseudo-terminals have no modem lines of their own (ENOTTY). Two of them
// can be linked into a pair that behaves like two ports joined by a
// null-modem cable: each side's DTR shows as the other side's DSR and DCD,
// its RTS as the other's CTS, and a break sent on one side is counted on
// the other. The pair keeps its lines while neither side is open.
#pragma once

#include <cstdint>
#include <string>

namespace platform::iokit {

// The modem-line word of TIOCMGET and TIOCMSET (TIOCM_DTR, TIOCM_CTS, ...).
int GetModemLines(int fd, int* lines);
// Sets the output lines (DTR and RTS) of the word; input lines are ignored.
int SetModemLines(int fd, int lines);
// The port is being closed; with dropLines set (HUPCL) its DTR and RTS go off.
void PortClosing(int fd, bool dropLines);

// Sends one break of the system's standard length.
int SendBreak(int fd);

// Sets input and output speed to any number of bits per second, with the
// Linux termios2 form (BOTHER), after the other settings are in place.
int SetArbitrarySpeed(int fd, uint32_t bitsPerSecond);
// The input speed in force, in bits per second (the output speed when the
// input speed follows it).
int GetInputSpeed(int fd, uint32_t* bitsPerSecond);

// Whether the driver can wait for modem-line changes (it counts them, as
// every driver that answers TIOCMIWAIT does); false for pseudo-terminals.
bool CanWaitForLineChange(int fd);
// Blocks until one of the input lines in the mask (TIOCM_CTS, TIOCM_DSR,
// TIOCM_CD, TIOCM_RI) changes; EINTR when a signal interrupts the wait.
int WaitForLineChange(int fd, int mask);

// Joins two pseudo-terminals (their slave device paths) into a linked pair,
// all lines off; linking a path again replaces its earlier pair.
void LinkPseudoTerminals(const std::string& first, const std::string& second);
void UnlinkPseudoTerminal(const std::string& path);
// Breaks that arrived at the linked pseudo-terminal of the path so far.
int BreaksReceived(const std::string& path);

} // namespace platform::iokit
