#include "engine/tree/value_save_stack.h"

PtrStack PtrStack::engineStack_;
