#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The hand-written texts of the help book, one file per built-in family, module or program:
//
//   title: Mathematics
//   An introduction, in paragraphs, up to the first entry.
//
//   = Sqrt(x)
//   The square root of `x`. ...
//   Returns: a Real.
//
// An entry begins with "= " and its heading (a call, or a command's number), and runs to the next
// entry. In its text, a blank line ends a paragraph, lines that begin with "- " are a list, lines
// indented by four blanks are code, `text` in back quotes is code, and a paragraph that begins
// with "Returns:", "Errors:", "Example:", "See also:" or "Note:" (which always begin a paragraph)
// gets that word as its label.
namespace movalt::help {

struct HelpTextEntry {
    std::string heading;
    std::vector<std::string> lines;
    int line = 0;  // where the heading is, for messages
};

struct HelpText {
    std::filesystem::path file;
    std::string title;
    std::vector<std::string> about;
    std::vector<HelpTextEntry> entries;
    // What could not be understood, "file:line: what", for the build's messages.
    std::vector<std::string> problems;
};

HelpText readHelpText(const std::filesystem::path& file);
// Every file of a folder with that extension, in the order of their names.
std::vector<HelpText> readHelpTexts(const std::filesystem::path& folder, std::string_view extension = ".txt");

// A call as an entry's heading writes it: "Name(a, b [, c])" or "Name()" or "Name".
struct Signature {
    std::string name;
    std::vector<std::string> arguments;
};
Signature parseSignature(std::string_view heading);

// The first sentence of an entry's text, for the index.
std::string firstSentence(const std::vector<std::string>& lines);

}  // namespace movalt::help
