// How the generated parser reads tokens and reports its errors.
#include "engine/lexer/token_codes.h"
#include "engine/lexer/token_value.h"
#include "engine/parser/calc_plus.h"
#include "engine/parser/tree_builder.h"
#include "grammar.h"

#include <cstring>

namespace token = movalt::lexer::token;

static_assert(TK_NUMBER == token::Number && TK_IDENT == token::Identifier && TK_ASSIGN == token::Assign &&
              TK_STRING == token::String && TK_INCR == token::Increment && TK_VARNAME == token::VarName &&
              TK_STRUCTNAME == token::StructName && TK_USE == token::Use && TK_LOOP == token::Loop,
              "the grammar and the scanner number the tokens alike");

int script_lex(SCRIPT_STYPE* value, TreeBuilder& builder)
{
    const int code = builder.parser().yylex();
    const auto& scanned = *static_cast<const TokenValue*>(builder.parser().pyylval());
    switch (code) {
    case token::Number: value->number = scanned.number; break;
    case token::RealNumber: value->real = scanned.real; break;
    case token::Identifier:
    case token::String: value->text = builder.keep(scanned.text); break;
    case token::VarName:
    case token::ConstName: value->variable = scanned.variable; break;
    case token::FuncName:
    case token::ProcName: value->function = scanned.function; break;
    case token::StructName: value->prototype = scanned.prototype; break;
    default: break;
    }
    return code < 0 ? 0 : code;
}

void script_error(TreeBuilder& builder, const char* message)
{
    builder.parser().yyerror(std::strcmp(message, "memory exhausted") == 0 ? "yacc stack overflow" : message);
}
