/*
 * Checks how a script document loads, saves and backs up its file, using real files in temporary
 * folders. Loading replaces the text and, when asked, writes a copy beside the file; saving writes
 * the text and clears the modified state. The tests share one rule: a failed operation leaves the
 * text in the document and the file on disk as they were. The document also remembers the state of
 * its file at the last load or save, to notice changes made by others.
 */
#include "ide/script_document.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "platform/testing/temp_dir.h"

namespace movalt::ide {
namespace {

using platform::testing::readFile;
using platform::testing::TempDir;

TEST(ScriptDocument, KindFollowsTheExtension)
{
    EXPECT_EQ(documentKindOf("a.kzs"), DocumentKind::Script);
    // The extension is compared without regard to case.
    EXPECT_EQ(documentKindOf("a.KZH"), DocumentKind::Script);
    EXPECT_EQ(documentKindOf("a.hpp"), DocumentKind::Cpp);
    EXPECT_EQ(documentKindOf("a.rc"), DocumentKind::Resource);
    EXPECT_EQ(documentKindOf("a.txt"), DocumentKind::PlainText);
}

TEST(ScriptDocument, NewScriptHeaderCarriesTheCreationStamp)
{
    // In std::tm months count from 0 and years from 1900, so 2 and 126 must come out as 3 and
    // 2026. The minute is padded with a space and not a zero, giving "9: 5".
    std::tm created{};
    created.tm_mday = 4;
    created.tm_mon = 2;
    created.tm_year = 126;
    created.tm_hour = 9;
    created.tm_min = 5;
    EXPECT_EQ(newScriptHeader(created),
              "//-----------------------------------------------------\n"
              "//\n"
              "// 4-3-2026   9: 5 \n"
              "//\n"
              "//-----------------------------------------------------\n"
              "Procedure Main()\n"
              "\n"
              "End;\n");
}

TEST(ScriptDocument, SeveralMegabytesAreReadAndSavedWhole)
{
    TempDir dir;
    std::string text;
    // The running number makes the lines differ, so a block that is lost, repeated or swapped
    // shows in the comparison and not just in the size.
    for (int i = 0; text.size() < 5'000'000; ++i)
        text += "x = " + std::to_string(i) + " // a line of a long generated script\n";
    const auto file = dir.write("big.kzs", text);
    ScriptDocument document;
    ASSERT_TRUE(document.load(file)) << document.error();
    EXPECT_EQ(document.text().size(), text.size());
    document.setText(document.text() + "end\n");
    ASSERT_TRUE(document.save()) << document.error();
    EXPECT_EQ(readFile(file), text + "end\n");
    EXPECT_FALSE(document.isModified());
}

TEST(ScriptDocument, BackupsOfSameStemDoNotReplaceEachOther)
{
    TempDir dir;
    ScriptDocument document;
    document.setBackupOnRead(true);
    // The backup name is the full file name plus ".bak". If the extension were replaced instead,
    // all three files would share a.bak and the last one loaded would win.
    for (const char* name : {"a.cpp", "a.h", "a.kzs"}) {
        dir.write(name, std::string("content of ") + name);
        ASSERT_TRUE(document.load(dir / name));
    }
    for (const char* name : {"a.cpp", "a.h", "a.kzs"})
        EXPECT_EQ(readFile(dir / (std::string(name) + ".bak")), std::string("content of ") + name);
    EXPECT_FALSE(std::filesystem::exists(dir / "a.bak"));
}

mode_t modeOf(const std::filesystem::path& file)
{
    struct stat info {};
    stat(file.c_str(), &info);
    // The mask keeps the permission bits and drops the file type, so the result can be compared
    // with a plain mode such as 0600.
    return info.st_mode & 07777;
}

TEST(ScriptDocument, TheBackupNeverGoesThroughALinkPlantedBesideTheFile)
{
    TempDir dir;
    const auto victim = dir.write("home/.bashrc", "the user's own");
    struct Case {
        const char* script;
        std::filesystem::path linkedTo;
    };
    // The first link points to an existing file, which must not be overwritten; the second points
    // to nothing, and writing through it would create the target. Either way the link itself must
    // remain.
    for (const Case& c : {Case{"walk.kzs", victim}, Case{"run.kzs", dir / "home" / ".profile"}}) {
        SCOPED_TRACE(c.script);
        const auto script = dir.write(std::string("shared/") + c.script, "Procedure Main()\nEnd;\n");
        const auto backup = ScriptDocument::backupPathOf(script);
        std::filesystem::create_symlink(c.linkedTo, backup);
        ScriptDocument document;
        document.setBackupOnRead(true);
        // Loading succeeds although the backup was refused. The refusal is told through error, so
        // a true result does not mean that error is empty.
        ASSERT_TRUE(document.load(script)) << "the script itself is read";
        EXPECT_EQ(document.text(), "Procedure Main()\nEnd;\n");
        EXPECT_NE(document.error().find(backup.string() + " is a symbolic link"), std::string::npos)
            << document.error();
        EXPECT_TRUE(std::filesystem::is_symlink(backup));
    }
    EXPECT_EQ(readFile(victim), "the user's own");
    EXPECT_FALSE(std::filesystem::exists(dir / "home" / ".profile")) << "a dangling link makes no file";
}

TEST(ScriptDocument, TheBackupIsAsPrivateAsTheFileItCopies)
{
    TempDir dir;
    // With a umask of 0 no permission bits are removed from new files, so a backup that ignores
    // the mode of its source shows up as too open. The mask belongs to the whole process and is
    // put back at the end.
    const mode_t mask = umask(0);
    for (const mode_t mode : {0600u, 0640u, 0644u}) {
        SCOPED_TRACE(mode);
        const auto file = dir.write("private.kzs", "secret");
        chmod(file.c_str(), mode);
        ScriptDocument document;
        document.setBackupOnRead(true);
        ASSERT_TRUE(document.load(file));
        EXPECT_EQ(document.error(), "");
        EXPECT_EQ(readFile(ScriptDocument::backupPathOf(file)), "secret");
        EXPECT_EQ(modeOf(ScriptDocument::backupPathOf(file)), mode) << "an older, more open backup is closed too";
        // Opens the backup to everyone for the next pass: the 0640 case then finds an existing
        // backup with mode 0666 and must bring it down to 0640.
        chmod(ScriptDocument::backupPathOf(file).c_str(), 0666);
    }
    umask(mask);
}

TEST(ScriptDocument, OnlyRegularFilesOfAtMost64MiBAreRead)
{
    TempDir dir;
    const auto fifo = dir / "pipe.kzs";
    // Opening a pipe for reading waits until someone writes to it, so the file type has to be
    // checked before a normal open. /dev/zero, used below, has no end and would be read without
    // limit.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder.kzs");
    const auto tooLarge = dir.write("huge.kzs", "");
    // One byte over the limit of 67,108,864 bytes. Resizing sets the length without writing the
    // content.
    std::filesystem::resize_file(tooLarge, (64u << 20) + 1);
    struct Case {
        std::filesystem::path file;
        std::string why;
    };
    const std::string notAFile = "is not a regular file: only files can be opened as documents";
    for (const Case& c : {Case{fifo, notAFile}, Case{"/dev/zero", notAFile}, Case{dir / "folder.kzs", notAFile},
                          Case{tooLarge, "is larger than 64 MiB, the most that a document may hold"}}) {
        SCOPED_TRACE(c.file);
        ScriptDocument document;
        document.setBackupOnRead(true);
        // Text typed before the failed load must still be there afterwards, and a refused file
        // must not get a backup.
        document.setText("typed");
        EXPECT_FALSE(document.load(c.file));
        EXPECT_EQ(document.error(), c.file.string() + " " + c.why + ".");
        EXPECT_EQ(document.text(), "typed");
        EXPECT_FALSE(std::filesystem::exists(ScriptDocument::backupPathOf(c.file)));
    }

    const auto largest = dir.write("largest.kzs", "");
    // Exactly the limit is still accepted, which fixes the comparison as "larger than" and not "at
    // least".
    std::filesystem::resize_file(largest, 64u << 20);
    ScriptDocument document;
    ASSERT_TRUE(document.load(largest)) << document.error();
    EXPECT_EQ(document.text().size(), 64u << 20);
}

TEST(ScriptDocument, UnwritableFolderKeepsTextAndFile)
{
    TempDir dir;
    const auto file = dir.write("locked/a.kzs", "old\n");
    ScriptDocument document;
    ASSERT_TRUE(document.load(file));
    document.setText("new text\n");
    // Without write permission on the folder no file can be created or replaced in it, though the
    // script itself can still be read.
    std::filesystem::permissions(dir / "locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // The superuser writes anywhere on disk, but not into /proc.
    const bool saved = geteuid() == 0 ? document.saveAs("/proc/a.kzs") : document.save();
    // The permissions are given back before the checks, so the temporary folder can be removed
    // even when one of them fails.
    std::filesystem::permissions(dir / "locked", std::filesystem::perms::owner_all);
    EXPECT_FALSE(saved);
    EXPECT_NE(document.error().find("Unable to save"), std::string::npos) << document.error();
    EXPECT_EQ(document.text(), "new text\n");
    EXPECT_TRUE(document.isModified());
    // A failed save under another name must not make that name the document's own, or the next
    // save would go to the wrong place.
    EXPECT_EQ(document.fileName(), file);
    EXPECT_EQ(readFile(file), "old\n");
}

TEST(ScriptDocument, MissingFileIsAnErrorAndChangesNothing)
{
    TempDir dir;
    ScriptDocument document;
    document.setText("typed");
    EXPECT_FALSE(document.load(dir / "none.kzs"));
    EXPECT_NE(document.error().find("none.kzs"), std::string::npos);
    EXPECT_EQ(document.text(), "typed");
    // The failed load left the document without a file name, so there is nowhere to save to.
    EXPECT_FALSE(document.save());
}

TEST(ScriptDocument, KnowsWhenItsFileWasWrittenBySomeoneElse)
{
    // A removed file does not count as changed, because there is no foreign content that a save
    // could overwrite.
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> meanwhile;
        bool changed;
    } const cases[] = {
        {"left alone", [](const std::filesystem::path&) {}, false},
        {"rewritten, same size",
         [](const std::filesystem::path& f) {
             // Both texts are six bytes long, so the size cannot reveal this change and the write
             // time must. The stream is closed at the end of the statement; the time is moved
             // afterwards, or the write would set it again.
             std::ofstream(f, std::ios::trunc) << "var B\n";
             // Seen on a file system whose clock counts whole seconds as well.
             std::filesystem::last_write_time(f, std::filesystem::last_write_time(f) + std::chrono::seconds(2));
         },
         true},
        {"grown", [](const std::filesystem::path& f) { std::ofstream(f, std::ios::app) << "var c\n"; }, true},
        {"removed", [](const std::filesystem::path& f) { std::filesystem::remove(f); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TempDir dir;
        const auto file = dir.write("a.kzs", "var b\n");
        ScriptDocument document;
        ASSERT_TRUE(document.load(file));
        c.meanwhile(file);
        EXPECT_EQ(document.changedOnDisk(), c.changed);
        // What this document writes is its own.
        document.setText("var mine\n");
        // Saving works in all four cases, including the one where the file is gone, and it must
        // record the new state of the file. Otherwise the document would take its own write for
        // someone else's.
        ASSERT_TRUE(document.save());
        EXPECT_FALSE(document.changedOnDisk());
    }
    // A new document has no file to compare with, so the question must be answered with false and
    // not with an error.
    ScriptDocument untitled;
    untitled.startNew(DocumentKind::Script);
    EXPECT_FALSE(untitled.changedOnDisk());
}

}  // namespace
}  // namespace movalt::ide
