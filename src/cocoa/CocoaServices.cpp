#include "cocoa/CocoaServices.h"

CocoaServices& GetCocoaServices()
{
    static constinit CocoaServices services;
    return services;
}
