/*
 * Copies a file's style resource into a string, leaving the caller's resource files as they were.
 */
#include "textedit/StyleResource.h"

#include "platform/carbon/Handles.h"
#include "platform/carbon/ResourceManager.h"

namespace carbon = platform::carbon;

std::optional<std::string> ReadStyleResource(const carbon::FSSpec& spec)
{
    const carbon::ResFileRefNum saved = carbon::CurResFile();
    // A higher count after opening means this call opened the fork and must close it; an equal
    // count means the caller already had it open.
    const int before = carbon::CountOpenForks();
    const carbon::ResFileRefNum file = carbon::FSpOpenResFile(spec, carbon::fsRdPerm);
    if (file == -1) return std::nullopt;
    const bool ours = carbon::CountOpenForks() > before;
    std::optional<std::string> bytes;
    carbon::Handle h = carbon::Get1Resource(kStyleResourceType, kStyleResourceID);
    if (h && *h && carbon::GetHandleSize(h) > 0) bytes.emplace(*h, size_t(carbon::GetHandleSize(h)));
    // Closing the fork releases what it loaded; a fork of the caller's keeps it.
    if (ours) carbon::CloseResFile(file);
    carbon::UseResFile(saved);
    return bytes;
}
