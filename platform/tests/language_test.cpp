#include "platform/language.h"

#include <gtest/gtest.h>

#include "platform/testing/temp_dir.h"

using namespace movalt::platform;
using movalt::platform::testing::ScopedEnv;

TEST(Language, LocalesMapToLanguageIdentifiers)
{
    struct Case {
        const char* locale;
        uint16_t id;
    };
    for (const Case& c : {Case{"fr_FR.UTF-8", 0x040C}, Case{"fr_BE", 0x080C},
                          Case{"fr_CA.ISO-8859-1", 0x0C0C}, Case{"fr_CH.UTF-8@euro", 0x100C},
                          Case{"fr_LU", 0x140C}, Case{"fr", 0x0409}, Case{"fr_MA", 0x0409},
                          Case{"en_GB.UTF-8", 0x0409}, Case{"C", 0x0409}, Case{"", 0x0409}})
        EXPECT_EQ(langIdFromLocale(c.locale), c.id) << c.locale;
    EXPECT_EQ(langIdFromLocale(nullptr), 0x0409);
    EXPECT_TRUE(isFrenchLangId(0x100C));
    EXPECT_FALSE(isFrenchLangId(0x0409));
}

TEST(Language, LcAllOverridesLcMessagesOverridesLang)
{
    ScopedEnv lang("LANG", "en_US.UTF-8");
    {
        ScopedEnv messages("LC_MESSAGES", "fr_BE.UTF-8");
        ScopedEnv all("LC_ALL", std::nullopt);
        EXPECT_EQ(userDefaultLangId(), 0x080C);
        ScopedEnv all2("LC_ALL", "C");
        EXPECT_EQ(userDefaultLangId(), 0x0409);
    }
    ScopedEnv all("LC_ALL", std::nullopt);
    ScopedEnv messages("LC_MESSAGES", std::nullopt);
    EXPECT_EQ(userDefaultLangId(), 0x0409);
    ScopedEnv french("LANG", "fr_FR.UTF-8");
    EXPECT_EQ(userDefaultLangId(), 0x040C);
}
