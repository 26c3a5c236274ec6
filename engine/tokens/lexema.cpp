#include "engine/tokens/lexema.h"

#include <cstring>
#include <ostream>

#include "engine/run_time_errors.h"
#include "platform/text.h"

void Lexema::print(std::ostream& os) const
{
    os << text_;
}

void Lexema::PrintString(char* buffer, int size) const
{
    // A cut text rather than an untouched buffer: the caller always gets this token's text.
    movalt::platform::copyBounded(buffer, size > 0 ? static_cast<size_t>(size) : 0, text_);
}

const void* Lexema::valuePointer() const
{
    return nullptr;
}

int Lexema::valueSize() const
{
    return 0;
}

int32_t Lexema::setYyLval(void* yylval) const
{
    if (!yylval) {
        _RunTimeError("Movalt general error!!!");
        return code_;
    }
    if (valueSize() > 0 && valuePointer()) std::memcpy(yylval, valuePointer(), static_cast<size_t>(valueSize()));
    return code_;
}
