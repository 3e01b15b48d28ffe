#include "core/exceptions/ExceptionServices.h"

ExceptionServices& GetExceptionServices()
{
    static constinit ExceptionServices services;
    return services;
}
