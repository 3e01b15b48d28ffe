#include "platform/carbon/TextServices.h"


#include "platform/appleevents/AEDescriptors.h"
#include "platform/appleevents/AEDispatch.h"
#include "platform/carbon/Processes.h"
#include "platform/carbon/TextServicesTE.h"

namespace platform::carbon {

struct TSMDocumentRecord {
    long refCon = 0;
    TSMTERec* tsmte = nullptr;  // the TextEdit glue record of a 'tmTE' document, owned
};

namespace {

namespace ae = platform::appleevents;

TSMDocumentID sActive = nullptr;

// Descriptor data is big-endian, as the Apple Event Manager keeps it.
void Put(std::string& out, uint32_t v, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i) out += char((v >> (8 * i)) & 0xFF);
}

std::string BigEndianText(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text) Put(out, c, 2);
    return out;
}

OSErr PutLong(ae::AppleEvent* event, ae::AEKeyword key, int32_t value)
{
    std::string bytes;
    Put(bytes, uint32_t(value), 4);
    return ae::AEPutParamPtr(event, key, ae::typeSInt32, bytes.data(), 4);
}
int32_t sSecureInput = 0;

// A 'tsvc' event to ourselves naming the active document.
struct TSMEvent {
    ae::AppleEvent event{};
    ae::AppleEvent reply{};
    explicit TSMEvent(OSType id)
    {
        ae::AEInitializeDesc(&event);
        ae::AEInitializeDesc(&reply);
        // The process itself: serial number {0, kCurrentProcess}, big-endian.
        const uint8_t self[8] = {0, 0, 0, 0, 0, 0, 0, uint8_t(kCurrentProcess)};
        ae::AEDesc address{};
        ae::AECreateDesc(ae::typeProcessSerialNumber, self, sizeof self, &address);
        ae::AECreateAppleEvent(kTextServiceClass, id, &address, ae::kAutoGenerateReturnID, ae::kAnyTransactionID,
                               &event);
        ae::AEDisposeDesc(&address);
        PutLong(&event, keyAETSMDocumentRefcon, static_cast<int32_t>(sActive->refCon));
    }
    ~TSMEvent()
    {
        ae::AEDisposeDesc(&event);
        ae::AEDisposeDesc(&reply);
    }
    OSErr Send()
    {
        return ae::AESend(&event, &reply, ae::kAEWaitReply, ae::kAENormalPriority, ae::kAEDefaultTimeout, nullptr,
                          nullptr);
    }
};

} // namespace

OSErr NewTSMDocument(int16_t interfaceCount, const OSType* interfaceTypes, TSMDocumentID* document, long refCon)
{
    if (!document || interfaceCount < 1 || !interfaceTypes) return -50;
    auto* made = new TSMDocumentRecord{refCon};
    // A TextEdit document: refCon is where its glue record goes.
    for (int16_t i = 0; i < interfaceCount; ++i)
        if (interfaceTypes[i] == kTSMTEInterfaceType && refCon) {
            made->tsmte = new TSMTERec;
            made->refCon = 0;
            *reinterpret_cast<TSMTERecHandle*>(refCon) = made->tsmte;
        }
    *document = made;
    return 0;
}

OSErr DeleteTSMDocument(TSMDocumentID document)
{
    if (!document) return kTSMNoSuchDocumentErr;
    if (sActive == document) sActive = nullptr;
    delete document->tsmte;
    delete document;
    return 0;
}

OSErr ActivateTSMDocument(TSMDocumentID document)
{
    if (!document) return kTSMNoSuchDocumentErr;
    sActive = document;
    return 0;
}

OSErr DeactivateTSMDocument(TSMDocumentID document)
{
    if (!document) return kTSMNoSuchDocumentErr;
    if (sActive == document) sActive = nullptr;
    return 0;
}

TSMDocumentID ActiveTSMDocument() { return sActive; }

TSMTERecHandle TSMTERecordOf(TSMDocumentID document) { return document ? document->tsmte : nullptr; }

