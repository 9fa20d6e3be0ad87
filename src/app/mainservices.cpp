/*
 * Hands out one shared service table, built on first call.
 */
#include "app/mainservices.h"

MainServices& mainServices()
{
    static MainServices services;
    return services;
}
