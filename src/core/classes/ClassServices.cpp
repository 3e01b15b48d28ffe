#include "core/classes/ClassServices.h"

ClassServices& GetClassServices()
{
    static constinit ClassServices services;
    return services;
}
