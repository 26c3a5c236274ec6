#pragma once

#include <filesystem>
#include <fstream>

#include "ide/packaging/stand_alone_folder.h"
#include "platform/testing/temp_dir.h"

namespace movalt::ide::testing {

// A program folder with stand-ins for forlax, the runtime libraries and one module.
inline std::filesystem::path writeProgramFolder(const platform::testing::TempDir& dir)
{
    const auto folder = dir / "program";
    dir.write("program/forlax", "stub");
    for (const std::string& library : runtimeLibraries())
        dir.write("program/" + library, library);
    dir.write("program/extension/sivrel.so", "module");
    return folder;
}

}  // namespace movalt::ide::testing
