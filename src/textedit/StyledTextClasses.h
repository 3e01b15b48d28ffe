// The language classes of styled text and their registration.
#pragma once

#include "core/classes/ObjectDefinition.h"

ObjectDefinition* StyledTextClass();
ObjectDefinition* StyleRunClass();
ObjectDefinition* RangeClass();
ObjectDefinition* ParagraphClass();
// Registered with the control classes.
ObjectDefinition* StyledTextPrinterClass();

// Registers StyledText, StyleRun, Paragraph and Range.
void InitStyledTextClass();
