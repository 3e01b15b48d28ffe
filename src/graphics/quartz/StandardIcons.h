// The four standard alert icons (stop, note, caution, question), drawn with
// Quartz paths into a rectangle of any size.
#pragma once

#include "platform/quartz/Context.h"

enum StandardIcon : int32_t { kIconStop = 0, kIconNote = 1, kIconCaution = 2, kIconQuestion = 3 };

// Draws the icon of the kind into the rectangle of the context's user space;
// flipped says whether that space grows downwards. Other kinds draw nothing.
void DrawStandardIconInRect(platform::quartz::Context& context, int32_t kind, const platform::quartz::Rect& rect,
                            bool flipped);
