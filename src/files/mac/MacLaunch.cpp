// The FSSpec layer's launch and reveal: ShowOnDisk shows the item selected
// in a file-manager window; Launch starts an application, hands a document
// to its running creator, and otherwise asks the desktop shell to open it.
#include <ombrix/globals.h>
#include <ombrix/threads.h>

#include "files/mac/FileManagerUtilities.h"
#include "files/mac/FolderItemImpMac2.h"
#include "files/mac/MacNames.h"
#include "platform/appleevents/AEDescriptors.h"
#include "platform/appleevents/AEDispatch.h"
#include "platform/carbon/Aliases.h"
#include "platform/carbon/Processes.h"
#include "platform/launchservices/LaunchServices.h"

namespace carbon = platform::carbon;
namespace ae = platform::appleevents;
namespace ls = platform::launchservices;

namespace {

constexpr uint32_t Code(const char (&text)[5])
{
    return uint32_t(uint8_t(text[0])) << 24 | uint32_t(uint8_t(text[1])) << 16 | uint32_t(uint8_t(text[2])) << 8 |
           uint8_t(text[3]);
}

} // namespace

// An open-documents event addressed to the process, the items as aliases.
ae::OSErr BuildOpenDocumentEvent(const carbon::ProcessSerialNumber* process, const carbon::FSSpec* specs,
                                 short count, ae::AppleEvent* event)
{
    if (!process || !event) return ae::paramErr;
    uint8_t psn[8];
    for (int i = 0; i < 4; ++i) {
        psn[i] = uint8_t(process->highLongOfPSN >> (24 - 8 * i));
        psn[4 + i] = uint8_t(process->lowLongOfPSN >> (24 - 8 * i));
    }
    ae::AEDesc target{ae::typeNull, nullptr}, list{ae::typeNull, nullptr};
    ae::OSErr err = ae::AECreateDesc(ae::typeProcessSerialNumber, psn, 8, &target);
    if (!err) err = ae::AECreateList(nullptr, 0, false, &list);
    for (short i = 0; !err && i < count && specs; ++i) {
        carbon::AliasRecord alias;
        err = carbon::NewAlias(nullptr, specs[i], alias);
        if (!err) err = ae::AEPutPtr(&list, 0, ae::typeAlias, alias.data(), ae::Size(alias.size()));
    }
    if (!err) err = ae::AECreateAppleEvent(ae::kCoreEventClass, ae::kAEOpenDocuments, &target, -1, 0, event);
    if (!err) err = ae::AEPutParamDesc(event, ae::keyDirectObject, &list);
    ae::AEDisposeDesc(&list);
    ae::AEDisposeDesc(&target);
    return err;
}

void FolderItemImpMac::ShowOnDisk()
{
    const carbon::FSSpec spec = SpecNow();
    carbon::FlushVol(spec.vRefNum);
    const uint32_t start = RuntimeTicks();
    FinderUpdate(1, &spec);
    // The shell gets a second to take in the update; other threads run meanwhile.
    while (RuntimeTicks() - start < 60) YieldToNextThread();
    FinderReveal(1, &spec);
}

void FolderItemImpMac2::ShowOnDisk() { FolderItemImpMac::ShowOnDisk(); }

bool FolderItemImpMac::Launch(const string&, bool activate)
{
    ResetLastErrorCode();
    const carbon::FSSpec spec = SpecNow();
    carbon::OSType type = 0, creator = 0;
    const carbon::OSErr info = carbon::FSpGetFInfo(spec, type, creator);
    bool finder = false;
    if (info != carbon::noErr) {
        if (!(info == carbon::fnfErr && Exists())) {
            SetLastErrorCode(info);
            return false;
        }
        finder = true;
    }
    if (!finder && (type == Code("APPL") || type == Code("APPC") || type == Code("appe") || type == Code("cdev"))) {
        SetLastErrorCode(ls::LSLaunchApplication(DiskPath(), {}, activate));
        return true;
    }
    if (!finder && creator != 0 && creator == carbon::CurrentProcessSignature()) {
        // The creator is this application: it gets the document itself.
        carbon::ProcessSerialNumber self{0, carbon::kCurrentProcess};
        ae::AppleEvent event{ae::typeNull, nullptr};
        ae::OSErr err = BuildOpenDocumentEvent(&self, &spec, 1, &event);
        if (!err) err = ae::AESend(&event, nullptr, ae::kAENoReply, ae::kAENormalPriority, -1, nullptr, nullptr);
        ae::AEDisposeDesc(&event);
        if (!err) return true;
    }
    // No application known for the creator: the desktop shell opens it.
    if (activate) SetLastErrorCode(FinderActivate());
    SetLastErrorCode(FinderLaunch(1, &spec));
    return true;
}
