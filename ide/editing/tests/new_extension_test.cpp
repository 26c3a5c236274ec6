/*
 * Runs the creation of an extension against a temporary SDK and work folder, with scripted answers
 * in place of the dialogs. Each test queues its answers before the call, because the dialogs are
 * answered during it, and afterwards compares the files on disk, the options and the boxes shown.
 * Together they cover a plain run, files already present, links, a refused name followed by
 * Cancel, and a missing template.
 */
#include "ide/editing/new_extension.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/messages.h"
#include "platform/message_box.h"
#include "platform/testing/scripted_ui.h"
#include "platform/testing/temp_dir.h"

namespace movalt::ide {
namespace {

using platform::testing::readFile;
using platform::testing::ScriptedUi;
using platform::testing::TempDir;

// The program folder holds the three template files, while the work folder starts empty and
// receives what the call writes.
class NewExtensionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        _set_lang(1);
        std::filesystem::create_directories(program_ / "SDK" / "Template");
        std::filesystem::create_directories(target_);
        // A line far longer than any fixed line buffer.
        templateText_ = "#include \"skeleton.h\"\n// " + std::string(5000, 'x') + "\nint Init() { return 0; }\n";
        std::ofstream(program_ / "SDK" / "Template" / "default.cpp") << templateText_;
        std::ofstream(program_ / "SDK" / "Template" / "default.rc") << "resources\n";
        std::ofstream(program_ / "SDK" / "Template" / "default.def") << "EXPORTS\n";
    }

    // Queues one answer for the file chooser. A chooser opened with no answer left acts as
    // cancelled, which the test of bad names relies on.
    void chooseName(const std::filesystem::path& file)
    {
        ui_.fileChoiceAnswers.push_back(std::vector<std::string>{file.string()});
    }

    ScriptedUi ui_;
    // Must stay above the two paths, which are initialized from it in the order of declaration.
    TempDir dir_;
    std::filesystem::path program_ = dir_ / "program";
    std::filesystem::path target_ = dir_ / "work";
    std::string templateText_;
};

TEST_F(NewExtensionTest, WritesTheSourceAndItsFilesAndSetsTheBuildOptions)
{
    chooseName(target_ / "force.cpp");
    IdeOptions options;
    // Set beforehand so that the check for false below proves a reset and not just a default.
    options.cpp.wxUse = true;
    const auto extension = newExtensionFromTemplate(program_, options);
    ASSERT_TRUE(extension);
    EXPECT_EQ(extension->document.kind(), DocumentKind::Cpp);
    EXPECT_EQ(extension->document.fileName(), target_ / "force.cpp");
    EXPECT_EQ(readFile(target_ / "force.cpp"), templateText_);
    EXPECT_EQ(readFile(target_ / "force.rc"), "resources\n");
    EXPECT_EQ(readFile(target_ / "force.def"), "EXPORTS\n");
    // The order is that of the copying loop: the resource file, then the definition file.
    EXPECT_EQ(extension->addedFiles,
              (std::vector<std::string>{(target_ / "force.rc").string(), (target_ / "force.def").string()}));
    EXPECT_TRUE(extension->saveProject);
    EXPECT_EQ(options.currentProjectPath, (target_ / "force.kzp").string());
    EXPECT_EQ(options.cpp.finalFolder, target_.string());
    EXPECT_EQ(options.cpp.intermediateFolder, (program_ / "SDK" / "tmp").string());
    EXPECT_EQ(options.cpp.target, 0);
    EXPECT_EQ(options.cpp.buildType, 1);
    EXPECT_FALSE(options.cpp.wxUse);
    // No file was in the way, so no question was due, and no error was shown.
    EXPECT_TRUE(ui_.boxes.empty());
}