int32_t EnableSecureEventInput() { return ++sSecureInput, 0; }
int32_t DisableSecureEventInput()
{
    if (sSecureInput > 0) --sSecureInput;
    return 0;
}
int32_t SecureEventInputCount() { return sSecureInput; }

std::string TextRangeArrayBytes(const std::vector<TextRange>& ranges)
{
    std::string out;
    Put(out, uint32_t(ranges.size()), 2);
    for (const TextRange& r : ranges) {
        Put(out, uint32_t(r.start), 4);
        Put(out, uint32_t(r.end), 4);
        Put(out, uint16_t(r.style), 2);
    }
    return out;
}

OSErr InputMethodUpdate(const std::u16string& text, int32_t confirmedBytes, const std::vector<TextRange>& ranges,
                        bool withRanges)
{
    if (!sActive) return kTSMNoSuchDocumentErr;
    OSErr glued = 0;
    if (TSMTEHandleUpdate(sActive, text, confirmedBytes, ranges, &glued)) return glued;
    TSMEvent e(kUpdateActiveInputArea);
    std::string units = BigEndianText(text);
    ae::AEPutParamPtr(&e.event, keyAETheData, ae::typeUnicodeText, units.data(), long(units.size()));
    PutLong(&e.event, keyAEFixLength, confirmedBytes);
    if (withRanges) {
        std::string tray = TextRangeArrayBytes(ranges);
        ae::AEPutParamPtr(&e.event, keyAEHiliteRange, typeTextRangeArray, tray.data(), long(tray.size()));
    }
    return e.Send();
}

OSErr InputMethodOffsetToPos(int32_t offset, int16_t* v, int16_t* h)
{
    if (!sActive) return kTSMNoSuchDocumentErr;
    TSMEvent e(kOffset2Pos);
    PutLong(&e.event, keyAEOffset, offset);
    OSErr err = e.Send();
    uint8_t point[4] = {};
    ae::DescType type = 0;
    ae::Size size = 0;
    if (err == 0 && ae::AEGetParamPtr(&e.reply, keyAEPoint, typeQDPoint, &type, point, sizeof point, &size) == 0) {
        if (v) *v = int16_t(point[0] << 8 | point[1]);
        if (h) *h = int16_t(point[2] << 8 | point[3]);
    }
    return err;
}

OSErr InputMethodRequest(OSType eventID)
{
    if (!sActive) return kTSMNoSuchDocumentErr;
    TSMEvent e(eventID);
    PutLong(&e.event, keyAEOffset, 0);
    return e.Send();
}

OSErr BuildUnicodeNotFromIMEvent(const std::u16string& text, uint16_t modifiers, uint32_t message,
                                 ae::AppleEvent* event)
{
    if (!sActive) return kTSMNoSuchDocumentErr;
    TSMEvent e(kUnicodeNotFromInputMethod);
    // what (keyDown 3), message, when, where, modifiers.
    std::string record;
    Put(record, 3, 2);
    Put(record, message, 4);
    Put(record, 0, 4);
    Put(record, 0, 4);
    Put(record, modifiers, 2);
    ae::AEPutParamPtr(&e.event, keyAETSMEventRecord, typeEventRecord, record.data(), long(record.size()));
    std::string units = BigEndianText(text);
    ae::AEPutParamPtr(&e.event, keyAETheData, ae::typeUnicodeText, units.data(), long(units.size()));
    return ae::AEDuplicateDesc(&e.event, event);
}

OSErr InputMethodUnicodeNotFromIM(const std::u16string& text, uint16_t modifiers, uint32_t message)
{
    ae::AppleEvent event{};
    if (OSErr err = BuildUnicodeNotFromIMEvent(text, modifiers, message, &event)) return err;
    ae::AppleEvent reply{};
    ae::AEInitializeDesc(&reply);
    OSErr err = ae::AESend(&event, &reply, ae::kAEWaitReply, ae::kAENormalPriority, ae::kAEDefaultTimeout, nullptr,
                           nullptr);
    ae::AEDisposeDesc(&event);
    ae::AEDisposeDesc(&reply);
    return err;
}

} // namespace platform::carbon
