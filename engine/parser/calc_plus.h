#pragma once

#include <iosfwd>
#include <memory>

#include "engine/lexer/error_report.h"
#include "engine/lexer/ylex.h"
#include "engine/tokens/lex_obj.h"
#include "engine/tree/node_arena.h"

class CType;
class TreeBuilder;
class XBlock;

// The parser and driver of one script: a host creates one per run, publishes it (SetParser) so that
// natives and modules can call script functions back, runs it and destroys it, which destroys the
// whole program.
//
// Compile lexes, preprocesses and parses the source into the program tree; Link checks the calls and
// RETURNs and appends the call of the start function MAIN (found in any case) after the global
// initialisers; Exec evaluates the program. Compile and link errors are handed back as TErrorReport
// records: each operation fills reports[count] for each error while count < capacity (count grows
// for every error), or writes them to standard output when reports is null, and returns 1 when
// there were errors (or a run-time error, after Exec), else 0.
class CalcPlus : public YLex, public PrintObj {
public:
    // Opens the source when path is not null.
    explicit CalcPlus(const char* path);
    ~CalcPlus() override;

    int Compile(TErrorReport* reports, int& count, int capacity);
    int Link(TErrorReport* reports, int& count, int capacity);
    // Deletes fileToDelete (a host's temporary source; may be null) before evaluation starts.
    int Exec(TErrorReport* reports, int& count, int capacity, const char* fileToDelete);
    // Compile, then Link.
    int Make(TErrorReport* reports, int& count, int capacity, const char* fileToDelete);
    // Compile, Link and Exec, stopping at the first that fails.
    int Run(TErrorReport* reports, int& count, int capacity, const char* fileToDelete);
    // The errors so far; without any, a run-time error ("Error in expression: " and the failing node
    // on standard output).
    int Err(TErrorReport* reports, int& count, int capacity);

    // Calls the script function or procedure of that name (any case; natives are not found) with
    // copies of n values and returns its result, which the function keeps until its next call from
    // native code, or null when the call failed (reported in a box). With n = -1 no values are
    // passed and a failing run still gives the result without a report.
    CType* Call(const char* name, int n = 0, CType* const* values = nullptr);

    // Fills the debugger's function list with every script function: name, file, line.
    void SetFuncList();
    // The program: the root block when it has statements, then every script function.
    void print(std::ostream& os) const override;

    static constexpr const char* StartSymbol = "MAIN";
    XBlock* root() const noexcept { return root_; }

protected:
    // Finds the symbols the program knows: variables and constants of the open scopes (innermost
    // first), script functions, natives, then structure types.
    int scanName() override;

private:
    friend class TreeBuilder;

    void recordLinkErrors();

    NodeArena arena_;
    XBlock* root_;
    std::unique_ptr<TreeBuilder> builder_;
};

// The current parser, through which natives and modules call script functions. Setting it hands it
// to every loaded extension module.
void SetParser(CalcPlus* parser);
CalcPlus* GetParser();
// Calls the script function of that name on the current parser, ignoring its failures.
void CallBack(const char* name);
