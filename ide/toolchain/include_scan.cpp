/*
 * Reads a source line by line and collects the names its #include lines give, without running a
 * preprocessor, so lines in inactive #if branches count too.
 */
#include "ide/toolchain/include_scan.h"

#include <fstream>

#include "platform/text.h"

namespace movalt::ide {

std::vector<std::string> scanIncludes(const std::filesystem::path& file)
{
    std::vector<std::string> names;
    const std::string extension = file.extension().string();
    bool scanned = false;
    for (const char* kind : {".cpp", ".rc", ".rh", ".h", ".hpp", ".c"})
        scanned = scanned || platform::equalsNoCase(extension, kind);
    if (!scanned)
        return names;
    std::ifstream input(file, std::ios::binary);
    std::string line;
    while (std::getline(input, line)) {
        const auto start = line.find_first_not_of(" \t\r\f\v");
        // The directive must be the first thing on the line after blanks, which leaves out lines
        // commented with "//".
        if (start == std::string::npos || line.compare(start, 8, "#include") != 0)
            continue;
        const auto open = line.find_first_of("<\"", start + 8);
        if (open == std::string::npos)
            continue;
        const auto close = line.find_first_of(">\"", open + 1);
        // For "#include <vector>" open is 9 and close is 16, so 6 characters from position 10 are
        // taken. Without a closing mark the rest of the line is the name.
        names.push_back(line.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1));
    }
    return names;
}

}  // namespace movalt::ide
