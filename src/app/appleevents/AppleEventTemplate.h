// The class AppleEventTemplate: a template's text and the values bound to
// names for its "$name" values. A name is bound at most once across the
// lists; binding it again replaces the earlier binding.
#pragma once

#include <ombrix/appleevents.h>

#include "core/classes/ObjectDefinition.h"
#include "text/String.h"

struct AETemplateStringBinding {
    AETemplateStringBinding* next;
    string name;
    string value;
};

struct AETemplateIntegerBinding {
    AETemplateIntegerBinding* next;
    string name;
    int32_t value;
};

struct AETemplateFolderItemBinding {
    AETemplateFolderItemBinding* next;
    string name;
    RuntimeObject* item;  // one reference held
};

ObjectDefinition* AppleEventTemplateClass();

// Unlinks and frees the first binding of the name: among the Strings, then
// the Integers, then the FolderItems (releasing the item). Nothing when the
// name is not bound.
void aeTemplateClearParameter(AppleEventTemplateObject* object, const string& name);
