/*
 * Formats error reports as text and hands them to an atomic writer, which puts the list in place
 * at commit.
 */
#include "runtime/vantor/error_list.h"

#include <string>

#include "platform/atomic_file.h"

namespace movalt::vantor {

std::string writeErrorList(const std::filesystem::path& scriptRun, const TErrorReport* reports, int count)
{
    std::filesystem::path listPath = scriptRun;
    // Only the last extension changes: "window.kzs" gives "window.err" in the same folder.
    listPath.replace_extension(".err");
    platform::AtomicFileWriter writer(listPath, platform::SymbolicLinks::Refuse);
    if (!writer.open()) {
        std::error_code error;
        // Tests the link itself, not its target, so a dangling link is reported too.
        return std::filesystem::is_symlink(listPath, error)
                   ? "The error list was not written: " + platform::symbolicLinkRefusal(listPath) + "."
                   : std::string();
    }
    for (int i = 0; i < count; ++i) {
        const TErrorReport& report = reports[i];
        writer.write(std::to_string(i + 1) + " : " + report.file + "  " + report.message + "  Line " +
                     std::to_string(report.line) + "\r\n");
    }
    writer.commit();
    return {};
}

}  // namespace movalt::vantor
