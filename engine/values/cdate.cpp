#include "engine/values/cdate.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <istream>
#include <limits>
#include <ostream>

#include "engine/number_formats/binary_formats.h"
#include "engine/values/date_numbers.h"
#include "engine/values/raw_binary.h"
#include "platform/automation/variant.h"
#include "platform/text.h"

int32_t CDate::MonthIsFirst = 0;

namespace {

// A field of the stream form: two digits, or two blanks when the field is not set.
std::string twoDigits(int32_t value, bool set)
{
    if (!set) return "  ";
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// One number of the text form: a leading "0" is skipped, a number outside 32 bits fails.
bool readField(std::istream& is, int32_t& value)
{
    char first = 0;
    if (!(is >> first)) return false;
    if (first != '0') is.putback(first);
    int64_t read = 0;
    if (!(is >> read)) return false;
    if (read < std::numeric_limits<int32_t>::min() || read > std::numeric_limits<int32_t>::max()) return false;
    value = static_cast<int32_t>(read);
    return true;
}

}  // namespace

CDate::CDate() : CType(DateCode)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    fields_[0] = local.tm_mday;
    fields_[1] = local.tm_mon + 1;
    fields_[2] = local.tm_year + 1900;
    stampTime();
}

CDate::CDate(int32_t day, int32_t month, int32_t year) : CType(DateCode), fields_{day, month, year}
{
    stampTime();
}

CDate::CDate(const CDate& other) noexcept : CType(other)
{
    std::memcpy(fields_, other.fields_, sizeof fields_);
    std::memcpy(time_, other.time_, sizeof time_);
}

CDate& CDate::operator=(const CType& v)
{
    CType::operator=(v);
    return *this;
}

CDate& CDate::operator=(const CDate& v) noexcept
{
    std::memcpy(fields_, v.fields_, sizeof fields_);
    return *this;
}

void CDate::stampTime()
{
    static const char* const weekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::snprintf(time_, sizeof time_, "%.3s %.3s%3d %.2d:%.2d:%.2d %d", weekdays[local.tm_wday],
                  months[local.tm_mon], local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  local.tm_year + 1900);
}

int32_t CDate::i() const noexcept
{
    return movalt::values::dayNumber({fields_[0], fields_[1], fields_[2]});
}

void CDate::set(int32_t dayNumber) noexcept
{
    const auto date = movalt::values::dateOfDayNumber(dayNumber);
    fields_[0] = date.day;
    fields_[1] = date.month;
    fields_[2] = date.year;
}

void CDate::GetTime(char* buffer) const
{
    if (buffer) std::memcpy(buffer, time_, sizeof time_);
}

movalt::values::ValueRef<CType> CDate::copy() const
{
    auto result = movalt::values::makeValue<CDate>(*this);
    result->takeNameAndFlag(*this);
    return result;
}

void CDate::print(std::ostream& os) const
{
    const int32_t first = MonthIsFirst ? fields_[1] : fields_[0];
    const int32_t second = MonthIsFirst ? fields_[0] : fields_[1];
    // The year 2000 is set: it prints as "00", not as an unset field.
    os << twoDigits(first, first != 0) << '/' << twoDigits(second, second != 0) << '/'
       << twoDigits(fields_[2] % 100, fields_[2] != 0);
}

void CDate::printstr(char* buffer, int max) const
{
    char text[48];
    std::snprintf(text, sizeof text, "%d %d %d", MonthIsFirst ? fields_[1] : fields_[0],
                  MonthIsFirst ? fields_[0] : fields_[1], fields_[2]);
    movalt::platform::copyBounded(buffer, max > 0 ? static_cast<size_t>(max) : 0, text);
}

void CDate::get(std::istream& is)
{
    int32_t read[3] = {};
    for (int field = 0; field < 3; ++field) {
        if (field > 0) {
            char separator = 0;
            if (!is.get(separator)) return;
        }
        if (!readField(is, read[field])) return;
    }
    if (read[2] >= 1 && read[2] <= 99) read[2] += 1900;
    if (MonthIsFirst) std::swap(read[0], read[1]);
    std::memcpy(fields_, read, sizeof fields_);
}

int CDate::Write(std::FILE* file) const
{
    int written = 0;
    for (const int32_t field : fields_) written += movalt::values::writeInt32(file, field) ? 1 : 0;
    return written;
}

int CDate::Writeb(std::FILE* file, const char* format) const
{
    const auto code = static_cast<movalt::number_formats::FormatCode>(GetReadWriteSize(format));
    int written = 0;
    for (const int32_t field : fields_) written += movalt::number_formats::writeInteger(file, code, field);
    return written;
}

movalt::automation::Variant CDate::GetAutoVal() const
{
    return movalt::automation::Variant::fromReal(movalt::automation::VT_DATE,
                                                 static_cast<double>(i()) - movalt::values::oleDateEpoch);
}

bool CDate::SetAutoVal(const movalt::automation::Variant& v)
{
    const double date = v.toDate();
    set(movalt::values::oleDateEpoch + static_cast<int32_t>(std::trunc(date)));
    return true;
}
