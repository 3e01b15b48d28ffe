/* The data control: a record navigator over a database query whose current row
   shows in the controls bound to it, and the action objects it gives push
   buttons. Its class rows name these accessors; compiled code reaches the rest
   through the rows. Rows are numbered from 1 where the language sees them. */
#ifndef OMBRIX_DATACONTROL_H
#define OMBRIX_DATACONTROL_H

#include <stdbool.h>
#include <stdint.h>
#include <ombrix/export.h>
#include <ombrix/objects.h>
#include <ombrix/strings.h>

OMBRIX_BEGIN_DECLS

/* The instance size compiled code gives its subclasses of DataControl. */
OMBRIX_API extern const int32_t kDataControlInstanceSize;

/* The initializer: Encoding UTF-8, everything else empty. */
OMBRIX_API void DataControlConstructor(RuntimeObject* control);
/* The finalizer: releases the properties, every bound control and the delegate. */
OMBRIX_API void DataControlDestructor(RuntimeObject* control);
/* Builds the navigator pane, opens the query and fills the bound controls. */
OMBRIX_API void DataControlCreatePane(RuntimeObject* control);

/* Property setters (the getters are the shared field accessors, except these). */
OMBRIX_API void DataControlCaptionSetter(RuntimeObject* control, intptr_t param, stringStorage* value);
/* Stores the table and, with a pane, refills the field list and reopens the query. */
OMBRIX_API void DataControlTableNameSetter(RuntimeObject* control, intptr_t param, stringStorage* value);
/* Stores the query; it opens at the next RunQuery, TableName or Database change. */
OMBRIX_API void DataControlQuerySetter(RuntimeObject* control, intptr_t param, stringStorage* value);
/* The Database with one reference for the caller. */
OMBRIX_API RuntimeObject* DataControlDBGetter(RuntimeObject* control, intptr_t param);
/* Holds the Database and, with a pane, refills the field list and reopens the query. */
OMBRIX_API void DataControlDBSetter(RuntimeObject* control, intptr_t param, RuntimeObject* value);
/* TextAlign: 0 left, 1 centre, 2 right. */
OMBRIX_API void DataControlAlignSetter(RuntimeObject* control, intptr_t param, int32_t value);
/* TextColor, packed 0x00RRGGBB. */
OMBRIX_API void DataControlColorSetter(RuntimeObject* control, intptr_t param, int32_t value);
/* TextFont. */
OMBRIX_API void DataControlFontSetter(RuntimeObject* control, intptr_t param, stringStorage* name);
/* TextSize, stored as a 32-bit float. */
OMBRIX_API void DataControlSizeSetter(RuntimeObject* control, intptr_t param, double size);
/* Bold, Italic and Underline: the flag at object + param. */
OMBRIX_API void DataControlAttributeSetter(RuntimeObject* control, intptr_t param, int32_t value);
/* ControlBind: any value unbinds every bound control. */
OMBRIX_API void DataControlControlBindSetter(RuntimeObject* control, intptr_t param, int32_t value);
/* ReadOnly: stores it, then refills the bound controls (read-only or disabled while set). */
OMBRIX_API void DataControlReadOnlySetter(RuntimeObject* control, intptr_t param, int32_t value);
/* kInsert, kUpdate and kDelete: the parameter word (0, 1, 2). */
OMBRIX_API int32_t DataControlGetConstant(RuntimeObject* control, intptr_t param);
/* RecordLocked: the current record cannot be put into edit mode. */
OMBRIX_API bool DataControlRecordLockedGetter(RuntimeObject* control, intptr_t param);
/* Encoding of the database's text, one reference for the caller. */
OMBRIX_API RuntimeObject* DataControlEncodingGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void DataControlEncodingSetter(RuntimeObject* control, intptr_t param, RuntimeObject* value);
/* RecordSet: the open record set with one reference, nil when none. */
OMBRIX_API RuntimeObject* DataControlCursorGetter(RuntimeObject* control, intptr_t param);

/* Methods. */
/* Cursor: the open record set with one reference, nil when none. */
OMBRIX_API RuntimeObject* DataControlGetCursor(RuntimeObject* control);
/* The number of the table's field names. */
OMBRIX_API int32_t DataControlFieldCount(RuntimeObject* control);
/* The v-th field name (from 0) with one reference; nil out of range. */
OMBRIX_API stringStorage* DataControlGetField(RuntimeObject* control, int32_t v);
/* The four moves: each writes a modified record back first. */
OMBRIX_API void DataControlMoveNext(RuntimeObject* control);
OMBRIX_API void DataControlMovePrev(RuntimeObject* control);
OMBRIX_API void DataControlMoveFirst(RuntimeObject* control);
OMBRIX_API void DataControlMoveLast(RuntimeObject* control);
/* Moves to row v (from 1); v <= 0 does nothing. */
OMBRIX_API void DataControlMoveTo(RuntimeObject* control, int32_t v);
/* RecordCount and RowCount: the rows of the open query, 0 without one. */
OMBRIX_API int32_t DataControlRowCount(RuntimeObject* control);
/* Row: the current row from 1, 0 without one. */
OMBRIX_API int32_t DataControlRow(RuntimeObject* control);
/* Refills the field list, reopens the query and shows its first row. */
OMBRIX_API void DataControlRunQuery(RuntimeObject* control);
/* Insert, Delete, Update and NewRecord: ignored while ReadOnly is set. */
OMBRIX_API void DataControlAddNewRecord(RuntimeObject* control);
OMBRIX_API void DataControlDeleteRecord(RuntimeObject* control);
OMBRIX_API void DataControlUpdateRecord(RuntimeObject* control);
OMBRIX_API void DataControlNewRecord(RuntimeObject* control);
/* Empties every bound control. */
OMBRIX_API void DataControlClearBoundControls(RuntimeObject* control);
/* A new DataControlAction for "getAddNewAction", "getUpdateAction", "getDeleteAction" or
   "getNewRecordAction" (any letter case); nil for any other name. */
OMBRIX_API RuntimeObject* DataControlGetBoundPart(RuntimeObject* control, stringStorage* name);
/* Refills every bound control from the current row, when the control has a pane. */
OMBRIX_API void DataControlRepopulateData(RuntimeObject* control);

/* DataControlAction: performs its action on its data control (0 insert, 1 update, 2 delete,
   3 new record). */
OMBRIX_API void DataControlActionPerformAction(RuntimeObject* action);
/* Releases the data control. */
OMBRIX_API void DataControlActionDestructor(RuntimeObject* action);

OMBRIX_END_DECLS

#endif
