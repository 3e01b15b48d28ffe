// Stand-in for the Apple Event Manager's descriptors: plain descriptors,
// lists (items counted from 1), records and Apple events (parameters and
// attributes by keyword). Every call copies what it stores and what it hands
// out; a descriptor a call fills belongs to the caller, who disposes of it.
//
// Records, and records coerced to another type (object specifiers, ranges,
// comparisons), keep their keyed items; the parameter calls work on them as
// on Apple events. Reading a parameter or item with a desired type coerces
// it (AECoercion.h); typeWildCard takes it as it is.
#pragma once

#include "platform/appleevents/AEDataModel.h"

namespace platform::appleevents {

// A null descriptor: type 'null', no data.
void AEInitializeDesc(AEDesc* desc);
// A plain descriptor of the type holding a copy of the bytes.
OSErr AECreateDesc(DescType typeCode, const void* dataPtr, Size dataSize, AEDesc* result);
// Frees the data and leaves a null descriptor. Nil is paramErr.
OSErr AEDisposeDesc(AEDesc* desc);
// A deep copy.
OSErr AEDuplicateDesc(const AEDesc* desc, AEDesc* result);
// The byte count of a plain descriptor's data; 0 for lists, records and events.
Size AEGetDescDataSize(const AEDesc* desc);
// Copies at most maximumSize bytes of a plain descriptor's data.
OSErr AEGetDescData(const AEDesc* desc, void* dataPtr, Size maximumSize);
// Whether the descriptor holds keyed items (a record, a coerced record or an event).
bool AECheckIsRecord(const AEDesc* desc);

// ---- Lists and records
// An empty list, or an empty record when isRecord is set. Factoring is not kept.
OSErr AECreateList(const void* factoringPtr, Size factoredSize, bool isRecord, AEDescList* resultList);
// The number of items of a list or record.
OSErr AECountItems(const AEDescList* list, long* count);
// Index 1 to count replaces that item; 0 or count + 1 appends.
OSErr AEPutPtr(AEDescList* list, long index, DescType typeCode, const void* dataPtr, Size dataSize);
OSErr AEPutDesc(AEDescList* list, long index, const AEDesc* desc);
// The item at the index, coerced to the desired type. keyword, typeCode and
// actualSize may be nil; at most maximumSize bytes are copied, actualSize
// receives the whole size.
OSErr AEGetNthPtr(const AEDescList* list, long index, DescType desiredType, AEKeyword* keyword, DescType* typeCode,
                  void* dataPtr, Size maximumSize, Size* actualSize);
OSErr AEGetNthDesc(const AEDescList* list, long index, DescType desiredType, AEKeyword* keyword, AEDesc* result);
OSErr AESizeOfNthItem(const AEDescList* list, long index, DescType* typeCode, Size* dataSize);

// ---- Parameters of events and records (a later put replaces the keyword's item)
OSErr AEPutParamPtr(AppleEvent* event, AEKeyword keyword, DescType typeCode, const void* dataPtr, Size dataSize);
OSErr AEPutParamDesc(AppleEvent* event, AEKeyword keyword, const AEDesc* desc);
OSErr AEGetParamPtr(const AppleEvent* event, AEKeyword keyword, DescType desiredType, DescType* typeCode,
                    void* dataPtr, Size maximumSize, Size* actualSize);
OSErr AEGetParamDesc(const AppleEvent* event, AEKeyword keyword, DescType desiredType, AEDesc* result);
OSErr AESizeOfParam(const AppleEvent* event, AEKeyword keyword, DescType* typeCode, Size* dataSize);
OSErr AEDeleteParam(AppleEvent* event, AEKeyword keyword);

// ---- Apple events and their attributes
// A new event of the class and ID addressed to the target (a copy of which
// becomes its 'addr' attribute); kAutoGenerateReturnID picks a fresh return ID.
OSErr AECreateAppleEvent(AEEventClass eventClass, AEEventID eventID, const AEAddressDesc* target,
                         AEReturnID returnID, AETransactionID transactionID, AppleEvent* result);
OSErr AEPutAttributePtr(AppleEvent* event, AEKeyword keyword, DescType typeCode, const void* dataPtr,
                        Size dataSize);
OSErr AEPutAttributeDesc(AppleEvent* event, AEKeyword keyword, const AEDesc* desc);
OSErr AEGetAttributePtr(const AppleEvent* event, AEKeyword keyword, DescType desiredType, DescType* typeCode,
                        void* dataPtr, Size maximumSize, Size* actualSize);
OSErr AEGetAttributeDesc(const AppleEvent* event, AEKeyword keyword, DescType desiredType, AEDesc* result);

} // namespace platform::appleevents
