#include "platform/language.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace movalt::platform {

namespace {

struct FrenchLocale {
    std::string_view country;
    uint16_t langId;
};

constexpr std::array<FrenchLocale, 5> frenchLocales{{
    {"FR", 0x040C},
    {"BE", 0x080C},
    {"CA", 0x0C0C},
    {"CH", 0x100C},
    {"LU", 0x140C},
}};

Language currentLanguage = Language::French;

std::vector<void (*)()>& languageListeners()
{
    static std::vector<void (*)()> listeners;
    return listeners;
}

}  // namespace

Language interfaceLanguage()
{
    return currentLanguage;
}

void setInterfaceLanguage(Language language)
{
    currentLanguage = language;
    for (auto* listener : languageListeners()) listener();
}

std::string_view inInterfaceLanguage(const UiText& text)
{
    return currentLanguage == Language::English ? text.english : text.french;
}

void addLanguageListener(void (*listener)())
{
    auto& listeners = languageListeners();
    if (std::find(listeners.begin(), listeners.end(), listener) == listeners.end()) listeners.push_back(listener);
}

uint16_t langIdFromLocale(const char* locale)
{
    if (!locale) return langEnglishUs;
    std::string_view name(locale);
    // "fr_FR.UTF-8@euro": language and country only.
    name = name.substr(0, name.find_first_of(".@"));
    if (name.size() != 5 || name.substr(0, 3) != "fr_") return langEnglishUs;
    for (const auto& french : frenchLocales)
        if (name.substr(3) == french.country) return french.langId;
    return langEnglishUs;
}

uint16_t userDefaultLangId()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return langIdFromLocale(value);
    }
    return langEnglishUs;
}

bool isFrenchLangId(uint16_t langId)
{
    for (const auto& french : frenchLocales)
        if (french.langId == langId) return true;
    return false;
}

}  // namespace movalt::platform
