#include "engine/tree/value_save_stack.h"

PtrStack& PtrStack::values()
{
    static PtrStack stack;
    return stack;
}
