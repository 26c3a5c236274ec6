#include "qt/file_filter.h"

#include <gtest/gtest.h>

using movalt::qtui::namePatterns;
using movalt::qtui::qtFileFilter;

TEST(FileFilter, PairsBecomeQtEntries)
{
    struct Case {
        const char* filter;
        const char* qt;
    };
    const Case cases[] = {
        {"Data File|*.tx?;*.tr?;*.c3d;*.ric;*.rif;*.emg;*.ang|",
         "Data File (*.tx? *.tr? *.c3d *.ric *.rif *.emg *.ang)"},
        {"Source|*.cpp;*.kzs|All files|*.*|", "Source (*.cpp *.kzs);;All files (*)"},
        {"Project File|*.kzp", "Project File (*.kzp)"},  // no closing bar
        {"Fichiers de données|*.c3d|", "Fichiers de données (*.c3d)"},
        {"Spaced | *.a ; *.b ;|", "Spaced (*.a *.b)"},
        {"Text|", "Text (*)"},
        {"Text||Trials|*.c3d|", "Text (*);;Trials (*.c3d)"},
        {"|*.trc|", "(*.trc)"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(qtFileFilter(c.filter), QString::fromUtf8(c.qt)) << c.filter;
}

TEST(FileFilter, MaskPatternsTakeStarDotStarForEveryName)
{
    EXPECT_EQ(namePatterns("*.*"), QStringList{"*"});
    EXPECT_EQ(namePatterns("*.c3d; *.tr?"), (QStringList{"*.c3d", "*.tr?"}));
    EXPECT_TRUE(namePatterns(" ; ").isEmpty());
}
