#include "engine/tokens/lex_obj.h"

#include <cstring>
#include <ostream>

#include "platform/text.h"

void PrintObj::PrintString(char* buffer, int size) const
{
    movalt::platform::copyBounded(buffer, size > 0 ? static_cast<size_t>(size) : 0, "");
}

const char* PrintObj::GetName() const
{
    return "";
}

const char* LexObj::key() const
{
    return nullptr;
}

bool LexObj::isEqual(const LexObj& other) const
{
    const char* mine = key();
    const char* theirs = other.key();
    return mine && theirs && std::strcmp(mine, theirs) == 0;
}

void LexObj::print(std::ostream& os) const
{
    if (const char* text = key()) os << text;
}

void LexObj::PrintString(char* buffer, int size) const
{
    const char* text = key();
    movalt::platform::copyBounded(buffer, size > 0 ? static_cast<size_t>(size) : 0, text ? text : "");
}
