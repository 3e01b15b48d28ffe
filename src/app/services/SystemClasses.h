// The class definitions of the system services, which start-up registers
// with the other built-in classes.
#pragma once

#include "core/classes/ObjectDefinition.h"

// Hidden classes of the objects System and Keyboard return.
ObjectDefinition* SystemClass();
ObjectDefinition* KeyboardClass();
ObjectDefinition* QuicktimeInstallStatusClass();
ObjectDefinition* NetworkClass();
ObjectDefinition* NetworkInterfaceClass();
ObjectDefinition* KeyChainClass();
ObjectDefinition* KeyChainItemClass();
ObjectDefinition* BlowfishClass();
ObjectDefinition* OLEObjectClass();
ObjectDefinition* OLEParameterClass();
ObjectDefinition* RegistryItemClass();
