#pragma once

#include <cstdint>

class CArray;
class CType;

// The mailbox through which a script sends a command of its own to the program that hosts the
// engine: the host's handler runs inside SendHostCommand and reads the value and the array back.

// Keeps the value and a copy of the payload, marks the command pending and hands the command to the
// host main window; nothing without a host.
void SendHostCommand(int command, const CArray& payload, int32_t value);
// When a command is pending: writes its value, assigns its payload to destination and returns true.
// Otherwise writes 0 and returns false. The command stays pending.
bool GetHostCommandData(int32_t& value, CType& destination);
void ResetHostCommand();
