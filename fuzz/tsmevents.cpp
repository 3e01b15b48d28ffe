// Input-method events from outside: 'tsvc' updates with arbitrary text,
// confirmed lengths, highlight range arrays and document references, and
// 'unim' events with arbitrary key records, given to the dispatcher of the
// text engine; the engine's text stays within what it was sent, the active
// input area inside the text, and drawing the underlines stays in bounds.
//
// Input: records of a kind byte, a 32-bit value and a 16-bit length, then
// that many bytes (the text or the range array).
#include <cairo.h>

#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/appleevents/AEDescriptors.h"
#include "platform/carbon/TextServices.h"
#include "textedit/atsuedit/AtsuEdit.h"

namespace {

fuzz_support::QuietAssert gAsserts;
namespace ae = platform::appleevents;
namespace carbon = platform::carbon;

uint32_t BE(const uint8_t* p, int n)
{
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = v << 8 | p[i];
    return v;
}

void PutLong(ae::AppleEvent* event, ae::AEKeyword key, uint32_t value)
{
    uint8_t b[4] = {uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)};
    ae::AEPutParamPtr(event, key, ae::typeSInt32, b, 4);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool sInstalled = (InstallAssertDelegate(&gAsserts), true);
    (void)sInstalled;
    if (size > 1 << 14) return 0;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 200, 60);
    cairo_t* cr = cairo_create(surface);
    AtsuEdit e;
    e.SetPort(cr, 200, 60);
    e.SetBounds({0, 0, 60, 200});
    e.SetFocus(true);
    size_t sent = 0;
    size_t at = 0;
    while (size - at >= 7) {
        uint8_t kind = data[at];
        uint32_t value = BE(data + at + 1, 4);
        size_t length = std::min<size_t>(BE(data + at + 5, 2), size - at - 7);
        const uint8_t* bytes = data + at + 7;
        at += 7 + length;
        ae::AppleEvent event{};
        ae::AEInitializeDesc(&event);
        ae::AEDesc address{};
        ae::AEInitializeDesc(&address);
        ae::OSType id = (kind & 3) == 0 ? carbon::kUpdateActiveInputArea
                        : (kind & 3) == 1 ? carbon::kUnicodeNotFromInputMethod
                        : (kind & 3) == 2 ? carbon::kOffset2Pos
                                          : ae::OSType(value);
        ae::AECreateAppleEvent(carbon::kTextServiceClass, id, &address, ae::kAutoGenerateReturnID,
                               ae::kAnyTransactionID, &event);
        PutLong(&event, carbon::keyAETSMDocumentRefcon, (kind & 4) ? value : e.Token());
        if (id == carbon::kUnicodeNotFromInputMethod) {
            ae::AEPutParamPtr(&event, carbon::keyAETSMEventRecord, carbon::typeEventRecord, bytes,
                              long(std::min<size_t>(length, 16)));
            if (length > 16)
                ae::AEPutParamPtr(&event, carbon::keyAETheData, ae::typeUnicodeText, bytes + 16, long(length - 16));
        } else {
            size_t textLength = std::min<size_t>(length, kind >> 3 << 1);
            ae::AEPutParamPtr(&event, carbon::keyAETheData, ae::typeUnicodeText, bytes, long(textLength));
            sent += textLength / 2;
            PutLong(&event, carbon::keyAEFixLength, value);
            PutLong(&event, carbon::keyAEOffset, value);
            ae::AEPutParamPtr(&event, carbon::keyAEHiliteRange, carbon::typeTextRangeArray, bytes + textLength,
                              long(length - textLength));
        }
        ae::AppleEvent reply{};
        ae::AEInitializeDesc(&reply);
        HandleTSMEvent(&event, &reply, 0);
        ae::AEDisposeDesc(&event);
        ae::AEDisposeDesc(&reply);
        uint32_t total = e.GetTextLength();
        fuzz_support::Check(e.mSelStart <= e.mSelEnd && e.mSelEnd <= total);
        if (e.mInlineHoleStart >= 0)
            fuzz_support::Check(uint32_t(e.mInlineHoleStart) + uint32_t(std::max(e.mInlineHoleLength, 0)) <=
                                total + 1);
    }
    fuzz_support::Check(e.GetTextLength() <= sent + size);
    e.Draw();
    e.SetFocus(false);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return 0;
}
