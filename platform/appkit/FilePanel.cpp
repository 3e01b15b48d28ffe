/*
 * Answers file panels through one process-wide callback. SetPanelDriver installs it, RunPanel
 * passes it the request and lets the answer through only if Acceptable finds the paths fit, which
 * it tests against the file system. A missing driver, a Cancel and a refused answer all come back
 * as nullopt, so callers have one case to handle.
 */
#include "platform/appkit/FilePanel.h"

#include <sys/stat.h>

namespace platform::appkit {
namespace {

PanelDriver& Driver()
{
    static PanelDriver driver;
    return driver;
}

bool IsDirectory(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsFile(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::string Parent(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// One bad path refuses the whole answer. A Save path may name an existing file but not a folder,
// and its parent folder must exist.
bool Acceptable(const PanelRequest& request, const std::vector<std::string>& paths)
{
    if (paths.empty()) return false;
    if (paths.size() > 1 && !(request.kind == PanelKind::Open && request.allowsMultipleSelection)) return false;
    for (const std::string& path : paths) {
        if (path.empty() || path[0] != '/') return false;
        switch (request.kind) {
        case PanelKind::Open:
            if (!IsFile(path)) return false;
            break;
        case PanelKind::ChooseFolder:
            if (!IsDirectory(path)) return false;
            break;
        case PanelKind::Save:
            if (IsDirectory(path) || !IsDirectory(Parent(path))) return false;
            break;
        }
    }
    return true;
}

} // namespace

// Returns the driver it replaces, so a caller can put that one back later.
PanelDriver SetPanelDriver(PanelDriver driver)
{
    PanelDriver previous = std::move(Driver());
    Driver() = std::move(driver);
    return previous;
}

std::optional<std::vector<std::string>> RunPanel(const PanelRequest& request)
{
    if (!Driver()) return std::nullopt;
    std::optional<std::vector<std::string>> answer = Driver()(request);
    if (!answer || !Acceptable(request, *answer)) return std::nullopt;
    return answer;
}

// Takes the highest byte first: 0x54455854 becomes 'TEXT', quotes included.
std::string FileTypeForHFSTypeCode(uint32_t code)
{
    std::string s = "'";
    for (int shift = 24; shift >= 0; shift -= 8) s.push_back(char((code >> shift) & 0xFF));
    return s + "'";
}

} // namespace platform::appkit
