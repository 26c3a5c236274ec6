/*
 * Walks the compiled program's expression trees, first the root block's and then that of each
 * function the root lists, and gathers in one set the lines of the nodes that belong to the named
 * file.
 */
#include "ide/debug/statement_lines.h"

#include "engine/functions/function.h"
#include "engine/parser/calc_plus.h"
#include "engine/variables/block.h"
#include "platform/text.h"

namespace movalt::ide {

std::set<int> statementLines(CalcPlus& program, std::string_view file)
{
    std::set<int> lines;
    const auto collect = [&](Expression& node) {
        // A function's own line is its heading, where nothing runs.
        if (dynamic_cast<XFunction*>(&node)) return;
        // Several nodes can share a line; the set keeps it once and in ascending order.
        if (node.GetLine() > 0 && node.file() && platform::equalsNoCase(node.file(), file)) lines.insert(node.GetLine());
    };
    XBlock* root = program.root();
    if (!root) return lines;
    root->Recursion(collect, false);
    for (LexFunc* symbol : root->functions())
        if (XFunction* function = symbol->function()) function->Recursion(collect, false);
    return lines;
}

}  // namespace movalt::ide
