// make_help <texts folder> <help folder> <extension folder> [module file...]
// Writes the help book from the texts of docs/help and the programs' own tables. What the texts
// lack is reported on standard error (the tests fail on it); only a page that cannot be written
// fails the build.
#include <cstdio>
#include <vector>

#include <QApplication>

#include "docs/help/generator/help_book.h"
#include "runtime/interpreter.h"

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: make_help <texts folder> <help folder> <extension folder> [module file...]\n");
        return 2;
    }
    QApplication application(argc, argv);
    InitInterpreter(nullptr);
    movalt::help::BookFacts facts;
    facts.builtins = movalt::help::builtinFacts();
    for (int i = 4; i < argc; ++i) {
        movalt::help::ModuleFacts module = movalt::help::moduleFacts(argv[i]);
        if (module.name.empty())
            std::fprintf(stderr, "make_help: warning: the module %s cannot be loaded\n", argv[i]);
        else
            facts.modules.push_back(std::move(module));
    }
    facts.zelbrin = movalt::help::zelbrinCommands();
    facts.plinth = movalt::help::plinthCommands();

    const movalt::help::HelpBook book(argv[1], std::move(facts));
    for (const std::string& gap : book.gaps()) std::fprintf(stderr, "make_help: warning: %s\n", gap.c_str());
    std::vector<std::string> problems;
    const bool written = book.write(argv[2], argv[3], problems);
    for (const std::string& problem : problems) std::fprintf(stderr, "make_help: error: %s\n", problem.c_str());
    return written ? 0 : 1;
}
