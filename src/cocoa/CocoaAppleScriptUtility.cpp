#include "cocoa/CocoaAppleScriptUtility.h"

#include <ombrix/assert.h>
#include <ombrix/cocoa.h>
#include <ombrix/exceptions.h>
#include <ombrix/variants.h>

#include <cstdint>

#include "cocoa/NSStringOXXtra.h"
#include "cocoa/calls/CocoaCallReports.h"
#include "core/exceptions/ExceptionClasses.h"
#include "core/util/Assert.h"
#include "files/folderitems/FolderItemObject.h"
#include "platform/carbon/Processes.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/osa/AppleScript.h"
#include "values/arrays/ArrayModel.h"

namespace {

namespace objc = platform::objc;
namespace ae = platform::appleevents;
namespace osa = platform::osa;

std::string Described(const objc::Object* object) { return object ? object->DescriptionText() : "(null)"; }

string Text(const std::string& utf8) { return string::FromBytes(utf8.data(), utf8.size(), kEncodingUTF8); }

// The list of the arguments' texts; nil when there is none. An argument of
// a kind no script takes is reported and skipped; numbers, objects and the
// like are skipped without a word.
ae::AppleEventDescriptor* ArgumentList(RuntimeArray* arguments)
{
    if (!arguments) return nullptr;
    const int32_t ubound = RuntimeUBound(arguments);
    if (!IsLinearArrayOf(arguments, {kArrayObject})) {
        RaiseExceptionClass(TypeMismatchExceptionClass());
        return nullptr;
    }
    ae::AppleEventDescriptor* list = nullptr;
    long strings = 0;
    for (int32_t i = 0; i <= ubound; ++i) {
        // The array keeps the element alive for the whole loop, so the
        // reference the read hands over goes at once (no compiled code can
        // run from that release: the count stays above zero).
        RuntimeObject* const element = RuntimeDirectReadObjectArray(arguments, i);
        RuntimeUnlockObject(element);
        switch (const int32_t varType = VarType(element)) {
        case kVarTypeString: {
            objc::String* text = StringWithOXString(string::Adopt(VariantToString(element)));
            ae::AppleEventDescriptor* item = ae::AppleEventDescriptor::descriptorWithString(text);
            if (!item) break;
            if (!list) list = ae::AppleEventDescriptor::listDescriptor();
            if (list) list->insertDescriptor(item, ++strings);
            break;
        }
        case kVarTypeInteger:
        case kVarTypeLong:
        case kVarTypeDouble:
        case kVarTypeObject:
        case kVarTypeBoolean:
        case kVarTypePtr:
        case kVarTypeStructure: break;
        default:
            (void)varType;
            DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, kAppleScriptSource, 77, "false",
                                     "Data type not supported for param");
            break;
        }
    }
    return list;
}

// The open-application event to this process.
ae::AppleEventDescriptor* OpenApplicationEvent()
{
    const uint8_t psn[8] = {0, 0, 0, 0, 0, 0, 0, uint8_t(platform::carbon::kCurrentProcess)};
    ae::AppleEventDescriptor* target =
        ae::AppleEventDescriptor::descriptorWithDescriptorType(ae::typeProcessSerialNumber, psn, sizeof psn);
    return ae::AppleEventDescriptor::appleEventWithEventClass(ae::kCoreEventClass, ae::kAEOpenApplication, target,
                                                              ae::kAutoGenerateReturnID, ae::kAnyTransactionID);
}

} // namespace

string RunAppleScriptFile(const string& posixPath, RuntimeArray* arguments)
{
    objc::AutoreleaseScope pool;
    objc::String* path = StringWithOXString(posixPath);
    const std::string unableToRun = "ERROR unable to run AppleScript file " + Described(path);
    objc::URL* url = objc::URL::fileURLWithPath(path);
    if (!path || !url) return Text(unableToRun);

    objc::Dictionary* error = nullptr;
    const objc::Ref<osa::AppleScript> script =
        objc::Ref<osa::AppleScript>::Adopt(osa::AppleScript::LoadContentsOfURL(url, &error));
    if (!script) return Text(unableToRun);

    ae::AppleEventDescriptor* list = ArgumentList(arguments);
    ae::AppleEventDescriptor* event = OpenApplicationEvent();
    if (event && list) event->setParamDescriptor(list, ae::keyDirectObject);

    error = nullptr;
    ae::AppleEventDescriptor* answer = script->executeAppleEvent(event, &error);
    if (answer) return OXString(answer->stringValue());
    objc::Object* number = error ? error->objectForKey(osa::NSAppleScriptErrorNumber()) : nullptr;
    objc::Object* message = error ? error->objectForKey(osa::NSAppleScriptErrorMessage()) : nullptr;
    return Text("Apple Event Error " + Described(number) + "-" + Described(message));
}

extern "C" OMBRIX_API stringStorage* ExecuteAppleScriptWithReturn(RuntimeObject* folderItem, RuntimeArray* arguments)
{
    if (!folderItem) {
        RaiseNilObjectException();
        return nullptr;
    }
    // An item without an implementation names no file: its path is "".
    FolderItemImp* imp = ImpOf(folderItem);
    const string path = imp ? imp->GetPOSIXPath() : string();
    return RunAppleScriptFile(path, arguments).ExtractStringStorage();
}

extern "C" OMBRIX_API stringStorage* ExecuteAppleScript(RuntimeObject* folderItem, RuntimeArray* arguments)
{
    return ExecuteAppleScriptWithReturn(folderItem, arguments);
}
