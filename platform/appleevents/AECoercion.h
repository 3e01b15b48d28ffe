// Stand-in for the Apple Event Manager's coercions, the ones this platform
// needs:
//   - between the integer types 'shor', 'long', 'magn', 'comp', the floating
//     types 'sing', 'doub' and 'bool' (values that do not fit fail; a float
//     becomes an integer only when it is whole);
//   - numbers, Booleans and four-character codes ('type', 'enum', 'keyw',
//     'prop') to text and back ('TEXT' is Mac Roman, 'utxt' UTF-16
//     big-endian; numbers are read from text with blanks around them);
//   - any descriptor to a one-item 'list';
//   - a record to any type that is not one of the plain types above (an
//     object specifier is a record coerced to 'obj '), keeping its items.
// A descriptor always coerces to its own type and to typeWildCard.
#pragma once

#include "platform/appleevents/AEDataModel.h"

namespace platform::appleevents {

// The descriptor coerced to the type; errAECoercionFail when it cannot be.
// The result is the caller's; on failure it is a null descriptor.
OSErr AECoerceDesc(const AEDesc* desc, DescType toType, AEDesc* result);
// The same for bytes of a type.
OSErr AECoercePtr(DescType typeCode, const void* dataPtr, Size dataSize, DescType toType, AEDesc* result);

} // namespace platform::appleevents
