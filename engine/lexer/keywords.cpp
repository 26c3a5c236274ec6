#include "engine/lexer/keywords.h"

#include <cstring>
#include <string>
#include <unordered_map>

#include "engine/lexer/token_codes.h"
#include "engine/tokens/lexema.h"
#include "engine/tokens/no_case_key.h"

namespace {

namespace token = movalt::lexer::token;

struct Entry {
    const char* text;
    int code;
};

// The order is the one the development environment numbers the keywords by.
constexpr Entry table[Keywords::count] = {
    {"FUNCTION", token::Function}, {"PROCEDURE", token::Procedure}, {"FUNC", token::Function},
    {"PROC", token::Procedure},    {"AND", token::And},             {"OR", token::Or},
    {"VAR", token::Var},           {"PRINT", token::Print},         {"IF", token::If},
    {"THEN", token::Then},         {"ELSE", token::Else},           {"ENDL", token::Endl},
    {"TRUE", token::True},         {"FALSE", token::False},         {"BEGIN", token::Begin},
    {"END", token::End},           {"WHILE", token::While},         {"DO", token::Do},
    {"FOR", token::For},           {"TO", token::To},               {"LOOP", token::Loop},
    {"STEP", token::Step},         {"RETURN", token::Return},       {"EXIT", token::Exit},
    {"CONST", token::Const},       {"STRUCT", token::Struct},       {"NIL", token::Nil},
    {"NOT", token::Not},           {"INCLUDE", token::Include},     {"DEFINE", token::Define},
    {"UNDEF", token::Undef},       {"IFDEF", token::IfDef},         {"IFNDEF", token::IfNDef},
    {"ENDIF", token::EndIf},       {"USE", token::Use},
};

}  // namespace

Keywords::Keywords()
{
    for (const Entry& entry : table) Add(new Keyword(entry.text, entry.code));
}

const Keywords& Keywords::Dictionary()
{
    static const Keywords dictionary;
    return dictionary;
}

const Keyword* Keywords::find(std::string_view name)
{
    constexpr size_t longest = 9;  // PROCEDURE
    if (name.size() > longest) return nullptr;
    static const auto byName = [] {
        std::unordered_map<std::string, const Keyword*, NoCaseHash, NoCaseEqual> index;
        for (LexObj* k = Dictionary().head(); k; k = k->next()) index.emplace(k->key(), static_cast<const Keyword*>(k));
        return index;
    }();
    const auto found = byName.find(name);
    return found == byName.end() ? nullptr : found->second;
}

const char* Keywords::text(int i)
{
    return i >= 0 && i < count ? table[i].text : nullptr;
}

void _GetKeyWord(int i, char* buffer)
{
    const char* text = Keywords::text(i);
    if (text && buffer) std::strcpy(buffer, text);
}
