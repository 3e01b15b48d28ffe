/*
 * Builds object specifiers, ranges and comparisons as Apple event records. The three public
 * functions check their two input descriptors, describe the record as a list of fields and hand it
 * to BuildRecord, which fills a temporary record and coerces it to the wanted type. DisposeAll
 * then releases the inputs if the caller asked for it.
 */
#include "platform/appleevents/ObjectSupport.h"

#include <initializer_list>

#include "platform/appleevents/AECoercion.h"
#include "platform/appleevents/AEDescriptors.h"
#include "platform/appleevents/AEStorage.h"

namespace platform::appleevents {
namespace {

// One record entry in one of two forms: with desc set, that descriptor is the value and codeType
// and code are ignored; otherwise the value is the four-byte code, stored under codeType.
struct Field {
    AEKeyword keyword;
    const AEDesc* desc;  // nil: a code
    DescType codeType;
    OSType code;
};

// A record of the fields coerced to the type.
OSErr BuildRecord(DescType type, std::initializer_list<Field> fields, AEDesc* result)
{
    if (!result) return paramErr;
    // Done before anything else can fail, so an error while filling the record leaves the caller
    // an empty descriptor.
    AEInitializeDesc(result);
    AEDesc record{typeNull, nullptr};
    OSErr err = AECreateList(nullptr, 0, true, &record);
    for (const Field& field : fields) {
        // The first failure ends the filling and also skips the coercion; the temporary record is
        // disposed of on either path.
        if (err) break;
        if (field.desc) {
            err = AEPutParamDesc(&record, field.keyword, field.desc);
        } else {
            std::vector<uint8_t> bytes;
            PutBE(bytes, field.code, 4);
            err = AEPutParamPtr(&record, field.keyword, field.codeType, bytes.data(), 4);
        }
    }
    if (!err) err = AECoerceDesc(&record, type, result);
    AEDisposeDesc(&record);
    return err;
}

void DisposeAll(bool dispose, std::initializer_list<AEDesc*> inputs)
{
    // Entries may be null, as callers pass their inputs here even when one was missing.
    if (!dispose) return;
    for (AEDesc* desc : inputs)
        if (desc) AEDisposeDesc(desc);
}

} // namespace

OSErr CreateObjSpecifier(DescType desiredClass, AEDesc* container, DescType keyForm, AEDesc* keyData,
                         bool disposeInputs, AEDesc* objSpecifier)
{
    OSErr err = paramErr;
    if (container && keyData)
        err = BuildRecord(typeObjectSpecifier,
                          {{keyAEDesiredClass, nullptr, typeType, desiredClass},
                           {keyAEContainer, container, 0, 0},
                           {keyAEKeyForm, nullptr, typeEnumerated, keyForm},
                           {keyAEKeyData, keyData, 0, 0}},
                          objSpecifier);
    else if (objSpecifier)
        AEInitializeDesc(objSpecifier);
    // Has to follow BuildRecord, which still reads both inputs.
    DisposeAll(disposeInputs, {container, keyData});
    return err;
}

OSErr CreateRangeDescriptor(AEDesc* rangeStart, AEDesc* rangeStop, bool disposeInputs, AEDesc* rangeDescriptor)
{
    OSErr err = paramErr;
    if (rangeStart && rangeStop)
        err = BuildRecord(typeRangeDescriptor, {{keyAERangeStart, rangeStart, 0, 0}, {keyAERangeStop, rangeStop, 0, 0}},
                          rangeDescriptor);
    else if (rangeDescriptor)
        AEInitializeDesc(rangeDescriptor);
    DisposeAll(disposeInputs, {rangeStart, rangeStop});
    return err;
}

OSErr CreateCompDescriptor(DescType comparisonOperator, AEDesc* operand1, AEDesc* operand2, bool disposeInputs,
                           AEDesc* theDescriptor)
{
    OSErr err = paramErr;
    if (operand1 && operand2)
        err = BuildRecord(typeCompDescriptor,
                          {{keyAECompOperator, nullptr, typeEnumerated, comparisonOperator},
                           {keyAEObject1, operand1, 0, 0},
                           {keyAEObject2, operand2, 0, 0}},
                          theDescriptor);
    else if (theDescriptor)
        AEInitializeDesc(theDescriptor);
    DisposeAll(disposeInputs, {operand1, operand2});
    return err;
}

} // namespace platform::appleevents
