// Styled text files as the TextEdit panes keep them: the record's bytes in
// the data fork, its style scrap as resource 'styl' 128 in the resource
// fork (the file's AppleDouble sidecar here).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/carbon/Files.h"
#include "platform/carbon/Handles.h"
#include "platform/carbon/TextEdit.h"

// The most of a data fork a load takes.
constexpr int32_t kStyledFileMaxBytes = 32760;

// A styled text file read for loading: the first kStyledFileMaxBytes bytes
// of its data fork, and a copy of its 'styl' 128 resource (its resource
// fork is closed again at once; a fork the caller had open stays open).
class StyledTextFile {
public:
    // Nil when the data fork cannot be opened or read into memory.
    static std::unique_ptr<StyledTextFile> Read(const platform::carbon::FSSpec& spec);
    ~StyledTextFile();
    StyledTextFile(const StyledTextFile&) = delete;
    StyledTextFile& operator=(const StyledTextFile&) = delete;

    // Whether the data fork fit whole.
    bool Whole() const { return whole_; }
    std::string_view Text() const { return {block_, size_t(length_)}; }
    // Inserts the text at the record's selection, styled by the resource
    // when there is one (a bad one is ignored: the text goes in plain; of a
    // fork that did not fit, the styles of the part read are kept). False
    // when the record refuses the text.
    bool InsertInto(platform::carbon::TEHandle record) const;

private:
    StyledTextFile() = default;
    char* block_ = nullptr;
    int32_t length_ = 0;
    bool whole_ = true;
    std::optional<std::string> styles_;
};

// Read and InsertInto: false also when the fork held more than
// kStyledFileMaxBytes (its first part is then in the record).
bool LoadStyledTextFile(const platform::carbon::FSSpec& spec, platform::carbon::TEHandle record);

// Replaces the file with the record's text in its data fork, under the
// creator and type registered for "styledText" (else "text", else 'ttxt'
// 'TEXT'). A styled record's style scrap goes in as resource 'styl' 128; a
// resource fork that cannot be made only loses the styles. False when the
// file cannot be created or its data fork written.
bool SaveStyledTextFile(const platform::carbon::FSSpec& spec, platform::carbon::TEHandle record);
