// Open and save panels ("NSOpenPanel", "NSSavePanel"), scripted in both
// back ends: a test driver sees every setting and answers paths or Cancel.
// An answer of the wrong kind is refused (a folder for a file, a missing
// file to open, several paths where one is allowed, a save into a missing
// folder): the panel answers Cancel. Without a driver every panel answers
// Cancel, so no file that nobody chose is read or overwritten.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/appkit/WindowServer.h"

namespace platform::appkit {

enum class PanelKind { Open, Save, ChooseFolder };

struct PanelRequest {
    PanelKind kind = PanelKind::Open;
    std::string title, message, prompt;    // UTF-8
    bool allowsMultipleSelection = false;  // Open only
    bool canCreateDirectories = false;
    std::vector<std::string> allowedFileTypes;  // "'TEXT'" forms; empty: any file
    std::string directory;                      // the start folder, empty for none
    std::string fileName;                       // the start name (Save), empty for none
    ServerWindowId sheetParent = kNoServerWindow;
};

// The chosen POSIX paths, nullopt for Cancel.
using PanelDriver = std::function<std::optional<std::vector<std::string>>(const PanelRequest&)>;

PanelDriver SetPanelDriver(PanelDriver driver);

// Runs the panel modally (or as a sheet): the checked paths, nullopt for Cancel.
std::optional<std::vector<std::string>> RunPanel(const PanelRequest& request);

// The type string of a four-character code, as panels list allowed types.
std::string FileTypeForHFSTypeCode(uint32_t code);

} // namespace platform::appkit
