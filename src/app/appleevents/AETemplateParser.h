// The parser of Apple-event text templates: lines of "keyword type value"
// that store parameters into an event or record. The values:
//   {             a nested record, filled by the lines up to the matching
//                 "}" and coerced to the type unless it is 'reco'
//   $BINARY       the hexadecimal bytes of the following lines, to "$END"
//   $name         a bound String (its bytes) or Integer ('shor': 2 bytes)
//   'abcd'        a four-character code
//   "text"        the bytes of the text
//   <a,b>         two 16-bit integers
//   (empty)       no data
//   #n            a decimal number ('shor': 2 bytes, else 4)
// Markers are compared without regard to case; a line that fits no form is
// ignored, as are the Apple Event Manager's errors. A "}" at the outer level
// ends the template. Records nest at most 64 deep; a record below that is
// read and dropped. Numbers are stored big-endian.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>
#include <string_view>

#include "platform/appleevents/AEDataModel.h"

// The values bound to names, looked up without regard to case.
class TemplateBindings {
public:
    virtual ~TemplateBindings() = default;
    // The bytes of the String bound to the name.
    virtual std::optional<std::string_view> StringValue(std::string_view name) const = 0;
    virtual std::optional<int32_t> IntegerValue(std::string_view name) const = 0;
    // The FSSpec data ('fss ', 70 bytes) of the FolderItem bound to the name.
    virtual std::optional<std::vector<uint8_t>> FolderItemValue(std::string_view name) const { return std::nullopt; }
};

// Stores the template's parameters into the event or record.
void buildTemplateFromStream(platform::appleevents::AEDesc* target, std::string_view text,
                             const TemplateBindings& bindings);
