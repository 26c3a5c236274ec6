#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

// The texts of the data-file browser in the language of set_file_lang.
namespace movalt::toolkit {

enum class DataBaseText {
    Caption = 0,
    Warning = 1,
    Error = 2,
    New = 3,
    Build = 4,
    Open = 5,
    Delete = 6,
    Inspect = 7,
    Folder = 8,
};

std::string dataBaseText(DataBaseText entry);

// What the browser shows of a file beside its counts.
struct FileFacts {
    int64_t size = 0;  // bytes
    std::time_t modified = 0;
    bool readOnly = false;
};

// A file's label in the tree: the bare name in management mode, else the name with its date and
// size in kilobytes, and " [r]" for a read-only file.
std::string fileLabel(std::string_view name, const FileFacts& facts, bool management);
// The date and size of a file as the information line shows them in management mode (no line
// break), with " [r]" for a read-only file.
std::string fileDateText(const FileFacts& facts);

// "Data File List - 12  Files (3.4 Mb)", with " -[n]" when the filter found n files.
std::string countingCaption(int64_t files, double totalKb, int32_t found);
std::string filesFoundText(int32_t found);
std::string folderInfoText(int64_t files, std::string_view mask, double sizeKb);

struct C3DCounts {
    int32_t frames = 0;
    int32_t markers = 0;
    double pointRate = 0;
    int32_t analogChannels = 0;
    double analogRate = 0;
    int32_t forcePlates = 0;
};
std::string c3dCountsText(const C3DCounts& counts);
std::string trialCountsText(int32_t frames, int32_t markers, double rate);

std::string fileExistsText(std::string_view path);
std::string renameQuestion(std::string_view from, std::string_view to);
std::string renameErrorText(std::string_view path);
std::string deleteQuestion(std::string_view path);
std::string deleteErrorText(std::string_view path);
// A folder or file that could not be read, when its reader gives no reason of its own.
std::string cannotReadText(std::string_view path);

}  // namespace movalt::toolkit
