#include "files/posix/PosixPaths.h"

#include <strings.h>

namespace posixpath {
namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace

std::string StripSlash(const std::string& path)
{
    return !path.empty() && path.back() == '/' ? path.substr(0, path.size() - 1) : path;
}

std::string Name(const std::string& path)
{
    if (path == "/") return "/";
    if (path.size() < 2) return std::string();
    const size_t slash = path.rfind('/', path.size() - 2);
    if (slash == std::string::npos) return std::string();
    return StripSlash(path.substr(slash + 1));
}

std::string Parent(const std::string& path)
{
    if (path.size() <= 1) return std::string();
    const size_t cut = Name(path).size() + (path.back() == '/' ? 1 : 0);
    return cut >= path.size() ? std::string() : path.substr(0, path.size() - cut);
}

std::vector<std::string> Split(const std::string& path)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start < path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

std::string RelativeToAbsolute(const std::string& relative, const std::string& basePath)
{
    const std::vector<std::string> base = Split(basePath);
    long k = long(base.size()) - 1;
    std::string result = StripSlash(basePath);
    for (const std::string& part : Split(relative)) {
        if (part.empty()) return result;
        if (part == "..") {
            if (k < 0) return std::string();
            const size_t cut = base[size_t(k)].size() + 1;
            if (cut >= result.size()) return std::string();
            result.resize(result.size() - cut);
            --k;
        } else {
            result += '/';
            result += part;
        }
    }
    return result;
}

bool RelativeFrom(const std::string& basePath, const std::string& ownFolder, const std::string& name,
                  std::string& relative)
{
    if (SameIgnoringCase(basePath, ownFolder)) {
        relative = name;
        return true;
    }
    const std::vector<std::string> base = Split(basePath);
    const std::vector<std::string> own = Split(ownFolder);
    if (base.empty()) return false;
    size_t common = 0;
    while (common + 1 < base.size() && common + 1 < own.size() && SameIgnoringCase(base[common + 1], own[common + 1]))
        ++common;
    relative.clear();
    for (size_t i = common + 1; i < base.size(); ++i) relative += "../";
    for (size_t i = common + 1; i < own.size() && !own[i].empty(); ++i) relative += own[i] + "/";
    relative += name;
    relative = StripSlash(relative);
    return true;
}

} // namespace posixpath
