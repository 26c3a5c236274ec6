#pragma once

// Registers, once per process, the run-time program's table of built-ins before the test natives,
// so that test scripts reach the built-ins as scripts under the run-time program do.
void registerBuiltinsOnce();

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
