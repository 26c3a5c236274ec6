#pragma once

#include <cstdint>

namespace movalt::platform {

inline constexpr uint16_t langEnglishUs = 0x0409;

// The user's default language identifier, from the locale (LC_ALL, LC_MESSAGES, LANG): the five
// French locales fr_FR, fr_BE, fr_CA, fr_CH and fr_LU give 0x040C, 0x080C, 0x0C0C, 0x100C and
// 0x140C, anything else English (0x0409).
uint16_t userDefaultLangId();
uint16_t langIdFromLocale(const char* locale);
bool isFrenchLangId(uint16_t langId);

}  // namespace movalt::platform
