#include "engine/host_commands.h"

#include "engine/host_link.h"
#include "engine/values/carray.h"

namespace {

bool commandPending = false;
int32_t commandValue = 0;

CArray& commandPayload()
{
    static const movalt::values::ValueRef<CArray> payload = movalt::values::makeValue<CArray>();
    return *payload;
}

}  // namespace

void SendHostCommand(int command, const CArray& payload, int32_t value)
{
    if (!GetAppPointer()) return;
    commandValue = value;
    commandPayload() = payload;
    commandPending = true;
    movalt::engine::sendHostCommand(command);
}

bool GetHostCommandData(int32_t& value, CType& destination)
{
    if (!commandPending) {
        value = 0;
        return false;
    }
    value = commandValue;
    destination = commandPayload();
    return true;
}

void ResetHostCommand()
{
    commandPending = false;
    commandValue = 0;
}
