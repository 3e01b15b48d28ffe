// Stand-in for the Object Support Library's builders: object specifiers,
// range descriptors and comparison descriptors, each a record coerced to
// its type. With disposeInputs set, the given descriptors are disposed of
// whether or not the call succeeds; otherwise they stay the caller's.
#pragma once

#include "platform/appleevents/AEDataModel.h"

namespace platform::appleevents {

// An 'obj ' record {'want': desiredClass as 'type', 'from': container,
// 'form': keyForm as 'enum', 'seld': keyData}.
OSErr CreateObjSpecifier(DescType desiredClass, AEDesc* container, DescType keyForm, AEDesc* keyData,
                         bool disposeInputs, AEDesc* objSpecifier);
// A 'rang' record {'star': rangeStart, 'stop': rangeStop}.
OSErr CreateRangeDescriptor(AEDesc* rangeStart, AEDesc* rangeStop, bool disposeInputs, AEDesc* rangeDescriptor);
// A 'cmpd' record {'relo': comparisonOperator as 'enum', 'obj1': operand1, 'obj2': operand2}.
OSErr CreateCompDescriptor(DescType comparisonOperator, AEDesc* operand1, AEDesc* operand2, bool disposeInputs,
                           AEDesc* theDescriptor);

} // namespace platform::appleevents
