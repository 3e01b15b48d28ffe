// The TextEdit style scrap ('styl'): a signed 16-bit count, then that many
// 20-byte ScrpSTElement records, all big-endian. Each element covers the
// text from its start to the next element's start.
#pragma once

#include <ombrix/atsuedit.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr size_t kScrpSTElementSize = 20;

void WriteScrpSTElement(uint8_t* at, const ScrpSTElement& element);
ScrpSTElement ReadScrpSTElement(const uint8_t* at);

std::string EncodeStyleScrap(const std::vector<ScrpSTElement>& elements);
// What a scrap's header says against its data: the elements the count
// gives (none for a count below 1 or data shorter than 2 bytes) and how
// many of them the data holds whole.
struct StyleScrapExtent {
    size_t given = 0;
    size_t held = 0;
    // Whether the scrap gives elements and its data holds them all.
    bool Whole() const { return given > 0 && held == given; }
};
StyleScrapExtent MeasureStyleScrap(const uint8_t* data, size_t size);

// The elements that lie wholly within size bytes, at most the count the
// scrap gives; none for a count below 1 or data shorter than 2 bytes.
std::vector<ScrpSTElement> DecodeStyleScrap(const uint8_t* data, size_t size);

// The two ways a scrap is read against the text of `length` bytes it styles.
//
// Strictly (a TextEdit record's runs): all the elements, or none when the
// scrap is bad: a count its data cannot hold, a start that is negative or
// at or past the end of the text (an empty text takes any start), or a
// start that is not after the one before it.
std::vector<ScrpSTElement> ReadStyleScrapStrict(const uint8_t* data, size_t size, int64_t length);
// Leniently (text taken in from elsewhere): the elements the data holds
// whole, at most the count, each start clamped to the text and never
// before the start ahead of it, so the elements cover the text in order
// and no byte twice.
std::vector<ScrpSTElement> ReadStyleScrapClamped(const uint8_t* data, size_t size, int64_t length);
