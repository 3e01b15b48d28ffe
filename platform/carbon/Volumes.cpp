/*
 * Turns the kernel's mount table into a numbered list of volumes, and answers each lookup by
 * building that list anew and searching it. The root is put in first, so the list is never empty,
 * and a volume's reference number follows from its position. Since no list is kept between calls,
 * an index or reference number can mean another volume after something is mounted or unmounted.
 */
#include "platform/carbon/Volumes.h"

#include <sys/statvfs.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace platform::carbon {
namespace {

constexpr int16_t kFirstVolumeRefNum = -100;

bool IsUserMount(const std::string& path)
{
    for (const char* base : {"/media/", "/run/media/", "/mnt/"}) {
        const std::string prefix = base;
        // The path must go on past the prefix: "/mnt/disk" counts, "/mnt/" alone does not.
        if (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0) return true;
    }
    return false;
}

std::string LastComponent(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Compares whole items, so "ro" is found in "ro,nosuid" but not inside "errors=remount-ro".
bool HasOption(const std::string& options, const char* option)
{
    std::stringstream list(options);
    std::string item;
    while (std::getline(list, item, ','))
        if (item == option) return true;
    return false;
}

} // namespace

std::string UnescapeMountPath(const std::string& field)
{
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            int value = 0;
            bool octal = true;
            for (size_t k = 1; k <= 3; ++k) {
                if (i + k >= field.size() || field[i + k] < '0' || field[i + k] > '7') {
                    octal = false;
                    break;
                }
                // For "\040" the value runs 0, 4, 32, which is a space. A backslash without three
                // octal digits after it is copied as it stands.
                value = value * 8 + (field[i + k] - '0');
            }
            if (octal) {
                out += char(value);
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

std::string RootVolumeName()
{
    const char* setting = std::getenv("OMBRIX_VOLUME_NAME");
    return setting && *setting ? setting : "Root";
}

std::vector<VolumeInfo> MountedVolumes()
{
    std::vector<VolumeInfo> volumes;
    VolumeInfo root{RootVolumeName(), std::string(1, '/'), kFirstVolumeRefNum, false};
    struct statvfs info {};
    // When statvfs fails the root counts as writable.
    root.readOnly = statvfs("/", &info) == 0 && (info.f_flag & ST_RDONLY);
    volumes.push_back(root);

    std::ifstream mounts("/proc/self/mountinfo");
    std::string line;
    while (std::getline(mounts, line)) {
        // id parent major:minor root mount-point options ...
        std::istringstream fields(line);
        std::string id, parent, device, rootField, mountPoint, options;
        if (!(fields >> id >> parent >> device >> rootField >> mountPoint >> options)) continue;
        // Decoded only after the line is split, since an escaped space must not end the field.
        const std::string path = UnescapeMountPath(mountPoint);
        if (!IsUserMount(path)) continue;
        bool seen = false;
        // A mount point listed twice is taken once, with the options of its first line.
        for (const VolumeInfo& volume : volumes) seen = seen || volume.mountPoint == path;
        if (seen) continue;
        VolumeInfo volume;
        volume.name = LastComponent(path);
        volume.mountPoint = path;
        // The size before the push is the new index: with only the root present it is 1, giving
        // -101.
        volume.vRefNum = int16_t(kFirstVolumeRefNum - int16_t(volumes.size()));
        volume.readOnly = HasOption(options, "ro");
        volumes.push_back(volume);
    }
    return volumes;
}

bool GetVolumeByIndex(int index, VolumeInfo& volume)
{
    const std::vector<VolumeInfo> volumes = MountedVolumes();
    if (index < 0 || size_t(index) >= volumes.size()) return false;
    volume = volumes[size_t(index)];
    return true;
}

bool GetVolumeByRefNum(int16_t vRefNum, VolumeInfo& volume)
{
    for (const VolumeInfo& candidate : MountedVolumes()) {
        if (candidate.vRefNum == vRefNum) {
            volume = candidate;
            return true;
        }
    }
    return false;
}

VolumeInfo VolumeOfPath(const std::string& path)
{
    const std::vector<VolumeInfo> volumes = MountedVolumes();
    // The root is the fallback, because the test below does not match "/" against "/home": the
    // character after the mount point is no slash. That slash test also keeps "/mnt/ab" out of
    // "/mnt/a".
    VolumeInfo best = volumes.front();
    for (const VolumeInfo& volume : volumes) {
        const std::string& mount = volume.mountPoint;
        const bool under = path == mount || (path.size() > mount.size() && path.compare(0, mount.size(), mount) == 0 &&
                                             path[mount.size()] == '/');
        if (under && mount.size() > best.mountPoint.size()) best = volume;
    }
    return best;
}

} // namespace platform::carbon
