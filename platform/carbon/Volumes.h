// The mounted volumes as the File Manager counts them: volume 0 is the root
// file system, named by the setting OMBRIX_VOLUME_NAME ("Root" when unset);
// the mounts under /media, /run/media and /mnt follow in the order the
// system lists them, each named by the last component of its mount point.
// Volume reference numbers are -100 for the root and -100 - index for the
// others. A volume mounted read-only is locked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::carbon {

struct VolumeInfo {
    std::string name;        // the catalog name of the volume's root folder
    std::string mountPoint;  // its path
    int16_t vRefNum = 0;
    bool readOnly = false;
};

// Read afresh on every call.
std::vector<VolumeInfo> MountedVolumes();
// The volume of the index (0 first); false past the last.
bool GetVolumeByIndex(int index, VolumeInfo& volume);
bool GetVolumeByRefNum(int16_t vRefNum, VolumeInfo& volume);
// The volume whose mount point is the longest prefix of the absolute path.
VolumeInfo VolumeOfPath(const std::string& path);
// The root volume's name from the setting.
std::string RootVolumeName();

// A mount point as /proc/self/mountinfo writes it ("\040" for a space) in
// plain bytes.
std::string UnescapeMountPath(const std::string& field);

} // namespace platform::carbon
