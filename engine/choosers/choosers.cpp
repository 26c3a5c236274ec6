/*
 * Asks the user for files or a folder through the platform's dialogs, and lists a folder without
 * any dialog. The single-file functions pass straight to the platform's helpers; the others fill a
 * FileChoice, give it to chooseFiles with the host window, and read the chosen paths back from it.
 * Results are emptied before anything can fail, so a cancel or an error never leaves old entries
 * behind.
 */
#include "engine/choosers/choosers.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/name_pattern.h"
#include "engine/host_link.h"
#include "engine/values/carray.h"
#include "engine/values/cstring.h"
#include "platform/file_dialogs.h"
#include "platform/text.h"
#include "platform/ui_services.h"

using movalt::platform::FileChoice;

const char* const kFileListFilter = "Data File|*.tx?;*.tr?;*.c3d;*.ric;*.rif;*.emg;*.ang|";

namespace {

// Appends without emptying, so callers clear the list first.
void fillList(CArray& list, const std::vector<std::string>& paths)
{
    for (const std::string& path : paths) list.add(movalt::values::makeValue<CString>(std::string_view(path)));
}

}  // namespace

bool GetDataFileName(std::string& file, const char* filter)
{
    return movalt::platform::MyGetOpenFileName(file, filter, GetAppPointer(), nullptr, true, nullptr);
}

bool GetSaveFileNameA(std::string& file, const char* filter)
{
    return movalt::platform::MyGetSaveFileName(file, filter, GetAppPointer(), nullptr, nullptr, true, nullptr);
}

void GetFileList(CArray& list, const char* filter)
{
    list.clear();
    FileChoice choice;
    choice.kind = FileChoice::Kind::OpenFiles;
    choice.filter = filter ? filter : kFileListFilter;
    choice.title = "Select Files";
    // The paths are read only after an OK; a cancel leaves the list empty as cleared above.
    if (movalt::platform::ui().chooseFiles(choice, GetAppPointer())) fillList(list, choice.chosen);
    movalt::platform::ui().pumpMessages();
}

void GetFileList2(CArray& list, const char* mask, bool selectAll)
{
    list.clear();
    FileChoice choice;
    choice.kind = FileChoice::Kind::SelectFiles;
    choice.filter = mask ? mask : "*.*";
    choice.selectAll = selectAll;
    if (movalt::platform::ui().chooseFiles(choice, GetAppPointer())) fillList(list, choice.chosen);
    movalt::platform::ui().pumpMessages();
}

void GetDirList(CArray& list, const char* folder, const char* pattern)
{
    list.clear();
    // An empty folder text is not refused: it lists the current folder, as ".".
    if (!folder || !pattern) return;
    std::vector<std::string> names;
    // Taking errors here keeps the listing from throwing. A failed type check only skips its
    // entry, since the following increment sets the code anew before the loop tests it; a failed
    // open or increment ends the loop.
    std::error_code error;
    // The folder is listed by its path: the process's current folder never changes, and a folder
    // that is not there lists nothing rather than the current one.
    for (std::filesystem::directory_iterator it(*folder ? folder : ".", error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with('.') || !it->is_regular_file(error)) continue;
        if (movalt::platform::matchesPattern(name, pattern)) names.push_back(name);
    }
    // Directory order is unspecified. Names that differ only in case are ordered by their bytes,
    // "A.c3d" before "a.c3d", so the result does not vary between runs.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const int order = movalt::platform::compareNoCase(a, b);
        return order != 0 ? order < 0 : a < b;
    });
    fillList(list, names);
}

bool GetSelectedDirectory(std::string& folder, const char* title)
{
    folder.clear();
    if (!GetAppPointer()) return false;
    FileChoice choice;
    choice.kind = FileChoice::Kind::Folder;
    choice.title = title ? title : "";
    // The test for an empty choice protects the front() calls below.
    if (!movalt::platform::ui().chooseFiles(choice, GetAppPointer()) || choice.chosen.empty()) return false;
    movalt::platform::ui().pumpMessages();
    std::error_code error;
    // The path must exist as a folder at this moment; a file or a vanished path gives false with
    // folder still empty.
    if (!std::filesystem::is_directory(choice.chosen.front(), error)) return false;
    folder = choice.chosen.front();
    return true;
}
