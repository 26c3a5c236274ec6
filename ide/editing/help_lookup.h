#pragma once

#include <string>

#include "ide/project/ide_options.h"
#include "ide/script_document.h"

namespace movalt::ide {

// Help on a word of a document. A script function of the last compiled script is documented by
// the environment itself (command 258 with its index); other words are looked up in the help
// file. The function found last is remembered, so that help without a word shows it again.
class HelpLookup {
public:
    struct Result {
        // The index in the engine's function list of the function to document, or -1.
        int scriptFunction = -1;
        bool opened = false;  // a help file was opened
    };

    // Help on word (empty: none) in a document of that kind. A help file that cannot be found is
    // reported to the user.
    Result lookUp(const std::string& word, DocumentKind kind, const IdeOptions& options);
    // The contents of the language's help file.
    static bool openContents(const IdeOptions& options);
    // The wxWidgets help, for C++ documents using it.
    static bool openWxHelp(const IdeOptions& options);

    int lastFunction() const { return lastFunction_; }

private:
    int lastFunction_ = -1;
};

}  // namespace movalt::ide
