#pragma once

// Registers, once per process, the data-file built-ins with their names, argument counts and kinds
// in the order of the run-time program's table, before the test natives, so that test scripts reach
// them as scripts under the run-time program do.
void registerDataFileBuiltins();

// Check mode as given for one scope, then as it was. The run-time program runs scripts with it off.
class ScopedCheckMode {
public:
    explicit ScopedCheckMode(bool on);
    ~ScopedCheckMode();
    ScopedCheckMode(const ScopedCheckMode&) = delete;
    ScopedCheckMode& operator=(const ScopedCheckMode&) = delete;

private:
    bool previous_;
};
