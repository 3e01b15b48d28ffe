// The data-binding interfaces and binder classes through which providers,
// receivers and action sources are connected without compiled glue,
// registered at start-up (from the application layer's class creation)
// before any control class. Each is built once by its function; the
// interfaces' methods are called by name (interfaceMethodProc).
#pragma once

#include <span>

#include "core/classes/ObjectDefinition.h"

ObjectDefinition* StringProviderClass();                    // getString
ObjectDefinition* BooleanProviderClass();                   // getBoolean, setBoolean
ObjectDefinition* StringInterfaceClass();                   // setString
ObjectDefinition* ListInterfaceClass();                     // BindList
ObjectDefinition* DataAvailableProviderClass();             // dataAvailable
ObjectDefinition* DataNotifierClass();                      // add/removeDataNotificationReceiver
ObjectDefinition* DataNotificationReceiverClass();          // dataChanged
ObjectDefinition* ListSelectionNotifierClass();             // add/removeListSelectionNotificationReceiver
ObjectDefinition* ListSelectionNotificationReceiverClass(); // selectionChanging, selectionChanged
ObjectDefinition* ListDataProviderClass();                  // GetCount, GetRow
ObjectDefinition* ListDataNotifierClass();                  // add/removeListDataNotificationReceiver
ObjectDefinition* ListDataNotificationReceiverClass();      // listDataInsertedRow, listDataRemovedRow, listDataReload
ObjectDefinition* TupleInterfaceClass();                    // FieldCount, getIndString
// actionSource and actionNotificationReceiver: ActionSourceClass and
// ActionNotificationReceiverClass of app/AppClasses.h (the Timer needs them).
ObjectDefinition* BindingInterfaceClass();                  // bind
ObjectDefinition* EnablingBinderClass();                    // a dataNotificationReceiver and bindingInterface
ObjectDefinition* ActionBinderClass();                      // a bindingInterface
ObjectDefinition* StringBinderClass();                      // a bindingInterface and dataNotificationReceiver
ObjectDefinition* ListBinderClass();                        // a bindingInterface
ObjectDefinition* BindingPartInterfaceClass();              // getBoundPart

// The definition functions of the 21 in their order of registration.
std::span<ObjectDefinition* (*const)()> DataBindClassOrder();

// Registers the 21 in that order.
void CreateDataBindClasses();
