#pragma once

#include <cstdint>

class Var;
class XFunction;
class CArray;

// What the scanner hands the parser with a token: the integer of a NUMBER, the double of a REALNUM,
// the text of an IDENT or STRING, or the symbol that a known name stands for.
union TokenValue {
    int32_t number;
    double real;
    const char* text;
    Var* variable;
    XFunction* function;
    CArray* prototype;
};
