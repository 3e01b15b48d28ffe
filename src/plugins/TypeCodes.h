// The link-name type codes of run-time class tables ("i4", "s", "o<Pane>",
// "a2i4") read back as the type names declarations use ("Int32", "String",
// "Pane", "Int32(,)"). Codes come from compiled code's tables: every read is
// bounded by the code's length.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The name of the code at the front of code, which loses what was read. An
// empty code gives an empty name; a code the table has no name for (among
// them "z", "l", "w", "x") an empty name, one character consumed.
std::string UnmangleTypeCode(std::string_view& code);

// An array code ("a", dimension count, element code): the dimension count
// (0 without digits) and the element type's name; consumes the code.
void UnmangleArrayCode(std::string_view& code, int32_t* dimensions, std::string* element);

// "(" with one "," fewer than the dimensions and ")".
std::string DimensionText(int32_t dimensions);
