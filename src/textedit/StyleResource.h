// The resource a styled text file keeps its style scrap in: 'styl' 128 in
// the file's resource fork (its AppleDouble sidecar here). Both the
// TextEdit panes and the portable editor read it through here.
#pragma once

#include <optional>
#include <string>

#include "platform/carbon/Files.h"
#include "platform/carbon/ResourceFile.h"

constexpr platform::carbon::OSType kStyleResourceType = platform::carbon::FourCharCode("styl");
constexpr platform::carbon::ResID kStyleResourceID = 128;

// A copy of the file's 'styl' 128; nullopt when the file has no resource
// fork, no such resource or an empty one. The current resource file is put
// back, and a fork the caller had open stays open (and its resources loaded).
std::optional<std::string> ReadStyleResource(const platform::carbon::FSSpec& spec);
