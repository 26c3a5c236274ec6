#pragma once

#include <dlfcn.h>

#include <string>

#include <gtest/gtest.h>

#include "engine/extensions/extension_manager.h"
#include "engine/sources/source_folders.h"

namespace movalt::extensions::testing {

// A module of the test tree (probe, oversized, order, no_close, bad_table).
inline std::string testModule(const std::string& name)
{
    return std::string(EXTENSION_TEST_MODULES) + "/" + name + ".so";
}

// The calls a hand-written test module recorded (its export probe_calls), read while it is loaded.
inline std::string recordedCalls(const std::string& path)
{
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!module) return "(not loaded)";
    auto calls = reinterpret_cast<const char* (*)()>(dlsym(module, "probe_calls"));
    std::string result = calls ? calls() : "(no record)";
    dlclose(module);
    return result;
}

// Each test starts and ends with an empty module table and no program folder.
class ExtensionTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        _CloseExtension(true);
        _SetPrgmPath(nullptr);
    }
};

}  // namespace movalt::extensions::testing
