#include "engine/values/clong.h"

#include <charconv>
#include <istream>
#include <limits>
#include <ostream>
#include <string_view>

#include "engine/number_formats/binary_formats.h"
#include "engine/values/raw_binary.h"
#include "platform/arithmetic.h"
#include "platform/automation/variant.h"
#include "platform/text.h"

CLong& CLong::operator=(const CType& v)
{
    if (v.TypeCode() == NumberCode)
        value_ = static_cast<const CLong&>(v).value_;
    else
        CType::operator=(v);
    return *this;
}

void CLong::print(std::ostream& os) const
{
    os << value_;
}

// Written without a stream: Str of a Number is common in loops, where a stream's construction would
// cost more than the rest of its work.
std::string_view CLong::decimal(std::span<char, 12> digits) const noexcept
{
    const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), value_).ptr;
    return {digits.data(), static_cast<size_t>(end - digits.data())};
}

void CLong::printstr(char* buffer, int max) const
{
    char digits[12];
    movalt::platform::copyBounded(buffer, max > 0 ? static_cast<size_t>(max) : 0, decimal(digits));
}

const char* CLong::s(char* buffer, int size) const
{
    if (!buffer) {
        buffer = sharedText();
        size = sharedTextSize;
    }
    printstr(buffer, size);
    return buffer;
}

void CLong::get(std::istream& is)
{
    int64_t read = 0;
    if (!(is >> read)) return;
    if (read < std::numeric_limits<int32_t>::min() || read > std::numeric_limits<int32_t>::max())
        is.setstate(std::ios::failbit);
    else
        value_ = static_cast<int32_t>(read);
}

void CLong::negate()
{
    value_ = movalt::platform::negInt32(value_);
}

int CLong::Write(std::FILE* file) const
{
    return movalt::values::writeInt32(file, value_) ? 1 : 0;
}

int CLong::Writeb(std::FILE* file, const char* format) const
{
    return _WriteInt(file, format, value_);
}

movalt::automation::Variant CLong::GetAutoVal() const
{
    return movalt::automation::Variant::fromI4(value_);
}

bool CLong::SetAutoVal(const movalt::automation::Variant& v)
{
    value_ = v.toInt32();
    return true;
}
