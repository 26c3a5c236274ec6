#pragma once

#include <filesystem>
#include <string>

#include "platform/testing/temp_dir.h"

namespace movalt::ide::testing {

// Writes an executable script standing in for a tool.
inline std::filesystem::path writeTool(const platform::testing::TempDir& dir, const std::string& name, const std::string& body)
{
    const auto tool = dir.write(name, "#!/bin/sh\n" + body + "\n");
    std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
    return tool;
}

}  // namespace movalt::ide::testing
