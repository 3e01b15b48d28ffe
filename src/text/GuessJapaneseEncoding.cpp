// GuessJapaneseEncoding: ISO-2022-JP, EUC-JP or Shift-JIS by the bytes of
// an unlabelled text.
#include <ombrix/textencodings.h>

#include "text/TextEncoding.h"
#include "text/TextEncodingObjects.h"

namespace {

// PlainASCII and EUCOrShiftJIS are the undecided states, in which Scan keeps reading; the others
// end it at once.
enum class Guess { PlainASCII, NewJIS, OldJIS, NECJIS, EUC, ShiftJIS, EUCOrShiftJIS };

bool In(int c, int first, int last) { return c >= first && c <= last; }
bool ShiftJISLead(int c) { return In(c, 0x81, 0x8D) || In(c, 0x8F, 0x9F); }

// Reads the text one byte at a time; -1 at the end.
struct Reader {
    const unsigned char* p;
    const unsigned char* end;
    // The end can be read repeatedly, and -1 lies outside every range tested with In, so a
    // sequence cut short needs no check of its own.
    int Next() { return p < end ? *p++ : -1; }
    bool AtEnd() const { return p >= end; }
};

// Looks for the first byte or pair that only one encoding allows. Pairs that fit both give
// EUCOrShiftJIS, and a later byte can still settle it. Bytes that match no branch, such as plain
// ASCII letters, leave the state alone.
Guess Scan(const unsigned char* bytes, long length)
{
    Reader r{bytes, bytes + length};
    Guess state = Guess::PlainASCII;
    while ((state == Guess::PlainASCII || state == Guess::EUCOrShiftJIS) && !r.AtEnd()) {
        const int c = r.Next();
        // After an escape the following bytes are used up even when they form no known sequence.
        if (c == 0x1B) {
            const int d = r.Next();
            if (d == 0x24) {
                const int e = r.Next();
                if (e == 0x42) state = Guess::NewJIS;
                else if (e == 0x40) state = Guess::OldJIS;
            } else if (d == 0x4B) {
                state = Guess::NECJIS;
            }
        } else if (ShiftJISLead(c)) {
            state = Guess::ShiftJIS;
        } else if (c == 0x8E) {
            const int d = r.Next();
            // The second byte decides: 8E 41 is Shift-JIS, while 8E B1 fits both and the scan goes
            // on.
            if (In(d, 0x40, 0x7E) || In(d, 0x80, 0xA0) || In(d, 0xE0, 0xFC)) state = Guess::ShiftJIS;
            else if (In(d, 0xA1, 0xDF)) state = Guess::EUCOrShiftJIS;
        } else if (In(c, 0xA1, 0xDF)) {
            int d = r.Next();
            if (In(d, 0xF0, 0xFE)) {
                state = Guess::EUC;
            } else if (In(d, 0xA1, 0xDF)) {
                state = Guess::EUCOrShiftJIS;
            } else if (In(d, 0xE0, 0xEF)) {
                state = Guess::EUCOrShiftJIS;
                // Goes on byte by byte, not in pairs, until a byte settles the question or one
                // below 0x40, or the end, stops the run. B1 E0 81 ends as Shift-JIS at the 81.
                while (d >= 0x40 && state == Guess::EUCOrShiftJIS) {
                    if (ShiftJISLead(d)) state = Guess::ShiftJIS;
                    else if (In(d, 0xFD, 0xFE)) state = Guess::EUC;
                    d = r.Next();
                }
            } else if (d <= 0x9F) {  // the end of the text included
                // B1 followed by 41, or B1 as the last byte, lands here.
                state = Guess::ShiftJIS;
            }
        } else if (In(c, 0xF0, 0xFE)) {
            state = Guess::EUC;
        } else if (In(c, 0xE0, 0xEF)) {
            const int d = r.Next();
            if (In(d, 0x40, 0x7E) || In(d, 0x80, 0xA0)) state = Guess::ShiftJIS;
            else if (In(d, 0xFD, 0xFE)) state = Guess::EUC;
            else if (In(d, 0xA1, 0xFC)) state = Guess::EUCOrShiftJIS;
        }
    }
    return state;
}

} // namespace

extern "C" OMBRIX_API RuntimeObject* guessJapaneseEncoding(stringStorage* s)
{
    if (!s) return getTextEncoding(int32_t(kEncodingASCII), 0, 0);
    // A text that has a label is believed without a look at its bytes.
    if (s->encoding != kEncodingUnknown) return AsObject(NewEncodingObject(s->encoding));
    switch (Scan(StorageBytes(s), long(s->length))) {
    case Guess::NewJIS:
    case Guess::OldJIS:
    case Guess::NECJIS: return getTextEncoding(0x820, 0, 0);
    case Guess::EUC: return getTextEncoding(0x920, 0, 0);
    case Guess::ShiftJIS: return getTextEncoding(0xA01, 0, 0);
    case Guess::PlainASCII:
    // Plain ASCII and undecided text both give nil, so the caller cannot tell them apart.
    case Guess::EUCOrShiftJIS: break;
    }
    return nullptr;
}
