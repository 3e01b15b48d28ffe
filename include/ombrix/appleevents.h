/* Apple events: the classes AppleEvent, AppleEventRecord, AppleEventDescList, AppleEventObjectSpecifier,
   AppleEventTemplate and AppleEventTarget, the global functions that build object specifiers, and the hidden
   global functions that run the application's compiled scripts. Keywords, classes, IDs and other codes are
   Strings of four characters. */
#ifndef OMBRIX_APPLEEVENTS_H
#define OMBRIX_APPLEEVENTS_H

#include <stdbool.h>
#include <stdint.h>
#include <ombrix/export.h>
#include <ombrix/objects.h>
#include <ombrix/strings.h>

OMBRIX_BEGIN_DECLS

/* ---- AppleEvent ---- */

/* The constructor: an event of the class and ID to the application of the bundle identifier ("" addresses the
   running application); Timeout -1. */
OMBRIX_API void appleEventNewConstructor(RuntimeObject* self, stringStorage* eventClass, stringStorage* eventID,
                                         stringStorage* bundleID);
/* Destructor of AppleEvent and AppleEventRecord: disposes of the descriptor the object owns and of its reply. */
OMBRIX_API void appleEventDestructor(RuntimeObject* self);
/* Sends the event and waits for the reply (Timeout seconds, 0 or less as it is); false when sending failed. */
OMBRIX_API bool appleEventSend(RuntimeObject* self);
/* Stores the parameters the template's text lists; a nil template does nothing. */
OMBRIX_API void appleEventLoadFromTemplate(RuntimeObject* self, RuntimeObject* templateObject);

/* Keyword parameters of AppleEvent and AppleEventRecord. A getter answers 0, False, "" or nil when the
   parameter is missing or cannot be coerced; a setter replaces the parameter and ignores errors. */
OMBRIX_API int32_t appleEventGetIntParam(RuntimeObject* self, stringStorage* keyword);
OMBRIX_API void appleEventSetIntParam(RuntimeObject* self, stringStorage* keyword, int32_t value);
OMBRIX_API double appleEventGetSingleParam(RuntimeObject* self, stringStorage* keyword);
OMBRIX_API void appleEventSetSingleParam(RuntimeObject* self, stringStorage* keyword, double value);
OMBRIX_API double appleEventGetDoubleParam(RuntimeObject* self, stringStorage* keyword);
OMBRIX_API void appleEventSetDoubleParam(RuntimeObject* self, stringStorage* keyword, double value);
OMBRIX_API bool appleEventGetBooleanParam(RuntimeObject* self, stringStorage* keyword);
OMBRIX_API void appleEventSetBooleanParam(RuntimeObject* self, stringStorage* keyword, bool value);
/* Text: 'utxt' is read as UTF-16, 'TEXT' in the system encoding, other types as their text; written as 'TEXT'. */
OMBRIX_API stringStorage* appleEventGetStringParam(RuntimeObject* self, stringStorage* keyword);
OMBRIX_API void appleEventSetStringParam(RuntimeObject* self, stringStorage* keyword, stringStorage* value);
/* A 'type' or 'enum' code as a four-character String. */
OMBRIX_API stringStorage* appleEventGetMacTypeParam(RuntimeObject* self, stringStorage* keyword);
OMBRIX_API void appleEventSetMacTypeParam(RuntimeObject* self, stringStorage* keyword, stringStorage* value);
OMBRIX_API stringStorage* appleEventGetEnumeratedParam(RuntimeObject* self, stringStorage* keyword);
OMBRIX_API void appleEventSetEnumeratedParam(RuntimeObject* self, stringStorage* keyword, stringStorage* value);
/* A new AppleEventDescList, AppleEventObjectSpecifier or AppleEventRecord owning a copy of the parameter. */
OMBRIX_API RuntimeObject* appleEventGetDescListParam(RuntimeObject* self, stringStorage* keyword);
OMBRIX_API RuntimeObject* appleEventGetDescParam(RuntimeObject* self, stringStorage* keyword);
OMBRIX_API RuntimeObject* appleEventGetRecordParam(RuntimeObject* self, stringStorage* keyword);
/* Stores the object's descriptor as it is; nil stores nothing. */
OMBRIX_API void appleEventSetDescParam(RuntimeObject* self, stringStorage* keyword, RuntimeObject* value);
/* Stores an empty parameter of type 'null'. */
OMBRIX_API void appleEventSetNullParam(RuntimeObject* self, stringStorage* keyword);

/* Properties on the reply's direct object: without a reply, getters answer 0, False, "" or nil and setters do
   nothing. The 4CharCode accessors take the descriptor type ('enum' or 'type') as their parameter. */
