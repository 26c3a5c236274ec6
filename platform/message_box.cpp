#include "platform/message_box.h"

#include <array>

namespace movalt::platform::mb {

int defaultAnswer(unsigned type)
{
    static constexpr std::array<std::array<int, 3>, 6> buttons{{
        {IdOk, IdOk, IdOk},
        {IdOk, IdCancel, IdCancel},
        {IdAbort, IdRetry, IdIgnore},
        {IdYes, IdNo, IdCancel},
        {IdYes, IdNo, IdNo},
        {IdRetry, IdCancel, IdCancel},
    }};
    const unsigned kind = type & ButtonMask;
    if (kind >= buttons.size()) return IdOk;
    const unsigned index = (type & DefaultButtonMask) >> 8;
    return buttons[kind][index < 3 ? index : 0];
}

}  // namespace movalt::platform::mb
