// Text storage ("NSTextStorage"): the attributed string a text view shows
// and edits. Its edits are reported to the text view that lays it out
// (the edited handler of the attributed string), gathered between
// beginEditing and endEditing.
#pragma once

#include "platform/appkit/AttributedString.h"

namespace platform::appkit {

class TextStorage final : public MutableAttributedString {
    OX_OBJC_CLASS(TextStorage, MutableAttributedString)
public:
    // An empty storage, one reference for the caller.
    static objc::Ref<TextStorage> Make();

private:
    TextStorage() = default;
};

} // namespace platform::appkit
