/*
 * Holds the process's one SerialPorts, built on the first call.
 */
#include "platform/serial/serialports.h"

#include "platform/serial/commport.h"

SerialPorts& serialPorts()
{
    static SerialPorts ports;
    return ports;
}
