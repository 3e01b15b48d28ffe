/*
 * Cuts a text into captions in one left-to-right scan; the views returned live only as long as the
 * caller's text.
 */
#include "controls/panels/TabDefinition.h"

std::vector<std::string_view> SplitTabDefinition(std::string_view text)
{
    std::vector<std::string_view> captions;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n' && c != '\0') continue;
        captions.push_back(text.substr(start, i - start));
        // CR LF is one line end.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // "A\n\nB" gives "A", "" and "B"; "A\n" gives only "A".
    if (start < text.size()) captions.push_back(text.substr(start));
    return captions;
}
