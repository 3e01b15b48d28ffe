// Stand-in for the Apple Event Manager's data model: descriptors, their
// type codes, the keywords of parameters and attributes, and the result
// codes. Descriptors live in this process's memory only.
//
// Byte order: the data of numbers, codes, addresses and 'utxt' text is kept
// big-endian, the order Apple-event data has on the original platform, so
// that descriptors built from bytes (text templates, plug-ins) mean the same
// here. Callers convert at their boundary.
#pragma once

#include <cstdint>

#include "platform/carbon/ResourceFile.h"

namespace platform::appleevents {

using carbon::FourCharCode;
using OSType = uint32_t;
using OSErr = int16_t;
using DescType = OSType;
using AEKeyword = OSType;
using AEEventClass = OSType;
using AEEventID = OSType;
using Size = long;
using AEReturnID = int16_t;
using AETransactionID = int32_t;
using AESendMode = int32_t;
using AESendPriority = int16_t;
using SRefCon = intptr_t;

// A descriptor: a type code and the data it owns (nil for none). Copying
// the struct shares the data; exactly one holder disposes of it.
struct AEDataStorageType;
using AEDataStorage = AEDataStorageType*;
struct AEDesc {
    DescType descriptorType;
    AEDataStorage dataHandle;
};
using AEDescList = AEDesc;
using AERecord = AEDesc;
using AppleEvent = AEDesc;
using AEAddressDesc = AEDesc;

// ---- Descriptor types
constexpr DescType typeNull = FourCharCode("null");
constexpr DescType typeWildCard = FourCharCode("****");
constexpr DescType typeAEList = FourCharCode("list");
constexpr DescType typeAERecord = FourCharCode("reco");
constexpr DescType typeAppleEvent = FourCharCode("aevt");
constexpr DescType typeSInt16 = FourCharCode("shor");
constexpr DescType typeSInt32 = FourCharCode("long");
constexpr DescType typeUInt32 = FourCharCode("magn");
constexpr DescType typeSInt64 = FourCharCode("comp");
constexpr DescType typeIEEE32BitFloatingPoint = FourCharCode("sing");
constexpr DescType typeIEEE64BitFloatingPoint = FourCharCode("doub");
constexpr DescType typeBoolean = FourCharCode("bool");
constexpr DescType typeTrue = FourCharCode("true");
constexpr DescType typeFalse = FourCharCode("fals");
constexpr DescType typeChar = FourCharCode("TEXT");
constexpr DescType typeUnicodeText = FourCharCode("utxt");
constexpr DescType typeStyledText = FourCharCode("STXT");
constexpr DescType typeType = FourCharCode("type");
constexpr DescType typeEnumerated = FourCharCode("enum");
constexpr DescType typeKeyword = FourCharCode("keyw");
constexpr DescType typeProperty = FourCharCode("prop");
constexpr DescType typeFSS = FourCharCode("fss ");
constexpr DescType typeFileURL = FourCharCode("furl");
constexpr DescType typeAlias = FourCharCode("alis");
constexpr DescType typeObjectSpecifier = FourCharCode("obj ");
constexpr DescType typeRangeDescriptor = FourCharCode("rang");
constexpr DescType typeCompDescriptor = FourCharCode("cmpd");
constexpr DescType typeAbsoluteOrdinal = FourCharCode("abso");
constexpr DescType typeObjectBeingExamined = FourCharCode("exmn");
constexpr DescType typeProcessSerialNumber = FourCharCode("psn ");
constexpr DescType typeApplSignature = FourCharCode("sign");
constexpr DescType typeApplicationBundleID = FourCharCode("bund");
constexpr DescType typeKernelProcessID = FourCharCode("kpid");
constexpr DescType typeMachPort = FourCharCode("port");
constexpr DescType typeScript = FourCharCode("scpt");

// ---- Keywords of parameters and attributes
constexpr AEKeyword keyDirectObject = FourCharCode("----");
constexpr AEKeyword keyErrorNumber = FourCharCode("errn");
constexpr AEKeyword keyEventClassAttr = FourCharCode("evcl");
constexpr AEKeyword keyEventIDAttr = FourCharCode("evid");
constexpr AEKeyword keyAddressAttr = FourCharCode("addr");
constexpr AEKeyword keyReturnIDAttr = FourCharCode("rtid");
constexpr AEKeyword keyTransactionIDAttr = FourCharCode("tran");
constexpr AEKeyword keyReplyPortAttr = FourCharCode("repp");
constexpr AEKeyword keyTimeoutAttr = FourCharCode("timo");
constexpr AEKeyword keyAEDesiredClass = FourCharCode("want");
constexpr AEKeyword keyAEContainer = FourCharCode("from");
constexpr AEKeyword keyAEKeyForm = FourCharCode("form");
constexpr AEKeyword keyAEKeyData = FourCharCode("seld");
constexpr AEKeyword keyAERangeStart = FourCharCode("star");
constexpr AEKeyword keyAERangeStop = FourCharCode("stop");
constexpr AEKeyword keyAECompOperator = FourCharCode("relo");
constexpr AEKeyword keyAEObject1 = FourCharCode("obj1");
constexpr AEKeyword keyAEObject2 = FourCharCode("obj2");

// ---- Event classes and IDs
constexpr AEEventClass kCoreEventClass = FourCharCode("aevt");
constexpr AEEventID kAEAnswer = FourCharCode("ansr");
constexpr AEEventID kAEOpenApplication = FourCharCode("oapp");
constexpr AEEventID kAEOpenDocuments = FourCharCode("odoc");
constexpr AEEventID kAEQuitApplication = FourCharCode("quit");
constexpr AEEventID kAEShowPreferences = FourCharCode("pref");

// ---- Object specifiers
constexpr DescType cProperty = FourCharCode("prop");
constexpr DescType formPropertyID = FourCharCode("prop");
constexpr DescType formAbsolutePosition = FourCharCode("indx");
constexpr DescType formUniqueID = FourCharCode("ID  ");
constexpr DescType formName = FourCharCode("name");
constexpr DescType formTest = FourCharCode("test");
constexpr DescType formRange = FourCharCode("rang");

// ---- Sending
enum : AESendMode {
    kAENoReply = 0x1,
    kAEQueueReply = 0x2,
    kAEWaitReply = 0x3,
    kAENeverInteract = 0x10,
    kAECanInteract = 0x20,
    kAEAlwaysInteract = 0x30,
    kAECanSwitchLayer = 0x40,
};
constexpr AESendPriority kAENormalPriority = 0;
constexpr AEReturnID kAutoGenerateReturnID = -1;
constexpr AETransactionID kAnyTransactionID = 0;
constexpr long kAEDefaultTimeout = -1;
constexpr long kNoTimeOut = -2;

// ---- Result codes
constexpr OSErr noErr = 0;
constexpr OSErr paramErr = -50;
constexpr OSErr memFullErr = -108;
constexpr OSErr procNotFound = -600;  // no process has that address
constexpr OSErr errAECoercionFail = -1700;
constexpr OSErr errAEDescNotFound = -1701;
constexpr OSErr errAECorruptData = -1702;
constexpr OSErr errAEWrongDataType = -1703;
constexpr OSErr errAENotAEDesc = -1704;
constexpr OSErr errAEBadListItem = -1705;
constexpr OSErr errAENotAppleEvent = -1707;
constexpr OSErr errAEEventNotHandled = -1708;
constexpr OSErr errAEUnknownSendMode = -1710;
constexpr OSErr errAEUnknownAddressType = -1716;
constexpr OSErr errAEHandlerNotFound = -1717;
constexpr OSErr errAEIllegalIndex = -1719;

// Descriptor data larger than this is refused with memFullErr.
constexpr Size kMaxDescriptorData = Size(256) << 20;

} // namespace platform::appleevents
