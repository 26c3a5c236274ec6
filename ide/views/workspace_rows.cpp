/*
 * Turns the saved values in a folder into the rows of a list. workspaceRows collects the matching
 * paths, sorts them and passes them one at a time to rowOf, which reads the value and formats it
 * by type code. A file that cannot be read still yields a row, so it stays visible to the user.
 */
#include "ide/views/workspace_rows.h"

#include <algorithm>
#include <cstdio>

#include "engine/values/ctype.h"
#include "engine/values/workspace_file.h"
#include "ide/views/view_icons.h"
#include "platform/text.h"

namespace movalt::ide {

namespace {

// A String's value is cut to this many bytes.
constexpr int shownStringLength = 260;

WorkspaceRow rowOf(const std::filesystem::path& file)
{
    const std::string name = file.stem().string();
    int type = -1;
    int size = 0;
    char typeName[16] = "";
    int32_t number = 0;
    double real = 0;
    char text[shownStringLength] = "";
    // A type still below zero counts as a failed read even when the call reports success.
    if (!ReadWorkspaceValue(file.c_str(), type, size, typeName, number, real, text, shownStringLength) || type < 0)
        return {name, ImageWarning};
    // snprintf cuts a longer row to 399 bytes plus the terminator instead of overrunning.
    char row[400];
    switch (type) {
    case CType::ArrayCode:
    case CType::IVectorCode:
    case CType::FVectorCode:
        std::snprintf(row, sizeof row, "%s [%s : %d]", name.c_str(), typeName, size);
        break;
    case CType::NilCode: std::snprintf(row, sizeof row, "%s [%s] := NIL", name.c_str(), typeName); break;
    case CType::StringCode: std::snprintf(row, sizeof row, "%s [%s] := '%s'", name.c_str(), typeName, text); break;
    case CType::NumberCode: std::snprintf(row, sizeof row, "%s [%s] := %ld", name.c_str(), typeName, static_cast<long>(number)); break;
    case CType::RealCode: std::snprintf(row, sizeof row, "%s [%s] := %.10g", name.c_str(), typeName, real); break;
    default: std::snprintf(row, sizeof row, "%s [%s]", name.c_str(), typeName); break;
    }
    // The type code serves directly as the image number.
    return {row, type};
}

}  // namespace

std::vector<WorkspaceRow> workspaceRows(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty range, not an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (platform::equalsNoCase(entry.path().extension().string(), ".wsd")) files.push_back(entry.path());
    // Directory iteration promises no order.
    std::sort(files.begin(), files.end());
    std::vector<WorkspaceRow> rows;
    for (const auto& file : files) rows.push_back(rowOf(file));
    return rows;
}

}  // namespace movalt::ide
