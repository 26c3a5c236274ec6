#include "engine/values/cbool.h"

#include <istream>
#include <ostream>

#include "engine/number_formats/binary_formats.h"
#include "engine/run_time_errors.h"
#include "engine/values/raw_binary.h"
#include "platform/automation/variant.h"
#include "platform/text.h"

CBool& CBool::operator=(const CType& v)
{
    CType::operator=(v);
    return *this;
}

movalt::values::ValueRef<CType> CBool::copy() const
{
    auto result = movalt::values::makeValue<CBool>(value_);
    result->takeNameAndFlag(*this);
    return result;
}

void CBool::print(std::ostream& os) const
{
    os << (value_ != 0 ? "TRUE" : "FALSE");
}

void CBool::printstr(char* buffer, int max) const
{
    movalt::platform::copyBounded(buffer, max > 0 ? static_cast<size_t>(max) : 0, value_ != 0 ? "TRUE" : "FALSE");
}

void CBool::get(std::istream& is)
{
    std::string word;
    is >> word;
    // The word passes through the engine's shared text buffer, as every text form does.
    char* text = sharedText();
    movalt::platform::copyBounded(text, sharedTextSize, movalt::platform::upperAscii(word));
    if (std::string_view(text) == "FALSE") {
        value_ = 0;
    } else if (std::string_view(text) == "TRUE") {
        value_ = 1;
    } else {
        value_ = 2;
        _ctRunTimeError("Bad initializer for boolean");
    }
}

int CBool::Write(std::FILE* file) const
{
    const unsigned char byte = value_ != 0 ? 1 : 0;
    return movalt::values::writeRaw(file, &byte, 1) ? 1 : 0;
}

int CBool::Writeb(std::FILE* file, const char* format) const
{
    return _WriteInt(file, format, value_);
}

movalt::automation::Variant CBool::GetAutoVal() const
{
    return movalt::automation::Variant::fromBool(value_ != 0);
}

bool CBool::SetAutoVal(const movalt::automation::Variant& v)
{
    value_ = v.toBool() ? 1 : 0;
    return true;
}
