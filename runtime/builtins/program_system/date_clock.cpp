// Date, GetDateTime and GetTickCount: the calendar and the clock.
#include <cstdio>
#include <ctime>
#include <sstream>

#include "engine/values/cdate.h"
#include "engine/values/clong.h"
#include "engine/values/cstring.h"
#include "runtime/builtins/callback_contract.h"
#include "runtime/builtins/program_system.h"

namespace movalt::runtime::builtins {

namespace {

constexpr size_t dateTextLength = 255;

// The C library's asctime form without its line end ("Sun Dec 13 17:44:13 2026"), with English
// names whatever the locale.
std::string asctimeText(const std::tm& t)
{
    static constexpr const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[64];
    std::snprintf(text, sizeof text, "%.3s %.3s%3d %.2d:%.2d:%.2d %d", days[t.tm_wday % 7],
                  months[t.tm_mon % 12], t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, 1900 + t.tm_year);
    return text;
}

}  // namespace

int Date(XUserFunction* node)
{
    const CType* x = passedArgument(node, 0);
    if (!x) return wrongArgument(node);
    auto& date = node->ResultAs<CDate>(CType::DateCode);
    if (x->TypeCode() == CType::StringCode) {
        std::istringstream text(std::string(static_cast<const CString*>(x)->text().substr(0, dateTextLength)));
        date.get(text);
    } else if (x->TypeCode() == CType::NumberCode) {
        date.set(static_cast<const CLong*>(x)->value());
    }
    return 0;
}

int GetDateTime(XUserFunction* node)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    node->ResultAs<CString>(CType::StringCode, "").setText(asctimeText(local));
    return 0;
}

int GetTickCount(XUserFunction* node)
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Milliseconds since the system started, wrapping at 32 bits as the counter always has.
    const uint64_t ms = static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
    node->ResultAs<CLong>(CType::NumberCode).setValue(static_cast<int32_t>(static_cast<uint32_t>(ms)));
    return 0;
}

}  // namespace movalt::runtime::builtins
