/*
 * Receives Apple events sent to the Finder signature and turns them into Launch Services calls.
 * Loading the library registers HandleFinderEvent; for an event it reads the class and ID
 * attributes, resolves the items' alias records to paths, tells the observer if one is set, and
 * then opens or reveals the paths.
 */
#include "platform/launchservices/Finder.h"

#include "platform/appleevents/AEDescriptors.h"
#include "platform/appleevents/AEDispatch.h"
#include "platform/carbon/Aliases.h"
#include "platform/launchservices/LaunchServices.h"

namespace ae = platform::appleevents;
namespace carbon = platform::carbon;

namespace platform::launchservices {
namespace {

FinderObserver sObserver = nullptr;

// Puts the first byte highest, so the bytes 6F 64 6F 63 ('odoc') become 0x6F646F63; an attribute
// that cannot be read yields 0.
uint32_t Attribute(const ae::AppleEvent& event, ae::AEKeyword keyword)
{
    uint8_t bytes[4] = {};
    if (ae::AEGetAttributePtr(&event, keyword, ae::typeType, nullptr, bytes, 4, nullptr) != ae::noErr) return 0;
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
}

std::vector<std::string> ItemPaths(const ae::AppleEvent& event)
{
    std::vector<std::string> paths;
    ae::AEDesc list{ae::typeNull, nullptr};
    if (ae::AEGetParamDesc(&event, ae::keyDirectObject, ae::typeAEList, &list) != ae::noErr) return paths;
    long count = 0;
    ae::AECountItems(&list, &count);
    // Descriptor lists are indexed from 1. An item that cannot be read as an alias or resolved is
    // left out, so the result may be shorter than the list.
    for (long i = 1; i <= count; ++i) {
        ae::AEDesc item{ae::typeNull, nullptr};
        if (ae::AEGetNthDesc(&list, i, ae::typeAlias, nullptr, &item) != ae::noErr) continue;
        std::vector<uint8_t> bytes(size_t(ae::AEGetDescDataSize(&item)));
        ae::AEGetDescData(&item, bytes.data(), ae::Size(bytes.size()));
        ae::AEDisposeDesc(&item);
        std::string path;
        if (carbon::ResolveAliasRecordToPath(nullptr, bytes.data(), bytes.size(), path, nullptr) == carbon::noErr)
            paths.push_back(path);
    }
    ae::AEDisposeDesc(&list);
    return paths;
}

ae::OSErr HandleFinderEvent(const ae::AppleEvent* event, ae::AppleEvent*, ae::SRefCon)
{
    if (!event) return ae::paramErr;
    const uint32_t eventClass = Attribute(*event, ae::keyEventClassAttr);
    const uint32_t eventID = Attribute(*event, ae::keyEventIDAttr);
    const std::vector<std::string> paths = ItemPaths(*event);
    if (sObserver) sObserver(eventClass, eventID, paths);
    OSStatus status = 0;
    if (eventClass == ae::FourCharCode("aevt") && eventID == ae::FourCharCode("odoc")) {
        // A failed item does not stop the rest; the last error is the one reported.
        for (const std::string& path : paths)
            if (OSStatus err = LSOpenPath(path)) status = err;
    } else if (eventClass == ae::FourCharCode("misc") &&
               (eventID == ae::FourCharCode("mvis") || eventID == ae::FourCharCode("slct"))) {
        if (!paths.empty()) status = LSRevealItems(paths);
    }
    // OSErr is 16 bits wide: -10814 passes through, while a status such as 40000 becomes -1
    // instead of being truncated to another code.
    return ae::OSErr(status == 0 ? 0 : status < -32768 || status > 32767 ? -1 : status);
}

[[maybe_unused]] const bool kInstalled = [] {
    ae::AERegisterApplicationStandIn(kFinderSignature, &HandleFinderEvent);
    return true;
}();

} // namespace

void SetFinderObserver(FinderObserver observer) { sObserver = observer; }

} // namespace platform::launchservices
