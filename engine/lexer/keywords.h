#pragma once

#include <string_view>

#include "engine/tokens/lex_list.h"

class Keyword;

// The keywords of the language, reserved everywhere (the directive words included) and matched
// without regard to case.
class Keywords : public LexList {
public:
    Keywords();

    static constexpr int count = 35;
    // The engine's dictionary: Keywords::Dictionary()("while") finds WHILE.
    static const Keywords& Dictionary();
    // The keyword of that name (any case), or null: the scanner's fast lookup in the dictionary.
    static const Keyword* find(std::string_view name);
    // The text of keyword i in table order, or null outside the table.
    static const char* text(int i);
};

extern "C" {
// Copies the text of keyword i (0 <= i < 35) into buffer, for the editor's colouring; nothing for
// another index or a null buffer.
void _GetKeyWord(int i, char* buffer);
}
