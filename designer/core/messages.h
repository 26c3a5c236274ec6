#pragma once

#include <string>
#include <string_view>

#include "platform/language.h"

namespace movalt::designer {

// The designer speaks French or English; the numbers are those of its settings file.
using Language = platform::Language;

inline constexpr int kMessageCount = 40;

// The entries of the designer's table, by what they say.
enum class Text : int {
    EventProcedureComment = 0,
    AddButtonComment = 1,
    AddCheckBoxComment = 2,
    AddGroupBoxComment = 3,
    AddRadioComment = 4,
    AddStaticComment = 5,
    AddEditComment = 6,
    AddNumberComment = 7,
    AddComboBoxComment = 8,
    SampleListComment = 9,
    AddListBoxComment = 10,
    AddDecorationComment = 11,
    AddGaugeComment = 12,
    AddSliderComment = 13,
    AddLinkComment = 14,
    Value = 15,
    Cancel = 16,
    DialogFileFilter = 17,
    NotYetReady = 18,
    SaveChanges = 19,
    Warning = 20,
    Properties = 21,
    Attributes = 22,
    FileExistsReplace = 23,
    GlobalVariablesComment = 24,
    DialogIdComment = 25,
    TransferBufferComment = 26,
    InsertCommentsComment = 27,
    LibraryFileFilter = 28,
    LibraryCreated = 29,
    LibraryNotCreated = 30,
    Error = 31,
    OutOfMemory = 32,
    BadFileFormat = 33,
    RunTimeNotFound = 34,
    PathNotFound = 35,
    DialogNumber = 36,
    ReadError = 37,
    Events = 38,
    Unknown = 39,
};

// The entry in the given language (a generated library's comments); "" for a number outside the
// table.
std::string_view message(Text text, Language language);
// The entry in the interface language, for what the windows show.
std::string_view message(Text text);

// The text with its first "%s" or "%d" replaced by the argument; a text without one (some entries
// hold it in one language only) is returned as it stands.
std::string withArgument(std::string_view text, std::string_view argument);
// The entry in the interface language, with the argument in its place.
std::string messageWith(Text text, std::string_view argument);

}  // namespace movalt::designer
