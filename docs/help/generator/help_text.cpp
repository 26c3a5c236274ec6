/*
 * Reads plain help texts made of a title, an introduction and entries that start with "= ", and
 * takes apart what they contain. Reading never fails outright: problems are collected in the
 * returned HelpText next to whatever could be read. Headings are kept as text and split into name
 * and arguments only when parseSignature is called on them.
 */
#include "docs/help/generator/help_text.h"

#include <algorithm>
#include <fstream>

namespace movalt::help {

namespace {

// Returns a view into text and copies nothing, so the characters behind it must outlive the
// result. Text of only spaces and tabs gives an empty view.
std::string_view trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

HelpText readHelpText(const std::filesystem::path& file)
{
    HelpText text;
    text.file = file;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        text.problems.push_back(file.string() + ": cannot be read");
        return text;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // The file is opened in binary mode, so the carriage return of a Windows line end is still
        // there.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("= ", 0) == 0) {
            const std::string_view heading = trimmed(std::string_view(line).substr(2));
            if (heading.empty())
                text.problems.push_back(file.string() + ":" + std::to_string(number) + ": an entry without a heading");
            // An entry without a heading is added all the same; otherwise the lines below it would
            // join the entry before.
            text.entries.push_back({std::string(heading), {}, number});
        } else if (!text.entries.empty()) {
            // Once an entry has begun, each line up to the next heading belongs to it, even one
            // that starts with "title:".
            text.entries.back().lines.push_back(line);
        } else if (text.title.empty() && line.rfind("title:", 0) == 0) {
            text.title = trimmed(std::string_view(line).substr(6));
        } else {
            text.about.push_back(line);
        }
    }
    if (text.title.empty()) text.problems.push_back(file.string() + ": no \"title:\" line before the first entry");
    return text;
}

std::vector<HelpText> readHelpTexts(const std::filesystem::path& folder, std::string_view extension)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(folder, error))
        if (item.is_regular_file(error) && item.path().extension() == extension) files.push_back(item.path());
    // Sorted because directory order is unspecified; number prefixes in the names take effect
    // here.
    std::sort(files.begin(), files.end());
    std::vector<HelpText> texts;
    for (const auto& file : files) texts.push_back(readHelpText(file));
    return texts;
}

Signature parseSignature(std::string_view heading)
{
    Signature signature;
    const size_t open = heading.find('(');
    // Without a parenthesis open is npos, and the whole heading is the name.
    signature.name = trimmed(heading.substr(0, open));
    if (open == std::string_view::npos) return signature;
    const size_t close = heading.rfind(')');
    // Takes the last ")", so parentheses inside the list stay in it. If none follows the "(", the
    // list runs to the end of the heading.
    std::string_view list = heading.substr(open + 1, close == std::string_view::npos || close < open ? std::string_view::npos
                                                                                                      : close - open - 1);
    // Optional arguments are written in brackets: "a [, b]".
    std::string plain;
    for (char c : list)
        if (c != '[' && c != ']') plain += c;
    std::string_view rest = plain;
    while (!trimmed(rest).empty()) {
        const size_t comma = rest.find(',');
        const std::string_view argument = trimmed(rest.substr(0, comma));
        // Empty pieces do not count: "a [, b]" becomes "a , b" and gives 2 arguments, and "a,,b"
        // gives 2 as well.
        if (!argument.empty()) signature.arguments.emplace_back(argument);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return signature;
}

std::string firstSentence(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        const std::string_view part = trimmed(line);
        if (part.empty()) {
            // A blank line ends the first paragraph, but blank lines ahead of it are skipped.
            if (!text.empty()) break;
            continue;
        }
        if (!text.empty()) text += ' ';
        for (char c : part)
            if (c != '`') text += c;
    }
    // A dot ends the sentence only before a space or at the end: "Reads a.txt here. Then stops."
    // gives "Reads a.txt here." Without such a dot the whole paragraph is returned.
    for (size_t dot = text.find('.'); dot != std::string::npos; dot = text.find('.', dot + 1))
        if (dot + 1 == text.size() || text[dot + 1] == ' ') return text.substr(0, dot + 1);
    return text;
}

}  // namespace movalt::help
