#pragma once

#include <string>

#include "ide/project/ide_options.h"
#include "ide/script_document.h"

#include "toolkit/program_help.h"

namespace movalt::toolkit {
class HelpWindow;
}

namespace movalt::ide {

// The help of the development environment: the help book (whose contents page is the help path)
// in its window, the documentation that the environment shows itself for the functions of the
// compiled script, and the C++ tools' help. The script function found last is remembered, so that
// help without a word shows it again.
class HelpLookup {
public:
    struct Result {
        // The index in the engine's function list of the function to document, or -1.
        int scriptFunction = -1;
        bool opened = false;  // the help window was opened
    };

    // Help on word (empty: none) in a document of that kind. In a script, a function of the
    // compiled script is to be documented by the environment; any other word opens its entry, or
    // the index searched for it; no word opens the contents. A missing help book is reported.
    Result lookUp(const std::string& word, DocumentKind kind, const IdeOptions& options);
    // The entry of word, or the index searched for it.
    bool showWord(const std::string& word, const IdeOptions& options);
    bool openContents(const IdeOptions& options);
    bool openIndex(const IdeOptions& options);
    // A page of the book, such as "using-help.html".
    bool openPage(const std::string& page, const IdeOptions& options);
    // The wxWidgets help, for C++ documents using it.
    static bool openWxHelp(const IdeOptions& options);

    int lastFunction() const { return lastFunction_; }
    // The help window, once help was asked for.
    toolkit::HelpWindow* window() const { return help_.window(); }

private:
    // The window on the help book in the program's language; null, after telling the user, when
    // the book is missing.
    toolkit::HelpWindow* book(const IdeOptions& options);

    toolkit::ProgramHelp help_;
    int lastFunction_ = -1;
};

}  // namespace movalt::ide