TEST_F(NewExtensionTest, ExistingFilesAreReplacedOnlyAfterYes)
{
    std::ofstream(target_ / "force.rc") << "the user's resources\n";
    std::ofstream(target_ / "force.def") << "the user's exports\n";
    std::ofstream(target_ / "force.kzp") << "[Options]\nMaster=/mine.kzs\n";
    chooseName(target_ / "force.cpp");
    // The answers are used in the order of the questions: No for force.rc, Yes for force.def, No
    // for force.kzp. The source itself raises no box here, as replacing it is the chooser's
    // question.
    ui_.boxAnswers = {platform::mb::IdNo, platform::mb::IdYes, platform::mb::IdNo};
    IdeOptions options;
    // A recognizable earlier project, to show that the refused one did not take its place.
    options.currentProjectPath = "/before.kzp";
    const auto extension = newExtensionFromTemplate(program_, options);
    ASSERT_TRUE(extension);
    ASSERT_EQ(ui_.boxes.size(), 3u);
    EXPECT_NE(ui_.boxes[0].text.find("force.rc"), std::string::npos);
    EXPECT_EQ(readFile(target_ / "force.rc"), "the user's resources\n");
    EXPECT_EQ(readFile(target_ / "force.def"), "EXPORTS\n");
    // Kept files still belong to the extension's build.
    EXPECT_EQ(extension->addedFiles.size(), 2u);
    // The project was not to be replaced: it is neither current nor saved.
    EXPECT_FALSE(extension->saveProject);
    EXPECT_EQ(options.currentProjectPath, "/before.kzp");
    EXPECT_EQ(readFile(target_ / "force.kzp"), "[Options]\nMaster=/mine.kzs\n");
}

TEST_F(NewExtensionTest, ALinkInPlaceOfAFileBesideTheSourceIsReportedNotFollowed)
{
    const auto victim = dir_.write("home/.profile", "the user's own\n");
    std::filesystem::create_symlink(victim, target_ / "force.rc");
    // This link points to a file that does not exist. A test that follows links would call the
    // name free, and writing through it would create the file in the other folder.
    std::filesystem::create_symlink(dir_ / "home" / "made-by-a-link", target_ / "force.def");
    chooseName(target_ / "force.cpp");
    IdeOptions options;
    const auto extension = newExtensionFromTemplate(program_, options);
    ASSERT_TRUE(extension);
    // One report for each link. The project file does not exist yet, so it adds no question.
    ASSERT_EQ(ui_.boxes.size(), 2u) << "no question about the files behind the links";
    for (size_t i = 0; i < 2; ++i) {
        const auto link = target_ / (i == 0 ? "force.rc" : "force.def");
        EXPECT_EQ(ui_.boxes[i].text, link.string() + " is a symbolic link, and a file made beside a document is never "
                                                     "written through one.");
        EXPECT_TRUE(std::filesystem::is_symlink(link));
    }
    // A refused link is not part of the build, unlike a file the user chose to keep.
    EXPECT_TRUE(extension->addedFiles.empty());
    EXPECT_EQ(readFile(victim), "the user's own\n");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "home" / "made-by-a-link"));
}

TEST_F(NewExtensionTest, BadNamesAreAskedAgainAndCancelLeavesAnUnsavedDocument)
{
    // The line break makes the name invalid. It is the only answer queued, so the second chooser
    // is cancelled.
    chooseName(target_ / "bad\nname.cpp");
    IdeOptions options;
    const auto extension = newExtensionFromTemplate(program_, options);
    ASSERT_TRUE(extension);
    // Two openings: one for the refused name and one for the repeated question.
    EXPECT_EQ(ui_.fileChoices.size(), 2u);
    EXPECT_FALSE(extension->document.hasFileName());
    EXPECT_EQ(extension->document.text(), templateText_);
    EXPECT_EQ(extension->document.kind(), DocumentKind::Cpp);
    EXPECT_FALSE(extension->saveProject);
    // Counts the entries of the work folder: a cancelled extension leaves no file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(target_), std::filesystem::directory_iterator()), 0);

    // Joining an empty name leaves a path that ends in a separator and so has no stem; ".." has
    // itself as its stem. Both are refused.
    for (const char* name : {"a.cpp", "..", ""})
        EXPECT_EQ(isValidExtensionName(target_ / name), std::string(name) == "a.cpp") << name;
}

TEST_F(NewExtensionTest, MissingTemplateIsReported)
{
    // The resource and definition templates remain, so the missing source alone must stop the
    // call.
    std::filesystem::remove(program_ / "SDK" / "Template" / "default.cpp");
    IdeOptions options;
    EXPECT_FALSE(newExtensionFromTemplate(program_, options));
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text, "Unable to find <" + (program_ / "SDK/Template/default.cpp").string() +
                                     ">\nThis file is required to build an empty extension");
    EXPECT_EQ(ui_.boxes[0].caption, "Error");
    // The template is read before the name is asked for, so the chooser never opened.
    EXPECT_TRUE(ui_.fileChoices.empty());
}

}  // namespace
}  // namespace movalt::ide