OMBRIX_API stringStorage* appleEventReplyStringGetter(RuntimeObject* self, intptr_t param);
OMBRIX_API void appleEventReplyStringSetter(RuntimeObject* self, intptr_t param, stringStorage* value);
OMBRIX_API bool appleEventReplyBooleanGetter(RuntimeObject* self, intptr_t param);
OMBRIX_API void appleEventReplyBooleanSetter(RuntimeObject* self, intptr_t param, bool value);
OMBRIX_API int32_t appleEventReplyIntegerGetter(RuntimeObject* self, intptr_t param);
OMBRIX_API void appleEventReplyIntegerSetter(RuntimeObject* self, intptr_t param, int32_t value);
OMBRIX_API stringStorage* appleEventReply4CharCodeGetter(RuntimeObject* self, intptr_t type);
OMBRIX_API void appleEventReply4CharCodeSetter(RuntimeObject* self, intptr_t type, stringStorage* value);
OMBRIX_API double appleEventReplySingleGetter(RuntimeObject* self, intptr_t param);
OMBRIX_API void appleEventReplySingleSetter(RuntimeObject* self, intptr_t param, double value);
OMBRIX_API double appleEventReplyDoubleGetter(RuntimeObject* self, intptr_t param);
OMBRIX_API void appleEventReplyDoubleSetter(RuntimeObject* self, intptr_t param, double value);
OMBRIX_API RuntimeObject* appleEventReplyObjSpecGetter(RuntimeObject* self, intptr_t param);
OMBRIX_API RuntimeObject* appleEventReplyDescListGetter(RuntimeObject* self, intptr_t param);
OMBRIX_API RuntimeObject* appleEventReplyRecordGetter(RuntimeObject* self, intptr_t param);
/* Stores the object's descriptor as the reply's direct object; nil stores nothing. */
OMBRIX_API void appleEventReplyObjSpecSetter(RuntimeObject* self, intptr_t param, RuntimeObject* value);
/* Ptr (param 0): the address of the event's descriptor; ReplyPtr (param 1): the reply's, nil without one. */
OMBRIX_API void* appleEventPtrGetter(RuntimeObject* self, intptr_t which);

/* ---- AppleEventRecord and AppleEventDescList ---- */

/* Constructors: an empty record, an empty list. */
OMBRIX_API void appleEventRecordConstructor(RuntimeObject* self);
OMBRIX_API void appleEventDescListConstructor(RuntimeObject* self);
/* Destructor of AppleEventDescList and AppleEventObjectSpecifier. */
OMBRIX_API void appleEventItemDestructor(RuntimeObject* self);
/* The number of items; 0 on error. Items are counted from 1. */
OMBRIX_API int32_t appleEventDescListCount(RuntimeObject* self, intptr_t param);
OMBRIX_API int32_t appleEventDescListGetIntItem(RuntimeObject* self, int32_t index);
/* The item as 'TEXT', at most 2048 bytes. */
OMBRIX_API stringStorage* appleEventDescListGetStrItem(RuntimeObject* self, int32_t index);
OMBRIX_API bool appleEventDescListGetBooleanItem(RuntimeObject* self, int32_t index);
OMBRIX_API RuntimeObject* appleEventDescListGetRecordItem(RuntimeObject* self, int32_t index);
OMBRIX_API RuntimeObject* appleEventDescListGetDescListItem(RuntimeObject* self, int32_t index);
OMBRIX_API RuntimeObject* appleEventDescListGetObjSpecItem(RuntimeObject* self, int32_t index);
OMBRIX_API void appleEventDescListAppendInteger(RuntimeObject* self, int32_t value);
OMBRIX_API void appleEventDescListAppendString(RuntimeObject* self, stringStorage* value);
OMBRIX_API void appleEventDescListAppendBoolean(RuntimeObject* self, bool value);
/* Appends the object's descriptor (a record, list or object specifier); nil appends nothing. */
OMBRIX_API void appleEventDescListAppendRecord(RuntimeObject* self, RuntimeObject* value);

/* ---- AppleEventTarget: no remote targets here ---- */

OMBRIX_API bool aeTargetRemoteGetter(RuntimeObject* self, intptr_t param);
OMBRIX_API stringStorage* aeTargetNameGetter(RuntimeObject* self, intptr_t param);
OMBRIX_API stringStorage* aeTargetZoneGetter(RuntimeObject* self, intptr_t param);
OMBRIX_API stringStorage* aeTargetComputerGetter(RuntimeObject* self, intptr_t param);
OMBRIX_API stringStorage* aeTargetPortTypeGetter(RuntimeObject* self, intptr_t param);

/* ---- AppleEventTemplate ---- */

