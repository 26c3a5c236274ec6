#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "docs/help/generator/help_facts.h"
#include "docs/help/generator/help_text.h"

// The help book: the hand-written texts of docs/help joined with the programs' tables, written as
// HTML pages with a contents page, an index page and the index file that the help window reads.
namespace movalt::help {

struct BookFacts {
    std::vector<FunctionFacts> builtins;
    std::vector<ModuleFacts> modules;
    std::vector<CommandFacts> zelbrin;
    std::vector<CommandFacts> plinth;
};

// A hand-written page of the book (pages/NN-name.html: a "title:" line and a "section:" line, the
// heading under which the contents list it, then HTML).
struct BookPage {
    std::string name;  // the page's file name without extension
    std::string title;
    std::string section;
    std::string body;
};

class HelpBook {
public:
    HelpBook(const std::filesystem::path& sources, BookFacts facts);

    // What the texts lack or say wrongly against the tables (an entry missing, an argument count
    // that differs, an entry for something that does not exist), and what could not be read. The
    // book is written anyway; the tests require this to be empty.
    std::vector<std::string> gaps() const;
    // Writes the pages and the index file into folder, and each module's page also into
    // extensionFolder under the help-file name that the module gives. False, with the reasons in
    // problems, when a file could not be written.
    bool write(const std::filesystem::path& folder, const std::filesystem::path& extensionFolder,
               std::vector<std::string>& problems) const;

private:
    struct IndexEntry {
        std::string word;
        std::string target;
        std::string summary;
    };
    std::vector<IndexEntry> indexEntries() const;

    std::filesystem::path sources_;
    BookFacts facts_;
    HelpText contents_;
    std::vector<BookPage> pages_;
    std::vector<HelpText> families_;
    std::vector<HelpText> moduleTexts_;
    HelpText zelbrinText_;
    HelpText plinthText_;
    std::vector<std::string> readProblems_;
};

// "01-types-arrays" becomes "types-arrays": the number only orders the files.
std::string withoutOrderNumber(const std::string& stem);

}  // namespace movalt::help
