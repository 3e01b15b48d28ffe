// The data-binding interfaces through which providers, receivers and action
// sources are connected without compiled glue, registered at start-up
// before any control class. Each is built once by its function.
#pragma once

#include "core/classes/ObjectDefinition.h"

ObjectDefinition* StringProviderClass();               // getString
ObjectDefinition* StringInterfaceClass();              // setString
ObjectDefinition* ListDataProviderClass();             // GetCount, GetRow
ObjectDefinition* ListDataNotifierClass();             // add/removeListDataNotificationReceiver
ObjectDefinition* ListDataNotificationReceiverClass(); // listDataInsertedRow, listDataRemovedRow, listDataReload
ObjectDefinition* TupleInterfaceClass();               // FieldCount, getIndString

// Registers the interfaces above with actionSource and
// actionNotificationReceiver, in their fixed order.
void CreateDataBindClasses();
