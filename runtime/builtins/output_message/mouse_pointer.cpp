// SetMousePosition, GetMousePosition, ShowMouse and SetCursor: the mouse pointer on the screen.
#include <array>

#include "engine/values/carray.h"
#include "engine/values/cbool.h"
#include "engine/values/clong.h"
#include "platform/arithmetic.h"
#include "platform/pointer_display.h"
#include "platform/ui_services.h"
#include "runtime/builtins/callback_contract.h"
#include "runtime/builtins/output_message.h"

namespace movalt::runtime::builtins {

namespace {

using platform::PointerShape;

// The shapes of codes 1 to 14, in the order scripts number them.
constexpr std::array shapesByCode{
    PointerShape::AppStarting, PointerShape::Arrow,    PointerShape::Cross,   PointerShape::IBeam,
    PointerShape::Icon,        PointerShape::No,       PointerShape::Size,    PointerShape::SizeAll,
    PointerShape::SizeNESW,    PointerShape::SizeNS,   PointerShape::SizeNWSE, PointerShape::SizeWE,
    PointerShape::UpArrow,     PointerShape::Wait,
};

// Any other code takes the pointer away.
PointerShape shapeOfCode(int32_t code)
{
    if (code < 1 || code > static_cast<int32_t>(shapesByCode.size())) return PointerShape::None;
    return shapesByCode[static_cast<size_t>(code - 1)];
}

// Scripts give screen coordinates and shape codes in any numeric form; the fraction is dropped.
int32_t wholeNumberOf(const CType& value)
{
    return platform::truncToInt32(value.AsDouble());
}

}  // namespace

int SetMousePosition(XUserFunction* node)
{
    const CType* x = passedArgument(node, 0);
    const CType* y = passedArgument(node, 1);
    if (!x || !y) return wrongArgument(node);
    const bool moved = platform::ui().movePointer({wholeNumberOf(*x), wholeNumberOf(*y)});
    node->ResultAs<CBool>(CType::BoolCode).setValue(moved ? 1 : 0);
    return 0;
}

int GetMousePosition(XUserFunction* node)
{
    const platform::ScreenPoint at = platform::ui().pointerPosition();
    auto& position = node->ResultAs<CArray>(CType::ArrayCode);
    position.clear();
    position.add(values::makeValue<CLong>(at.x));
    position.add(values::makeValue<CLong>(at.y));
    return 0;
}

int ShowMouse(XUserFunction* node)
{
    const auto* show = static_cast<const CBool*>(argumentOfType(node, 0, CType::BoolCode));
    if (!show) return wrongArgument(node);
    // The Bool carries the display count itself, as scripts have always read it: negative while the
    // pointer is hidden.
    const int32_t count = platform::changePointerDisplayCount(show->value() != 0);
    node->ResultAs<CBool>(CType::BoolCode).setValue(count);
    return 0;
}

int SetCursor(XUserFunction* node)
{
    const CType* code = passedArgument(node, 0);
    if (!code) return wrongArgument(node);
    giveNil(node);
    platform::ui().setPointerShape(shapeOfCode(wholeNumberOf(*code)));
    return 0;
}

}  // namespace movalt::runtime::builtins