/* The object of the class AppleEventTemplate. The compiled application sets the text when it creates the
   object (one reference); the bindings are the library's. */
typedef struct AppleEventTemplateObject {
    RuntimeObject header;
    stringStorage* text;
    struct AETemplateStringBinding* strings;
    struct AETemplateIntegerBinding* integers;
    struct AETemplateFolderItemBinding* folderItems; /* FolderItems bound by FolderItemParam */
} AppleEventTemplateObject;

/* Releases the text and every binding. */
OMBRIX_API void appleEventTemplateDestructor(RuntimeObject* self);
/* Bind a value to a name (replacing any binding of that name, compared without regard to case). */
OMBRIX_API void aeTemplateSetIntParam(RuntimeObject* self, stringStorage* keyword, int32_t value);
OMBRIX_API void aeTemplateSetStringParam(RuntimeObject* self, stringStorage* keyword, stringStorage* value);

/* ---- Object specifiers (global functions); nil containers stand for the application ---- */

OMBRIX_API RuntimeObject* getPropertyObjectDescriptor(RuntimeObject* container, stringStorage* name);
OMBRIX_API RuntimeObject* getIndexedObjectDescriptor(stringStorage* desiredClass, RuntimeObject* container,
                                                     int32_t index);
OMBRIX_API RuntimeObject* getOrdinalObjectDescriptor(stringStorage* desiredClass, RuntimeObject* container,
                                                     stringStorage* ordinalKey);
OMBRIX_API RuntimeObject* getUniqueIDObjectDescriptor(stringStorage* desiredClass, RuntimeObject* container,
                                                      stringStorage* name);
OMBRIX_API RuntimeObject* getNamedObjectDescriptor(stringStorage* desiredClass, RuntimeObject* container,
                                                   stringStorage* name);
OMBRIX_API RuntimeObject* getTestObjectDescriptor(stringStorage* desiredClass, RuntimeObject* container,
                                                  RuntimeObject* comparison);
OMBRIX_API RuntimeObject* getRangeObjectDescriptor(stringStorage* desiredClass, RuntimeObject* container,
                                                   RuntimeObject* rangeStart, RuntimeObject* rangeEnd);
OMBRIX_API RuntimeObject* getStringComparisonObjectDescriptor(stringStorage* comparisonKey,
                                                              stringStorage* comparisonForm, stringStorage* field,
                                                              stringStorage* value);

/* ---- Compiled scripts (hidden global functions) ---- */

/* Runs the 'scpt' resource of the ID; failures are silent. */
OMBRIX_API void RuntimeScriptExecute(int32_t resourceID);
/* The same, answering the script's result as text ("" on failure). */
OMBRIX_API stringStorage* RuntimeScriptFunction(int32_t resourceID);
/* Starts a call of the script's run handler with parameters; answers the cookie of the call. */
OMBRIX_API int32_t RuntimeStartParamScript(int32_t resourceID);
OMBRIX_API void RuntimeAddIntegerScriptParam(int32_t cookie, int32_t value);
OMBRIX_API void RuntimeAddStringScriptParam(int32_t cookie, stringStorage* value);
/* Makes the call and ends it; an unknown cookie raises NilObjectException. */
OMBRIX_API void RuntimeCompleteParamScriptExecute(int32_t cookie);
OMBRIX_API stringStorage* RuntimeCompleteParamScriptFunction(int32_t cookie);

/* ---- FolderItems in events (FSSpec data, 'fss ') ---- */
/* FolderItemParam(keyword) and assigning it: an FSSpec ('fss '); nil when missing. */
OMBRIX_API RuntimeObject* appleEventGetFolderItemParam(RuntimeObject* event, stringStorage* keyword);
OMBRIX_API void appleEventSetFolderItemParam(RuntimeObject* event, stringStorage* keyword, RuntimeObject* item);
/* ReplyFolderItem. */
OMBRIX_API RuntimeObject* appleEventReplyFolderItemGetter(RuntimeObject* event, intptr_t param);
OMBRIX_API void appleEventReplyFolderItemSetter(RuntimeObject* event, intptr_t param, RuntimeObject* item);
/* AppleEventDescList.FolderItemItem(index) and AppendFolderItem(item). */
OMBRIX_API RuntimeObject* appleEventDescListGetFolderItemItem(RuntimeObject* list, int32_t index);
OMBRIX_API void appleEventDescListAppendFolderItem(RuntimeObject* list, RuntimeObject* item);
/* AppleEventTemplate.FolderItemParam(keyword) = item. */
OMBRIX_API void aeTemplateSetFolderItemParam(RuntimeObject* tmpl, stringStorage* keyword, RuntimeObject* item);

OMBRIX_END_DECLS

#endif
