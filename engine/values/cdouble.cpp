#include "engine/values/cdouble.h"

#include <algorithm>
#include <charconv>
#include <istream>
#include <ostream>

#include "engine/number_formats/binary_formats.h"
#include "engine/number_formats/number_text.h"
#include "engine/run_time_errors.h"
#include "engine/values/raw_binary.h"
#include "platform/automation/variant.h"
#include "platform/text.h"

CDouble& CDouble::operator=(const CType& v)
{
    CType::operator=(v);
    return *this;
}

movalt::values::ValueRef<CType> CDouble::copy() const
{
    return movalt::values::makeValue<CDouble>(value_);
}

void CDouble::print(std::ostream& os) const
{
    os << value_;
}

std::string_view CDouble::decimal(char (&digits)[32]) const noexcept
{
    // A fresh stream prints a double with 6 significant digits in the general form, in the classic
    // locale (nothing sets another global one): exactly what this conversion writes.
    const char* end = std::to_chars(digits, digits + sizeof digits, value_, std::chars_format::general, 6).ptr;
    return {digits, static_cast<size_t>(end - digits)};
}

const char* CDouble::s(char* buffer, int size) const
{
    if (!buffer) {
        buffer = sharedText();
        size = sharedTextSize;
    }
    if (size <= 0) return buffer;
    char digits[32];
    movalt::platform::copyBounded(buffer, static_cast<size_t>(std::min(size, sharedTextSize)), decimal(digits));
    return buffer;
}

void CDouble::printstr(char* buffer, int max) const
{
    movalt::platform::copyBounded(buffer, max > 0 ? static_cast<size_t>(max) : 0,
                                  movalt::number_formats::formatSignificant(value_, _GetFormat()));
}

void CDouble::get(std::istream& is)
{
    double read = 0.0;
    if (is >> read) value_ = read;
}

int CDouble::Write(std::FILE* file) const
{
    return movalt::values::writeFloat64(file, value_) ? 1 : 0;
}

int CDouble::Writeb(std::FILE* file, const char* format) const
{
    return _WriteFloat(file, format, value_);
}

movalt::automation::Variant CDouble::GetAutoVal() const
{
    return movalt::automation::Variant::fromR8(value_);
}

bool CDouble::SetAutoVal(const movalt::automation::Variant& v)
{
    value_ = v.toDouble();
    return true;
}
