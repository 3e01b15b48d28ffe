/*
 * Exercises UTF-8 encoding, lenient and strict decoding, and stepping by characters over byte
 * ranges bounded by pointers. The lenient decoder goes by the lead byte alone and reads missing
 * bytes as zero, while the strict one refuses malformed input. The stepping functions move the
 * caller's pointer and stop at the given bound.
 */
#include "text/UTF8.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(UTF8, EncodeLengthsAndBytes)
{
    struct Case {
        uint32_t cp;
        const char* bytes;
        int length;
    };
    // The values sit at the edges of each length. The encoder does not refuse the surrogate D800
    // or values above 10FFFF; only 0x200000, which needs 22 bits where the four-byte form holds
    // 21, gives length 0.
    for (Case c : {Case{0x41, "A", 1}, Case{0x7F, "\x7F", 1}, Case{0x80, "\xC2\x80", 2}, Case{0x7FF, "\xDF\xBF", 2},
                   Case{0x800, "\xE0\xA0\x80", 3}, Case{0xFFFF, "\xEF\xBF\xBF", 3},
                   Case{0xD800, "\xED\xA0\x80", 3}, Case{0x10000, "\xF0\x90\x80\x80", 4},
                   Case{0x1FFFFF, "\xF7\xBF\xBF\xBF", 4}, Case{0x200000, "", 0}}) {
        // Four bytes plus the closing zero; the x filling proves that the encoder wrote that zero
        // itself.
        char out[5] = {'x', 'x', 'x', 'x', 'x'};
        EXPECT_EQ(UTF8Encode(c.cp, out), c.length) << std::hex << c.cp;
        EXPECT_EQ(std::string(out, size_t(c.length)), std::string(c.bytes, size_t(c.length)));
        EXPECT_EQ(out[c.length], 0) << "a zero byte follows";
    }
}

TEST(UTF8, DecodeAndAdvanceFollowLeadByte)
{
    struct Case {
        std::string bytes;
        uint32_t cp;
        long advance;
    };
    for (const Case& c : {Case{"A", 0x41, 1}, Case{"\xC3\xA9", 0xE9, 2}, Case{"\xE2\x82\xAC", 0x20AC, 3},
                          Case{"\xF0\x9F\x98\x80", 0x1F600, 4},
                          // a stray continuation byte reads as a four-byte form
                          Case{"\x80\x81\x82\x83", (0x01 << 12) | (0x02 << 6) | 0x03, 4},
                          // truncated at the end: missing bytes read as zero, nothing beyond end
                          Case{"\xE2\x82", (0x2 << 12) | (0x02 << 6), 2}, Case{"\xF0", 0, 1}}) {
        // Copy into a buffer of exactly that size so a read past it would show under ASan.
        auto* buffer = new char[c.bytes.size()];
        std::memcpy(buffer, c.bytes.data(), c.bytes.size());
        const char* end = buffer + c.bytes.size();
        EXPECT_EQ(UTF8Decode(buffer, end), c.cp);
        const char* p = buffer;
        EXPECT_EQ(UTF8DecodeAndAdvance(&p, end), c.cp);
        EXPECT_EQ(p - buffer, c.advance);
        delete[] buffer;
    }
}

TEST(UTF8, AdvanceAndBackupStayInBounds)
{
    // The literal is split because A is a hex digit and would otherwise be read as part of the
    // escape \xAC.
    const char text[] = "\xE2\x82\xAC" "A";
    const char* start = text;
    const char* end = text + 4;
    const char* p = start;
    AdvanceUTF8(&p, end, 1);
    EXPECT_EQ(p, text + 3);
    AdvanceUTF8(&p, end, 5);
    EXPECT_EQ(p, end);
    AdvanceUTF8(&p, end, 1);
    EXPECT_EQ(p, end);
    p = start;
    AdvanceUTF8(&p, end, 0);
    EXPECT_EQ(p, start);

    p = end;
    BackupUTF8(&p, start, 1);
    EXPECT_EQ(p, text + 3);
    p = end;
    BackupUTF8(&p, start, 2);
    EXPECT_EQ(p, start);
    BackupUTF8(&p, start, 1);
    EXPECT_EQ(p, start);

    // Only continuation bytes: backing up stops on start.
    const char tail[] = "\x82\x82\x82";
    p = tail + 3;
    BackupUTF8(&p, tail, 1);
    EXPECT_EQ(p, tail);
}

TEST(UTF8, StrictDecodeRejectsMalformedSequences)
{
    // In order: three overlong forms, a surrogate, a value above 10FFFF, a five-byte form, a stray
    // continuation byte, a cut-off sequence and a wrong second byte. None contains a zero byte, so
    // strlen finds the end.
    for (const char* bad : {"\xC0\x80", "\xC1\xBF", "\xE0\x80\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF8\x88\x80\x80\x80",
                            "\x80", "\xC3", "\xE2\x28\xA1"}) {
        uint32_t cp;
        int n;
        EXPECT_FALSE(UTF8DecodeStrict(bad, bad + std::strlen(bad), &cp, &n)) << bad;
    }
    uint32_t cp;
    int n;
    const char* good = "\xF4\x8F\xBF\xBF";
    EXPECT_TRUE(UTF8DecodeStrict(good, good + 4, &cp, &n));
    EXPECT_EQ(cp, 0x10FFFFu);
    EXPECT_EQ(n, 4);
}

} // namespace
