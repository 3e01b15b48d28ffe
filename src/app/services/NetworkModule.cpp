// System.Network and the network interfaces: the Network class, whose
// methods hand their work to the network utilities, and the NetworkInterface
// objects with their address getters.
#include <ombrix/exceptions.h>
#include <ombrix/system.h>

#include "app/services/NetworkInterfaces.h"
#include "app/services/NetworkUtilities.h"
#include "app/services/SystemClasses.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "text/String.h"

namespace {

// A public web host that answers whenever the Internet can be reached.
constexpr const char* kReachabilityTestHost = "www.example.com";

struct NetworkInterfaceObject {
    RuntimeObject header;
    int32_t index;
};

int32_t IndexOf(RuntimeObject* object) { return reinterpret_cast<NetworkInterfaceObject*>(object)->index; }

} // namespace

int32_t NetworkInterfaceObjectIndex(RuntimeObject* object) { return object ? IndexOf(object) : -1; }

NetworkUtilities& GetNetworkUtilities()
{
    static NetworkUtilities utilities;
    return utilities;
}

extern "C" OMBRIX_API RuntimeObject* SystemGetNetwork(RuntimeObject*) { return CreateInstance(NetworkClass()); }

extern "C" OMBRIX_API bool NetworkSafeToConnect(RuntimeObject*)
{
    auto safeToConnect = GetNetworkUtilities().safeToConnect;
    return safeToConnect && safeToConnect(string(kReachabilityTestHost));
}

extern "C" OMBRIX_API stringStorage* NetworkLookupIPAddress(RuntimeObject*, stringStorage* name)
{
    auto lookup = GetNetworkUtilities().dnsAddressToIP;
    return lookup ? lookup(string(name)).ExtractStringStorage() : nullptr;
}

extern "C" OMBRIX_API stringStorage* NetworkLookupDNSAddress(RuntimeObject*, stringStorage* address)
{
    auto lookup = GetNetworkUtilities().ipAddressToDNS;
    return lookup ? lookup(string(address)).ExtractStringStorage() : nullptr;
}

extern "C" OMBRIX_API void NetworkWakeOnLAN(RuntimeObject*, stringStorage* address, stringStorage* macAddress)
{
    if (auto wake = GetNetworkUtilities().wakeOnLAN) wake(string(address), string(macAddress));
}

extern "C" OMBRIX_API int32_t SystemGetNetworkInterfaceCount(RuntimeObject*) { return GetNetworkInterfaceCount(); }

extern "C" OMBRIX_API RuntimeObject* GetNetworkInterfaceObject(RuntimeObject*, int32_t index)
{
    // -1 selects the first interface, whether or not there is one.
    if (index < -1 || (index != -1 && index >= GetNetworkInterfaceCount())) {
        RaiseOutOfBoundsException();
        return nullptr;
    }
    RuntimeObject* object = CreateInstance(NetworkInterfaceClass());
    if (object) reinterpret_cast<NetworkInterfaceObject*>(object)->index = index;
    return object;
}

extern "C" OMBRIX_API void NetworkInterfaceCtor(RuntimeObject*) {}

extern "C" OMBRIX_API stringStorage* SystemGetMACAddress(RuntimeObject* object)
{
    if (!object) return RaiseNilObjectException(), nullptr;
    return GetMACAddress(IndexOf(object)).ExtractStringStorage();
}

extern "C" OMBRIX_API stringStorage* SystemGetIPAddress(RuntimeObject* object)
{
    if (!object) return RaiseNilObjectException(), nullptr;
    return ConvertIntegerQuadToString(GetLocalIPAddress(IndexOf(object))).ExtractStringStorage();
}

extern "C" OMBRIX_API stringStorage* SystemGetSubnetMask(RuntimeObject* object)
{
    if (!object) return RaiseNilObjectException(), nullptr;
    return ConvertIntegerQuadToString(GetNetworkInterfaceSubnetMask(IndexOf(object))).ExtractStringStorage();
}

extern "C" OMBRIX_API stringStorage* SystemGetRouterAddress(RuntimeObject* object)
{
    if (!object) return RaiseNilObjectException(), nullptr;
    return ConvertIntegerQuadToString(GetRouterAddress(IndexOf(object))).ExtractStringStorage();
}

extern "C" OMBRIX_API stringStorage* SystemGetPrimaryDNSAddress(RuntimeObject* object)
{
    if (!object) return RaiseNilObjectException(), nullptr;
    return ConvertIntegerQuadToString(GetPrimaryDNSAddress(IndexOf(object))).ExtractStringStorage();
}

namespace {

ParamRow sLookupIPParams[] = {{.name = "DNSAddress", .parameterType = &stringType}};
ParamRow sLookupDNSParams[] = {{.name = "IPAddress", .parameterType = &stringType}};
ParamRow sWakeParams[] = {
    {.name = "Address", .parameterType = &stringType},
    {.name = "MACAddress", .parameterType = &stringType},
};

MethodRow sNetworkMethods[] = {
    {.name = "IsConnected", .returnType = &booleanType, .method = OX_IMPL(NetworkSafeToConnect)},
    {.name = "LookupIPAddress", .returnType = &stringType, OX_PARAMS(sLookupIPParams),
     .method = OX_IMPL(NetworkLookupIPAddress)},
    {.name = "LookupDNSAddress", .returnType = &stringType, OX_PARAMS(sLookupDNSParams),
     .method = OX_IMPL(NetworkLookupDNSAddress)},
    {.name = "WakeOnLAN", OX_PARAMS(sWakeParams), .method = OX_IMPL(NetworkWakeOnLAN)},
};

MethodRow sInterfaceMethods[] = {
    {.name = "NetworkInterface", .method = OX_IMPL(NetworkInterfaceCtor)},
};

PropertyRow sInterfaceProperties[] = {
    {.name = "MACAddress", .type = &stringType, OX_GETTER(SystemGetMACAddress)},
    {.name = "IPAddress", .type = &stringType, OX_GETTER(SystemGetIPAddress)},
    {.name = "SubnetMask", .type = &stringType, OX_GETTER(SystemGetSubnetMask)},
};

} // namespace

ObjectDefinition* NetworkClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "Network",
                                     .super = ObjectClass(),
                                     .methods = sNetworkMethods,
                                 });
    return &sDefinition;
}

ObjectDefinition* NetworkInterfaceClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "NetworkInterface",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(NetworkInterfaceObject),
                                     .methods = sInterfaceMethods,
                                     .properties = sInterfaceProperties,
                                 });
    return &sDefinition;
}
