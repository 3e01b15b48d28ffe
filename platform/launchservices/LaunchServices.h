// Launch Services over the desktop's own tools, never through a shell:
//   - opening an item runs `xdg-open` with the path as its one argument and
//     waits up to 2 s for its status (a later call reaps it when it takes
//     longer);
//   - an application starts by posix_spawn with its arguments;
//   - revealing items asks the file manager over D-Bus
//     (org.freedesktop.FileManager1.ShowItems on the session bus), and opens
//     the folder of the first item when no file manager answers.
// Failures are reported: the helper's exit status, a spawn's errno, or
// kLSApplicationNotFoundErr when xdg-open cannot be run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::launchservices {

using OSStatus = int32_t;
constexpr OSStatus kLSApplicationNotFoundErr = -10814;
constexpr OSStatus kLSLaunchInProgressErr = -10818;
constexpr OSStatus kLSUnknownErr = -10810;

// Opens the item with its default application (a folder in the file manager).
OSStatus LSOpenPath(const std::string& path);
// Starts the program with the arguments; activate is kept for the desktop
// (a new process is not brought to the front here either way).
OSStatus LSLaunchApplication(const std::string& path, const std::vector<std::string>& arguments, bool activate);
// Shows the items selected in a file-manager window.
OSStatus LSRevealItems(const std::vector<std::string>& paths);
// The file URL of a path, every byte but unreserved ones and '/' escaped.
std::string FileURLOfPath(const std::string& path);
// Reaps helpers that finished since they were started.
void LSReapFinishedHelpers();

} // namespace platform::launchservices
