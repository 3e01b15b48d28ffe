// Apple event descriptors of plug-ins wrapped in AppleEvent,
// AppleEventDescList and AppleEventObjectSpecifier objects, and the
// descriptors such objects hold. Passing ownership hands the descriptor to
// the object; otherwise the object keeps a copy and the plug-in its own.
#include <ombrix/plugin.h>

#include "app/appleevents/AppleEventObject.h"
#include "platform/appleevents/AEDescriptors.h"

namespace {

RuntimeObject* Wrap(ObjectDefinition* definition, AEDesc* given, bool passOwnership)
{
    if (!given) return nullptr;
    auto* desc = reinterpret_cast<ae::AEDesc*>(given);
    ae::AEDesc own{};
    ae::AEInitializeDesc(&own);
    if (passOwnership) {
        own = *desc;
    } else if (ae::AEDuplicateDesc(desc, &own) != ae::noErr) {
        // A copy that failed never takes the plug-in's own descriptor instead.
        ae::AEDisposeDesc(&own);
        return nullptr;
    }
    return NewAppleEventDescObject(definition, &own);
}

} // namespace

extern "C" OMBRIX_API RuntimeObject* OMBRBuildAppleEvent(AEDesc* desc, bool passOwnership)
{
    RuntimeObject* object = Wrap(AppleEventClass(), desc, passOwnership);
    if (object) AEObjectFields(object)->Timeout = -1;
    return object;
}

extern "C" OMBRIX_API RuntimeObject* OMBRBuildAEDescList(AEDesc* desc, bool passOwnership)
{
    return Wrap(AppleEventDescListClass(), desc, passOwnership);
}

extern "C" OMBRIX_API RuntimeObject* OMBRBuildAEObjSpecifier(AEDesc* desc, bool passOwnership)
{
    return Wrap(AppleEventObjectSpecifierClass(), desc, passOwnership);
}

extern "C" OMBRIX_API AEDesc* OMBRAccessAppleEvent(RuntimeObject* event)
{
    return event ? reinterpret_cast<AEDesc*>(&AEObjectFields(event)->event) : nullptr;
}

extern "C" OMBRIX_API AEDesc* OMBRAccessAppleEventReply(RuntimeObject* event)
{
    return event ? reinterpret_cast<AEDesc*>(AEObjectFields(event)->replyPtr) : nullptr;
}
