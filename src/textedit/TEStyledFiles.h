// Styled text files as the TextEdit panes keep them: the record's bytes in
// the data fork, its style scrap as resource 'styl' 128 in the resource
// fork (the file's AppleDouble sidecar here).
#pragma once

#include <cstdint>

#include "platform/carbon/Files.h"
#include "platform/carbon/TextEdit.h"

// The most of a data fork a load takes.
constexpr int32_t kStyledFileMaxBytes = 32760;

// Inserts the file's data fork into the record at its selection, styled by
// the file's 'styl' 128 resource when it has one (a bad one is ignored, the
// text going in plain). False when the fork cannot be opened or read into
// memory, and when it holds more than kStyledFileMaxBytes: its first
// kStyledFileMaxBytes bytes (and their styles) are then in the record.
bool LoadStyledTextFile(const platform::carbon::FSSpec& spec, platform::carbon::TEHandle record);

// Replaces the file with the record's text in its data fork, under the
// creator and type registered for "styledText" (else "text", else 'ttxt'
// 'TEXT'). A styled record's style scrap goes in as resource 'styl' 128; a
// resource fork that cannot be made only loses the styles. False when the
// file cannot be created or its data fork written.
bool SaveStyledTextFile(const platform::carbon::FSSpec& spec, platform::carbon::TEHandle record);
