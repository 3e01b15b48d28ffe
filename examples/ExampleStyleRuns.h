// A style run appended to a StyledText, as the styled-text examples build
// their documents.
#pragma once

#include <ombrix/objects.h>
#include <ombrix/strings.h>
#include <ombrix/styledtext.h>

#include <cstdint>

namespace example {

// Appends the words as a new run of `runClass` (the StyleRun class) in the
// font, size and colour.
inline void AppendStyleRun(RuntimeClass* runClass, RuntimeObject* text, const char* words, const char* font, float size,
                           uint32_t color)
{
    RuntimeObject* object = RuntimeNewObject(runClass);
    stringStorage* s = StringFromCString(words);
    StyleRunOXConstructor(object, s);
    RuntimeUnlockString(s);
    stringStorage* f = StringFromCString(font);
    StyleRunSetFont(object, 0, f);
    RuntimeUnlockString(f);
    auto* run = reinterpret_cast<StyleRunData*>(object);
    run->size = size;
    run->textColor = color;
    AppendStyledTextRun(text, object);
    RuntimeUnlockObject(object);
}

} // namespace example
