#pragma once

#include "engine/messages.h"

namespace movalt::ide {

// The environment's own texts that the engine's table does not hold, in the engine's language.
inline const char* inUiLanguage(const char* english, const char* french)
{
    return _get_lang() != 0 ? english : french;
}

}  // namespace movalt::ide
