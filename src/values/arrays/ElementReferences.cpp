#include "values/arrays/ElementReferences.h"

void ReleaseStringElement(void* element) { RuntimeUnlockString(*static_cast<stringStorage**>(element)); }

void ReleaseObjectElement(void* element) { RuntimeUnlockObject(*static_cast<RuntimeObject**>(element)); }
