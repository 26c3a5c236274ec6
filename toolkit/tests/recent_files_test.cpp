#include "toolkit/recent_files.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "platform/ini_file.h"
#include "platform/testing/temp_dir.h"
#include "toolkit/testing/qt_application.h"

namespace movalt::toolkit {
namespace {

using platform::testing::readFile;
using platform::testing::TempDir;

TEST(RecentFiles, NewestFirstOnceEachUpToTheCapacity)
{
    RecentFiles recent("Recent File List", 5);
    // A name with a line break cannot be kept in the file, where it would start lines of its own.
    for (const char* file : {"a.pnk", "b.pnk", "c.pnk", "a.pnk", "", "d.pnk", "x\n[Options]\nLang=0.pnk", "e.pnk",
                             "f.pnk", "y\r.pnk"})
        recent.add(file);
    EXPECT_EQ(recent.entries(), (std::vector<std::string>{"f.pnk", "e.pnk", "d.pnk", "a.pnk", "c.pnk"}));
    recent.remove("d.pnk");
    EXPECT_EQ(recent.entries(), (std::vector<std::string>{"f.pnk", "e.pnk", "a.pnk", "c.pnk"}));
}

// The list lives in a section of a settings file that may hold other things: they stay.
TEST(RecentFiles, WrittenOverTheFileKeysOfItsSectionAndReadBack)
{
    TempDir dir;
    dir.write("pavok.ini", "[Options]\nLang=1\n[Recent Files]\nFile1=/old/1.kzs\nFile2=/old/2.kzs\nFile3=/old/3.kzs\n"
                           "Other=kept\n");
    RecentFiles recent("Recent Files", 9);
    recent.read(platform::IniFile(dir / "pavok.ini"));
    EXPECT_EQ(recent.entries(), (std::vector<std::string>{"/old/1.kzs", "/old/2.kzs", "/old/3.kzs"}));
    recent.remove("/old/2.kzs");
    recent.remove("/old/3.kzs");
    recent.add("/new/a b.kzs");
    platform::IniFile file(dir / "pavok.ini");
    recent.write(file);
    ASSERT_TRUE(file.save());
    EXPECT_EQ(readFile(dir / "pavok.ini"),
              "[Options]\nLang=1\n[Recent Files]\nFile1=/new/a b.kzs\nFile2=/old/1.kzs\nOther=kept\n");

    // What a hand-edited file may hold: gaps, a name twice, a name longer than a path.
    dir.write("vzpavok.ini", "[recent file list]\nfile2=x.pnk\nFile3=x.pnk\nFile4=" + std::string(300, 'n') +
                                 "\nFile6=beyond.pnk\n");
    RecentFiles five("Recent File List", 5);
    five.read(platform::IniFile(dir / "vzpavok.ini"));
    EXPECT_EQ(five.entries(), (std::vector<std::string>{"x.pnk", std::string(260, 'n')}));
}

TEST(RecentFileEntries, NumberedBeforeTheGivenEntryAndReplacedWhole)
{
    testing::qtApplication();
    QMenu menu;
    menu.addAction(QStringLiteral("Save"));
    QAction* quit = menu.addAction(QStringLiteral("Quit"));
    const auto texts = [&] {
        QStringList shown;
        for (QAction* entry : menu.actions()) shown << (entry->isSeparator() ? QStringLiteral("-") : entry->text());
        return shown;
    };
    std::vector<std::string> chosen;
    RecentFileEntries entries;
    entries.show(menu, quit, {"/a/one.kzs", "/b/two.kzs"}, [&](const std::string& name) { chosen.push_back(name); });
    EXPECT_EQ(texts(), (QStringList{"Save", "&1 /a/one.kzs", "&2 /b/two.kzs", "-", "Quit"}));
    menu.actions()[2]->trigger();
    EXPECT_EQ(chosen, std::vector<std::string>{"/b/two.kzs"});

    entries.show(menu, quit, {"/c/three.kzs"}, [&](const std::string& name) { chosen.push_back(name); });
    EXPECT_EQ(texts(), (QStringList{"Save", "&1 /c/three.kzs", "-", "Quit"}));
    entries.show(menu, quit, {}, {});
    EXPECT_EQ(texts(), (QStringList{"Save", "Quit"}));
}

}  // namespace
}  // namespace movalt::toolkit
