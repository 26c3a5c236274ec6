/*
 * Runs the trial-file browser against a real temporary folder, after checks of its texts, filter
 * and mask helpers. A build lists folders in steps, each with a deadline, and hands over a tree of
 * labelled nodes; selecting, renaming, deleting and handing out files then work on those nodes and
 * on the files behind them. A test must therefore finish a build before it looks up a node in the
 * browser's tree. The text language is global, so tests that change it put 0 back. Message boxes
 * go to a scripted object that records them and supplies the answers.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/message_box.h"
#include "platform/testing/scripted_ui.h"
#include "platform/testing/temp_dir.h"
#include "toolkit/data_base_browser.h"
#include "toolkit/data_base_mask.h"
#include "toolkit/data_base_texts.h"
#include "toolkit/file_lang.h"
#include "toolkit/tests/data_base_fixture.h"
#include "toolkit/trial_file_info.h"

using namespace movalt::toolkit;
using movalt::platform::testing::ScriptedUi;
using movalt::platform::testing::TempDir;
using movalt::toolkit::testing::writeTrial;
using movalt::toolkit::testing::writeTrialTree;
namespace mb = movalt::platform::mb;

namespace {

// The children of a node as "label:image" texts.
std::vector<std::string> childrenOf(const DataBaseNode& node)
{
    std::vector<std::string> shown;
    for (const auto& child : node.children) shown.push_back(child->label + ":" + std::to_string(child->image));
    return shown;
}

// Looks at direct children alone and compares with case. The result still belongs to the tree, and
// is null when the label is missing.
const DataBaseNode* childNamed(const DataBaseNode& node, const std::string& label)
{
    for (const auto& child : node.children)
        if (child->label == label) return child.get();
    return nullptr;
}

std::unique_ptr<DataBaseNode> buildTree(BuildRequest request)
{
    DataBaseBuilder builder(std::move(request));
    builder.run();
    EXPECT_TRUE(builder.finished());
    return builder.takeTree();
}

// buildStep returns true while work remains, so the empty loop runs until the tree is complete. A
// failed ASSERT leaves this helper but not the test that called it.
void buildAll(DataBaseBrowser& browser)
{
    ASSERT_TRUE(browser.MakeDataBase());
    while (browser.buildStep(DataBaseBuilder::Clock::now() + std::chrono::seconds(1))) {
    }
}

// Each test gets its own folder, with English texts and management mode on. Members are destroyed
// in reverse order, so the browser goes before the folder it lists, and the folder before the
// object that takes the message boxes.
class DataBaseBrowserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        set_file_lang(1);
        writeTrialTree(dir_.path());
        browser_.setRootFolder(dir_.path().string());
        browser_.management = true;
    }
    void TearDown() override { set_file_lang(0); }

    // Usable once a build has ended; during the first build tree() is null.
    const DataBaseNode& root() { return *browser_.tree(); }
    // Entries that no mask of the tests matches, so that a build takes several steps.
    void addEntries()
    {
        for (int extra = 0; extra < 40; ++extra) dir_.write("extra" + std::to_string(extra) + ".dat", "");
    }
    std::string kb(const std::string& name) { return std::to_string(std::filesystem::file_size(dir_ / name) / 1024); }
    // Finds a child of the root by its exact label and drops the const that childNamed adds. Null
    // once the entry is gone, which the delete test relies on.
    DataBaseNode* node(const std::string& label)
    {
        return const_cast<DataBaseNode*>(childNamed(*browser_.tree(), label));
    }

    ScriptedUi ui_;
    TempDir dir_;
    DataBaseBrowser browser_;
    const std::filesystem::path cwd_ = std::filesystem::current_path();
};

}  // namespace

TEST(DataBaseTexts, BothLanguages)
{
    // 5 * 1024 + 100 = 5220 bytes is shown as 5 Kb, and the last flag adds the [r] of a read-only
    // file.
    const FileFacts facts{5 * 1024 + 100, movalt::toolkit::testing::marchFifthNoon(), true};
    struct Case {
        int lang;
        std::string label, caption, found, folder, c3d, c3dAnalog, other, exists;
    };
    // The spacing belongs to the expected text: the English trial counts have two blanks before
    // the rate, the French ones a single blank. English dates put the month first, French ones the
    // day.
    const Case cases[] = {
        {1, "a.c3d - {03/05/2024} [5 Kb] [r]", "Data File List - 3  Files (2.0 Mb) -[2]", "2 files found",
         "4 files (*.c3d) , 1.5 Mb", "10 frames , 3 markers, 100 Hz",
         "10 frames , 3 markers, 100 Hz - 4 analog channels, 200 Hz - 1 force plates", "4 frames , 2 markers,  50 Hz",
         "File /x already exists!"},
        {0, "a.c3d - {05/03/2024} [5 Ko] [r]", "Liste des fichiers de données - 3  Fichiers (2.0 Mo) -[2]",
         "Nombre de fichiers trouvés : 2", "4 fichiers (*.c3d) , 1.5 Mo", "10 images , 3 marqueurs, 100 Hz",
         "10 images , 3 marqueurs, 100 Hz - 4 voies analogiques, 200 Hz - 1 PF", "4 images , 2 marqueurs, 50 Hz",
         "Le  fichier /x existe déjà."},
    };
    for (const Case& c : cases) {
        set_file_lang(c.lang);
        EXPECT_EQ(fileLabel("a.c3d", facts, false), c.label);
        EXPECT_EQ(fileLabel("a.c3d", facts, true), "a.c3d");
        // Sizes come in kilobytes and are shown in megabytes: 2048 / 1024 = 2.0 here, and 1536 /
        // 1024 = 1.5 for the folder text.
        EXPECT_EQ(countingCaption(3, 2048, 2), c.caption);
        EXPECT_EQ(filesFoundText(2), c.found);
        EXPECT_EQ(folderInfoText(4, "*.c3d", 1536), c.folder);
        EXPECT_EQ(c3dCountsText({10, 3, 100, 0, 0, 0}), c.c3d);
        EXPECT_EQ(c3dCountsText({10, 3, 100, 4, 200, 1}), c.c3dAnalog);
        EXPECT_EQ(trialCountsText(4, 2, 50), c.other);
        EXPECT_EQ(fileExistsText("/x"), c.exists);
    }
    set_file_lang(7);
    EXPECT_EQ(dataBaseText(DataBaseText::Build), "Constuire") << "any value but 1 is French";
    set_file_lang(0);
}

TEST(FileFilterRecord, AnyFilterOnThatHolds)
{
    // Each criterion counts when its own switch is on, and one that holds is enough. With the
    // switches off the answer is false, so an unused filter marks nothing.
    FileFilterRecord filter;
    EXPECT_FALSE(filter.isInSel(0, 0, 0)) << "no filter on";
    filter.markersOn = true;
    filter.markers = 10;
    struct Case {
        int32_t op;
        int32_t markers;
        bool in;
    };
    for (const Case& c : {Case{FilterLess, 9, true}, Case{FilterLess, 10, false}, Case{FilterEqual, 10, true},
                          Case{FilterGreater, 11, true}, Case{FilterGreater, 10, false}, Case{FilterDifferent, 3, true},
                          Case{FilterDifferent, 10, false}}) {
        filter.markersOperator = c.op;
        EXPECT_EQ(filter.isInSel(c.markers, 0, 0), c.in) << c.op << " " << c.markers;
    }
    filter.markersOperator = FilterLess;
    filter.framesOn = true;
    filter.frames = 100;
    filter.framesOperator = FilterGreater;
    EXPECT_TRUE(filter.isInSel(50, 200, 0)) << "either filter is enough";
    EXPECT_FALSE(filter.isInSel(50, 50, 0));
    // 2560 / 1024 is exactly 2.5 and gives 2; one byte more rounds to 3.
    EXPECT_EQ(filterKilobytes(2560), 2) << "halves go down";
    EXPECT_EQ(filterKilobytes(2561), 3);
    EXPECT_EQ(filterKilobytes(0), 0);
}

TEST(DataBaseMask, PatternsAndMatching)
{
    // Blanks after a separator and empty pieces are dropped, so a trailing ;; adds no pattern.
    EXPECT_EQ(maskPatterns("*.c3d; *.txt;;"), (std::vector<std::string>{"*.c3d", "*.txt"}));
    EXPECT_EQ(maskPatterns("*.c3d"), (std::vector<std::string>{"*.c3d"}));
    const auto patterns = maskPatterns("*.txt;*.C3D");
    // Matching ignores case, but the pattern comes back as it was written.
    EXPECT_EQ(*matchingPattern("walk.c3d", patterns), "*.C3D");
    EXPECT_EQ(matchingPattern("walk.trc", patterns), nullptr);
    EXPECT_TRUE(isC3DPattern("*.C3D"));
    // A wildcard that could match c3d does not count as the C3D pattern; this decides which
    // picture a file gets.
    EXPECT_FALSE(isC3DPattern("*.c3?"));
}

TEST_F(DataBaseBrowserTest, TreeOfFoldersAndMatchingFilesInLabelOrder)
{
    const auto cwd = std::filesystem::current_path();
    // The third field chooses bare names; with false the label also carries the date, the size and
    // the read-only mark.
    auto tree = buildTree({dir_.path().string(), "*.c3d", true, std::nullopt});
    EXPECT_EQ(tree->label, dir_.path().string());
    // Image numbers in this test: 0 is a folder, 2 a C3D file and 4 a read-only one; 5 and 6 are
    // the same pair for files found through another pattern.
    EXPECT_EQ(childrenOf(*tree), (std::vector<std::string>{"a.c3d:2", "B.C3D:2", "ro.c3d:4", "sub:0"}))
        << "hidden files skipped, names in any case, read-only C3D picture, sorted without regard to case";
    const DataBaseNode* sub = childNamed(*tree, "sub");
    EXPECT_EQ(childrenOf(*sub), (std::vector<std::string>{"c.c3d:2", "deeper:0"}));
    EXPECT_EQ(sub->path, (dir_.path() / "sub").string() + "/");
    EXPECT_EQ(std::filesystem::current_path(), cwd) << "listing never changes the current folder";

    // a.c3d fits both *.c3d and *.?3?, yet must appear once, with the picture of the C3D pattern.
    tree = buildTree({dir_.path().string(), "*.txt;*.c3d;*.?3?", false, std::nullopt});
    EXPECT_EQ(childrenOf(*tree),
              (std::vector<std::string>{"a.c3d - {03/05/2024} [" + kb("a.c3d") + " Kb]:2",
                                        "B.C3D - {03/05/2024} [" + kb("B.C3D") + " Kb]:2",
                                        "notes.txt - {03/05/2024} [" + kb("notes.txt") + " Kb]:5",
                                        "ro.c3d - {03/05/2024} [" + kb("ro.c3d") + " Kb] [r]:4", "sub:0"}))
        << "every pattern searched, each file once, C3D pictures only through *.c3d";

    tree = buildTree({dir_.path().string(), "*.C3?", true, std::nullopt});
    EXPECT_EQ(childrenOf(*tree), (std::vector<std::string>{"a.c3d:5", "B.C3D:5", "ro.c3d:6", "sub:0"}));
}

TEST_F(DataBaseBrowserTest, FilterMarksMatchingFilesAndCountsThem)
{
    browser_.filter().markersOn = true;
    browser_.filter().markers = 10;
    browser_.filter().markersOperator = FilterLess;
    browser_.applyFilter();
    ASSERT_TRUE(browser_.building()) << "a new filter builds again";
    while (browser_.buildStep(DataBaseBuilder::Clock::now() + std::chrono::seconds(1))) {
    }
    // Image 7 replaces the usual picture, even the read-only one, on files with fewer than 10
    // markers. B.C3D does not pass but stays in the tree.
    EXPECT_EQ(childrenOf(root()), (std::vector<std::string>{"a.c3d:7", "B.C3D:2", "ro.c3d:7", "sub:0"}));
    EXPECT_EQ(childrenOf(*node("sub")), (std::vector<std::string>{"c.c3d:7", "deeper:0"}));
    // The count includes subfolders: a.c3d, ro.c3d and sub/c.c3d make 3, out of the 4 files in the
    // caption.
    EXPECT_EQ(browser_.filter().found, 3);
    EXPECT_EQ(browser_.caption(), "Data File List - 4  Files (0.0 Mb) -[3]");
    EXPECT_EQ(browser_.infoLine(), "3 files found");
    EXPECT_EQ(std::filesystem::current_path(), cwd_) << "reading every trial's counts leaves the current folder";
}

TEST_F(DataBaseBrowserTest, BuildAskedDuringABuildFollowsIt)
{
    DataBaseBrowser empty;
    EXPECT_FALSE(empty.MakeDataBase()) << "nothing to build without a root folder";

    addEntries();
    ASSERT_TRUE(browser_.MakeDataBase());
    ASSERT_TRUE(browser_.building());
    EXPECT_EQ(browser_.tree(), nullptr);
    // A few entries per step: the build is under way when the second request comes.
    EXPECT_TRUE(browser_.buildStep(DataBaseBuilder::Clock::now()));
    // The new mask does not replace the running build: a second one waits and starts when the
    // first ends.
    browser_.SetMask("*.txt");
    EXPECT_TRUE(browser_.building());
    int steps = 0;
    while (browser_.buildStep(DataBaseBuilder::Clock::now())) ++steps;
    EXPECT_GT(steps, 1);
    ASSERT_NE(browser_.tree(), nullptr);
    EXPECT_EQ(childrenOf(root()), (std::vector<std::string>{"notes.txt:5", "sub:0"}))
        << "the second build ran after the first, with the new mask";
}

TEST_F(DataBaseBrowserTest, CancelledBuildKeepsWhatWasFound)
{
    addEntries();
    ASSERT_TRUE(browser_.MakeDataBase());
    // A deadline of now lets one step handle a few entries and then return, so the cancel falls
    // inside the root folder.
    browser_.buildStep(DataBaseBuilder::Clock::now());
    browser_.cancelBuild();
    EXPECT_FALSE(browser_.building());
    ASSERT_NE(browser_.tree(), nullptr);
    // The finished tree would have 4 children: a.c3d, B.C3D, ro.c3d and sub.
    EXPECT_LT(root().children.size(), 4u);
}

TEST_F(DataBaseBrowserTest, UnreadableAndVanishedFolders)
{
    if (geteuid() == 0) {
        // The super-user reads every folder: a folder that vanishes stands for one that cannot be read.
        DataBaseBuilder builder({(dir_.path() / "gone").string(), "*.c3d", true, std::nullopt});
        // An unreadable root still gives a tree; the failure is kept in the node's error text and
        // in the builder's list.
        builder.run();
        auto tree = builder.takeTree();
        ASSERT_EQ(builder.unreadableFolders().size(), 1u);
        EXPECT_NE(tree->error.find("Cannot read " + (dir_.path() / "gone").string() + "/"), std::string::npos)
            << tree->error;
    }
    // A folder removed between being found and being listed: the root holds enough entries
    // that the build pauses inside it.
    addEntries();
    DataBaseBuilder builder({dir_.path().string(), "*.c3d", true, std::nullopt});
    builder.step(DataBaseBuilder::Clock::now());
    // The pause must fall inside the root: with the builder already in sub, the removal below
    // would meet a different case.
    ASSERT_EQ(builder.currentFolder(), dir_.path().string() + "/");
    std::filesystem::remove_all(dir_.path() / "sub");
    builder.run();
    ASSERT_TRUE(builder.finished());
    auto tree = builder.takeTree();
    EXPECT_NE(childNamed(*tree, "a.c3d"), nullptr);
    // Directory order is not fixed, so sub may or may not have been found before it was removed.
    // If found, it stays in the tree with an error; if not, it is simply absent.
    if (const DataBaseNode* sub = childNamed(*tree, "sub")) {
        ASSERT_EQ(builder.unreadableFolders().size(), 1u) << "found before it went";
        EXPECT_NE(sub->error.find("Cannot read " + sub->path), std::string::npos);
    }
    EXPECT_TRUE(std::filesystem::exists(dir_.path() / "a.c3d")) << "nothing is touched";

    // The link leads back to the folder that holds it, so a builder that kept following it would
    // go round and round.
    std::filesystem::create_directory_symlink(dir_.path(), dir_.path() / "loop");
    tree = buildTree({dir_.path().string(), "*.c3d", true, std::nullopt});
    const DataBaseNode* loop = childNamed(*tree, "loop");
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->children.empty()) << "a link back up the tree is not followed round";
}

TEST_F(DataBaseBrowserTest, SelectionDescribesFilesAndFolders)
{
    buildAll(browser_);
    browser_.TvnSelChanged(node("a.c3d"));
    EXPECT_EQ(browser_.selectedFile(), (dir_.path() / "a.c3d").string());
    // In management mode a second line gives the date and size under the counts.
    EXPECT_EQ(browser_.infoLine(), "10 frames , 3 markers, 100 Hz\n03/05/2024 [" + kb("a.c3d") + " Kb]");
    EXPECT_TRUE(browser_.openEnabled());
    EXPECT_TRUE(browser_.deleteEnabled());
    EXPECT_FALSE(browser_.folderEnabled());

    browser_.TvnSelChanged(childNamed(*node("sub"), "c.c3d"));
    EXPECT_EQ(browser_.infoLine(),
              "30 frames , 5 markers, 100 Hz - 4 analog channels, 200 Hz - 0 force plates\n03/05/2024 [" +
                  kb("sub/c.c3d") + " Kb]");

    browser_.TvnSelChanged(node("sub"));
    EXPECT_TRUE(browser_.selectedFile().empty());
    EXPECT_EQ(browser_.selectedFolder(), (dir_.path() / "sub").string() + "/");
    EXPECT_EQ(browser_.infoLine(), "1 files (*.c3d) , 0.0 Mb");
    EXPECT_TRUE(browser_.folderEnabled());
    EXPECT_FALSE(browser_.openEnabled());

    browser_.management = false;
    const auto text = writeTrial(dir_.path() / "notes2.txt", 2, 4);
    // A node made by hand with nothing but a path is enough: the description is read from the file
    // on disk, not from the tree.
    DataBaseNode textNode;
    textNode.path = text.string();
    browser_.TvnSelChanged(&textNode);
    // The expected text is computed with the trial model itself. framePeriod is in milliseconds,
    // so a period of 20 would give 1000 / 20 = 50 Hz.
    TDataFile model(nullptr, true, true, false);
    ASSERT_TRUE(model.ReadData(text.c_str(), false, TypeFromExtension, false));
    char expected[80];
    std::snprintf(expected, sizeof expected, "%d frames , %d markers,  %.0f Hz", model.GetNbFrames(),
                  model.GetNbMarkers(), 1000.0 / model.framePeriod);
    EXPECT_EQ(browser_.infoLine(), expected) << "what the trial model reads of it without its data";

    // A damaged trial: the reader's reason, and the file stays where it is.
    const auto broken = dir_.write("broken.c3d", std::string(700, 'x'));
    textNode.path = broken.string();
    browser_.TvnSelChanged(&textNode);
    EXPECT_FALSE(browser_.infoLine().empty());
    EXPECT_EQ(browser_.infoLine().find("frames"), std::string::npos) << browser_.infoLine();
    EXPECT_TRUE(std::filesystem::exists(broken));
    const auto emptyText = dir_.write("empty.txt", "");
    textNode.path = emptyText.string();
    browser_.TvnSelChanged(&textNode);
    EXPECT_FALSE(browser_.infoLine().empty()) << "an unreadable trial says so";

    // Selecting looks at the disk again, so a node whose file has gone leaves nothing selected.
    std::filesystem::remove(text);
    textNode.path = text.string();
    browser_.TvnSelChanged(&textNode);
    EXPECT_FALSE(browser_.AreFilesSelected()) << "a file gone since the build is not selected";
    EXPECT_EQ(std::filesystem::current_path(), cwd_) << "describing trials leaves the current folder";
}

TEST_F(DataBaseBrowserTest, RenameTakesOneNameAndNeverReplaces)
{
    buildAll(browser_);
    DataBaseNode* a = node("a.c3d");
    browser_.TvnSelChanged(a);
    struct Case {
        std::string text;
        const char* why;
    };
    for (const Case& c : {Case{"../moved.c3d", "a path up"}, Case{"sub/moved.c3d", "a path down"},
                          Case{"..", "the parent"}, Case{"", "nothing"}, Case{"/tmp/x.c3d", "an absolute path"}}) {
        ui_.boxes.clear();
        EXPECT_FALSE(browser_.TvnBeginLabelEdit(a) && browser_.TvnEndLabelEdit(a, c.text)) << c.why;
        ASSERT_EQ(ui_.boxes.size(), 1u) << c.why;
        // The text is joined to the folder unchanged, so /tmp/x.c3d shows up after a double slash.
        EXPECT_EQ(ui_.boxes[0].text, "Error renaming " + dir_.path().string() + "/" + c.text);
        EXPECT_EQ(ui_.boxes[0].caption, "Error");
        EXPECT_TRUE(std::filesystem::exists(dir_.path() / "a.c3d")) << c.why;
    }
    EXPECT_FALSE(std::filesystem::exists(dir_.path().parent_path() / "moved.c3d"));

    ui_.boxes.clear();
    ASSERT_TRUE(browser_.TvnBeginLabelEdit(a));
    // A name already in use is refused before the question is asked: the single box is the
    // warning.
    EXPECT_FALSE(browser_.TvnEndLabelEdit(a, std::string("B.C3D")));
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text, "File " + (dir_.path() / "B.C3D").string() + " already exists!");
    EXPECT_EQ(ui_.boxes[0].type, mb::Ok | mb::IconWarning);

    ui_.boxes.clear();
    ui_.boxAnswers = {mb::IdNo};
    ASSERT_TRUE(browser_.TvnBeginLabelEdit(a));
    EXPECT_FALSE(browser_.TvnEndLabelEdit(a, std::string("walk.c3d")));
    EXPECT_EQ(ui_.boxes.at(0).text, "Rename " + a->path + " to " + (dir_.path() / "walk.c3d").string());
    EXPECT_TRUE(std::filesystem::exists(dir_.path() / "a.c3d")) << "no";

    ui_.boxAnswers = {mb::IdYes};
    ASSERT_TRUE(browser_.TvnBeginLabelEdit(a));
    EXPECT_TRUE(browser_.TvnEndLabelEdit(a, std::string("walk.c3d")));
    EXPECT_TRUE(std::filesystem::exists(dir_.path() / "walk.c3d"));
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "a.c3d"));
    // The node is renamed in place and the selection follows, so a remains usable without a new
    // build.
    EXPECT_EQ(a->label, "walk.c3d");
    EXPECT_EQ(browser_.selectedFile(), (dir_.path() / "walk.c3d").string());

    // The name taken between the question and the move: nothing is replaced.
    struct TakesTheNameWhileAsking : ScriptedUi {
        std::filesystem::path taken;
        int messageBox(std::string_view text, std::string_view caption, unsigned type,
                       movalt::platform::HostApplication* owner) override
        {
            // The temporary stream closes at the end of the statement, so the text is on disk
            // before the answer is returned.
            if (type == (mb::YesNo | mb::IconQuestion)) std::ofstream(taken) << "precious";
            return ScriptedUi::messageBox(text, caption, type, owner);
        }
    };
    {
        TakesTheNameWhileAsking asking;
        asking.taken = dir_.path() / "late.c3d";
        asking.boxAnswers = {mb::IdYes};
        ASSERT_TRUE(browser_.TvnBeginLabelEdit(a));
        EXPECT_FALSE(browser_.TvnEndLabelEdit(a, std::string("late.c3d")));
        EXPECT_EQ(movalt::platform::testing::readFile(asking.taken), "precious");
        ASSERT_EQ(asking.boxes.size(), 2u);
        EXPECT_EQ(asking.boxes[1].text, "File " + asking.taken.string() + " already exists!");
        EXPECT_TRUE(std::filesystem::exists(dir_.path() / "walk.c3d"));
    }

    browser_.management = false;
    EXPECT_FALSE(browser_.TvnBeginLabelEdit(a)) << "outside management mode labels are not edited";
    browser_.management = true;
    EXPECT_FALSE(browser_.TvnBeginLabelEdit(node("sub"))) << "only files take a new name";
}

TEST_F(DataBaseBrowserTest, DeleteAsksAndRefusesReadOnlyFiles)
{
    buildAll(browser_);
    browser_.TvnSelChanged(node("a.c3d"));
    ui_.boxAnswers = {mb::IdNo};
    EXPECT_FALSE(browser_.DeleteSelected());
    EXPECT_EQ(ui_.boxes.at(0).text, "Delete " + (dir_.path() / "a.c3d").string());
    EXPECT_EQ(ui_.boxes.at(0).type, mb::YesNo | mb::IconQuestion);
    EXPECT_TRUE(std::filesystem::exists(dir_.path() / "a.c3d"));

    ui_.boxAnswers = {mb::IdYes};
    EXPECT_TRUE(browser_.DeleteSelected());
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "a.c3d"));
    EXPECT_EQ(node("a.c3d"), nullptr);
    EXPECT_FALSE(browser_.AreFilesSelected());
    // Each node stores its own position, so removing row 0 must move the rest up: B.C3D goes from
    // 1 to 0.
    for (size_t row = 0; row < root().children.size(); ++row) EXPECT_EQ(root().children[row]->row, int(row));

    ui_.boxes.clear();
    browser_.TvnSelChanged(node("ro.c3d"));
    // The one answer serves the question; the second box reports the error. On POSIX a file's own
    // permissions do not stop it from being removed, so the refusal has to come from a separate
    // read-only check.
    ui_.boxAnswers = {mb::IdYes};
    EXPECT_FALSE(browser_.DeleteSelected());
    ASSERT_EQ(ui_.boxes.size(), 2u);
    EXPECT_EQ(ui_.boxes[1].text, "Error deleting " + (dir_.path() / "ro.c3d").string());
    EXPECT_TRUE(std::filesystem::exists(dir_.path() / "ro.c3d"));

    browser_.management = false;
    browser_.TvnSelChanged(node("B.C3D"));
    EXPECT_FALSE(browser_.DeleteSelected()) << "deleting only in management mode";
    EXPECT_TRUE(std::filesystem::exists(dir_.path() / "B.C3D"));
}

TEST_F(DataBaseBrowserTest, ChosenFilesHandedOutOneByOne)
{
    writeTrial(dir_.path() / "sub" / "d.c3d", 1, 1);
    writeTrial(dir_.path() / "sub" / "e.c3d", 1, 1);
    buildAll(browser_);
    EXPECT_FALSE(browser_.fillFolderChoice()) << "no folder selected";
    browser_.TvnSelChanged(node("sub"));
    ASSERT_TRUE(browser_.fillFolderChoice());
    FileHandOut& files = browser_.fileList();
    const std::string folder = (dir_.path() / "sub").string() + "/";
    EXPECT_EQ(files.chosenCount(), 3);
    // Positions start at 0, so with 3 files the number 3 is already past the end.
    EXPECT_EQ(files.GetFileNameId(1), "d.c3d");
    EXPECT_EQ(files.GetFileNameId(3), std::nullopt);
    EXPECT_EQ(files.GetFileNameId(-1), std::nullopt);
    EXPECT_TRUE(files.isFileListOk());
    // The hand-out starts before the first file, and going back moves the same position: c, d,
    // back to c, then d again and e. After e there is no next file and the list is no longer ok.
    EXPECT_EQ(files.GetNextFile(), folder + "c.c3d");
    EXPECT_EQ(files.GetNextFile(), folder + "d.c3d");
    EXPECT_EQ(files.GetPrevFile(), folder + "c.c3d");
    EXPECT_EQ(files.GetNextFile(), folder + "d.c3d");
    EXPECT_EQ(files.GetNextFile(), folder + "e.c3d");
    EXPECT_EQ(files.GetNextFile(), std::nullopt);
    EXPECT_FALSE(files.isFileListOk());

    // With d.c3d no longer chosen the numbering closes up, and e.c3d moves from 2 to 1.
    files.entries()[1].chosen = false;
    EXPECT_EQ(files.GetFileNameId(1), "e.c3d") << "only chosen files are handed out";

    browser_.TvnSelChanged(node("B.C3D"));
    EXPECT_TRUE(browser_.fileList().entries().empty()) << "selecting a file empties the list";
    browser_.TvnSelChanged(childNamed(*node("sub"), "deeper"));
    EXPECT_FALSE(browser_.fillFolderChoice()) << "a folder without matching files";
}
