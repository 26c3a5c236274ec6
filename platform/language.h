#pragma once

#include <cstdint>
#include <string_view>

namespace movalt::platform {

inline constexpr uint16_t langEnglishUs = 0x0409;

// The two languages of the programs' texts, numbered as the settings files keep them.
enum class Language { French = 0, English = 1 };

// The language in which the programs show their texts, for the whole process: French until a
// program sets it (from its settings or the user's language).
Language interfaceLanguage();
// Changes it; every listener then hears of it (the windows of the Qt programs, which show their
// texts again in the new language).
void setInterfaceLanguage(Language language);
void addLanguageListener(void (*listener)());

// A text of the programs in their two languages.
struct UiText {
    std::string_view english;
    std::string_view french;
};
// The text in the interface language.
std::string_view inInterfaceLanguage(const UiText& text);

// The user's default language identifier, from the locale (LC_ALL, LC_MESSAGES, LANG): the five
// French locales fr_FR, fr_BE, fr_CA, fr_CH and fr_LU give 0x040C, 0x080C, 0x0C0C, 0x100C and
// 0x140C, anything else English (0x0409).
uint16_t userDefaultLangId();
uint16_t langIdFromLocale(const char* locale);
bool isFrenchLangId(uint16_t langId);

}  // namespace movalt::platform
