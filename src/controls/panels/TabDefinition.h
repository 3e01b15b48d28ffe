// A tab panel's TabDefinition: the captions of its tabs, one per line.
#pragma once

#include <string_view>
#include <vector>

// The captions, as views into the text. Every line end (CR, LF or CR LF)
// and every zero byte ends a caption, empty ones included; a last piece
// without an ending is a caption when it is not empty.
std::vector<std::string_view> SplitTabDefinition(std::string_view text);
