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
// The elements that lie wholly within size bytes, at most the count the
// scrap gives; none for a count below 1 or data shorter than 2 bytes.
std::vector<ScrpSTElement> DecodeStyleScrap(const uint8_t* data, size_t size);
