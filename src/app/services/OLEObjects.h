// The instance fields of OLEObject and OLEParameter, and the event an
// OLEObject fires.
#pragma once

#include <ombrix/arrays.h>
#include <ombrix/objects.h>

#include <cstdint>

#include "core/classes/ObjectDefinition.h"

struct OLEObjectFields {
    RuntimeObject header;
    uint8_t hasValue;
    RuntimeObject* value; // a Variant, held while hasValue is set
};

struct OLEParameterFields {
    RuntimeObject header;
    uint8_t passByRef;
    uint8_t isArray;
    int32_t position;
    int32_t type;
    RuntimeObject* value;     // a Variant, held
    RuntimeArray* valueArray; // held
};

// EventTriggered(eventName as string, parameters() as variant) As variant.
const ObjectHook* OLEObjectEventTriggeredHook();
