/*
 * Prepares the process for script tests: a static local runs the registration once, and a scope
 * object saves, sets and restores the debug flag.
 */
#include "runtime/tests/data_file_test_support.h"

#include "engine/run_time_errors.h"
#include "runtime/builtin_table.h"

void registerBuiltinsOnce()
{
    static const bool registered = (RegisterBuiltins(), true);
    static_cast<void>(registered);
}

ScopedCheckMode::ScopedCheckMode(bool on) : previous_(_GetDebug() != 0)
{
    _SetDebug(on ? 1 : 0);
}

ScopedCheckMode::~ScopedCheckMode()
{
    _SetDebug(previous_ ? 1 : 0);
}
