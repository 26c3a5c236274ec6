// The run-time program as users start it: sources, packages, stand-alone program folders, the error
// list, its own texts by language, and what it does with bad input.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/sources/package_file.h"
#include "runtime/tests/vantor_process.h"

using movalt::platform::testing::readFile;
using movalt::platform::testing::TempDir;
namespace rt = movalt::runtime::testing;
namespace fs = std::filesystem;

namespace {

// One string in double quotes and one in single quotes, so a run that prints the whole line has
// read both forms.
const char* const hello = "PROCEDURE Main()\n  PRINT \"hello from \", 'walk', ENDL;\nEND;\n";
// Three compile errors on lines 2, 3 and 4.
const char* const threeErrors = "PROCEDURE Main()\n  x := 1;\n  PRINT y, ENDL;\n  z := 2;\nEND;\n";
// The shell command prints the folder that is current while the script runs, which is how tests
// see where a program was started or moved to.
const char* const showsItsFolder = "PROCEDURE Main()\n  SYSTEM(\"pwd\");\nEND;\n";

// Google Test makes a new fixture object for each test, so home and work start fresh every time,
// and files or settings of one test cannot reach another.
class VantorProgram : public ::testing::Test {
protected:
    rt::ProgramRun run(const std::vector<std::string>& arguments, const fs::path& folder = {},
                       std::vector<std::pair<std::string, std::string>> environment = {})
    {
        // The caller's variables go after those of the home, and the child sets them in order. So
        // {"LC_ALL", "fr_CH"} replaces the home's C.UTF-8, and an empty value unsets a variable.
        auto all = home.environment();
        all.insert(all.end(), environment.begin(), environment.end());
        return rt::runProgram(rt::vantorProgram(), {arguments, folder, all});
    }
    // A package made from a source text.
    fs::path package(const std::string& name, const std::string& text)
    {
        // The name may hold a folder: "copy3/prog" gives copy3/prog.src and then copy3/prog.kqx
        // under work.
        const fs::path source = work.write(name + ".src", text);
        const fs::path made = work / (name + ".kqx");
        // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot stand in a
        // function that returns a path.
        EXPECT_TRUE(_Crypte(source.c_str(), made.c_str(), 0));
        // With the plain source gone, a run that works can only have taken its code from the
        // package.
        fs::remove(source);
        return made;
    }

    rt::IsolatedHome home;
    TempDir work;
};

// A stand-alone program folder: forlax copied under the package's name, with its libraries.
fs::path standAloneProgram(const fs::path& folder, const std::string& name)
{
    const fs::path built = rt::vantorProgram().parent_path();
    // The folder must exist and must not hold this name yet, since copy_file throws in both cases.
    fs::copy_file(built / "forlax", folder / name);
    // Only libraries directly beside the program are taken. Modules in its extension folder stay
    // behind, so a test that wants one must copy it itself.
    for (const auto& entry : fs::directory_iterator(built))
        if (entry.path().extension() == ".so") fs::copy_file(entry.path(), folder / entry.path().filename());
    return folder / name;
}

}  // namespace

TEST_F(VantorProgram, RunsASourceGivenWithBlanksQuotedOrNotAndInAnyCase)
{
    const fs::path script = work.write("my scripts/Walk Test.KZS", hello);
    // No shell lies between, so the program gets the words exactly as listed. The first form is
    // one word with the quotes still in it. The second is the path cut at its two blanks into
    // three words, which the program has to join again.
    for (const auto& arguments : {std::vector<std::string>{"--console", "\"" + script.string() + "\""},
                                  std::vector<std::string>{"--console", (work / "my").string(), "scripts/Walk",
                                                           "Test.KZS"}}) {
        const rt::ProgramRun result = run(arguments);
        EXPECT_EQ(result.exitStatus, 0) << result.errors;
        EXPECT_EQ(result.output, "hello from walk\n");
        EXPECT_EQ(result.errors, "");
    }
    EXPECT_TRUE(fs::exists(script)) << "a source is never deleted";
    EXPECT_TRUE(fs::is_directory(home.documents() / "Movalt")) << "the settings folder is made";
}

TEST_F(VantorProgram, ListsThreeCompileErrorsBesideTheSource)
{
    const fs::path script = work.write("broken.kzs", threeErrors);
    // The same three errors are expected in two forms: "file:line: message" on standard error, and
    // a numbered list with CR LF line ends in a file named after the script.
    const rt::ProgramRun result = run({"--console", script.string()});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.output, "");
    // The program reports the resolved path, which differs from the given one when the temporary
    // folder is reached through a link.
    const std::string name = fs::canonical(script).string();
    // A batch user sees the errors themselves, not only their number.
    EXPECT_EQ(result.errors, "Mr. Tolliver: Internal Run Error : Unable to load ZQ Library ! : 3\n" +  //
                                 name + ":2: unknown symbol x\n" +                                   //
                                 name + ":3: syntax error\n" +                                       //
                                 name + ":4: unknown symbol z\n");
    EXPECT_EQ(readFile(work / "broken.err"), "1 : " + name + "  unknown symbol x  Line 2\r\n" +  //
                                                 "2 : " + name + "  syntax error  Line 3\r\n" +      //
                                                 "3 : " + name + "  unknown symbol z  Line 4\r\n");
}

TEST_F(VantorProgram, NeverWritesTheErrorListThroughALinkAndSaysSo)
{
    const fs::path victim = work.write("home/.profile", "the user's own\n");
    const fs::path script = work.write("shared/broken.kzs", threeErrors);
    const fs::path list = work / "shared" / "broken.err";
    // The two targets cover both kinds of harm: a file that exists would be overwritten, and one
    // that does not would be created through the dangling link.
    for (const fs::path& linkedTo : {victim, work / "home" / "made-by-a-link"}) {
        SCOPED_TRACE(linkedTo);
        // This removes the link and not what it points to. The second pass needs it, because
        // create_symlink fails when the name is taken.
        fs::remove(list);
        fs::create_symlink(linkedTo, list);
        const rt::ProgramRun result = run({"--console", script.string()});
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_NE(result.errors.find("Mr. Tolliver: The error list was not written: " + list.string() +
                                     " is a symbolic link, and a file made beside a document is never written "
                                     "through one.\n"),
                  std::string::npos)
            << result.errors;
        // The link must also stay a link: putting a plain file in its place would not count as
        // leaving it alone.
        EXPECT_TRUE(fs::is_symlink(list));
    }
    EXPECT_EQ(readFile(victim), "the user's own\n");
    EXPECT_FALSE(fs::exists(work / "home" / "made-by-a-link"));
}

TEST_F(VantorProgram, RunsAPackageFromItsFolderAndDeletesItsTemporarySource)
{
    const fs::path made = package("gait", showsItsFolder);
    // The run starts in the home folder, while the package lies in work. Printing the path of work
    // therefore shows that the program changed folders and did not just keep the one it was given.
    const rt::ProgramRun result = run({"--console", made.string()}, home.path());
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    EXPECT_EQ(result.output, fs::canonical(work.path()).string() + "\n") << "the package's folder is current";
    // The private folder itself has to remain, since is_empty throws for a path that does not
    // exist.
    EXPECT_TRUE(fs::is_empty(home.privateTemporary())) << "neither the source nor its folder is left";
}

TEST_F(VantorProgram, KeepsTheTemporarySourceAndItsErrorListWhenAPackageDoesNotCompile)
{
    const fs::path made = package("broken", threeErrors);
    // Run twice: each run keeps its own source and list, with the package's name.
    for (int run = 1; run <= 2; ++run) {
        const rt::ProgramRun result = this->run({"--console", made.string()});
        EXPECT_EQ(result.exitStatus, 1);
        // Counts the entries of the private folder: one after the first run, two after the second.
        // A run that used the earlier folder again would leave the count at 1.
        EXPECT_EQ(std::distance(fs::directory_iterator(home.privateTemporary()), {}), run);
    }
    for (const auto& folder : fs::directory_iterator(home.privateTemporary())) {
        const fs::path source = folder.path() / "broken.vmp";
        EXPECT_EQ(readFile(source), "PROCEDURE Main()\n  x := 1;\n  PRINT y, ENDL;\n  z := 2;\nEND;\n");
        const std::string list = readFile(folder.path() / "broken.err");
        // rfind with position 0 looks only at the start, so this asks whether the list begins with
        // the first error. The path in it is that of the unpacked source and not of the package.
        EXPECT_EQ(list.rfind("1 : " + fs::canonical(source).string() + "  unknown symbol x  Line 2\r\n", 0), 0u) << list;
        // Together these two lines fix the number of entries at three: a line starting with 3 is
        // there, and none starting with 4.
        EXPECT_NE(list.find("\r\n3 : "), std::string::npos);
        EXPECT_EQ(list.find("\r\n4 : "), std::string::npos);
    }
}

TEST_F(VantorProgram, PackagesOfOneNameStartedTogetherEachRunTheirOwnCode)
{
    // Started together from a shell, each writing what it shows to a file of its own.
    constexpr int runs = 16;
    std::string commands;
    for (int i = 0; i < runs; ++i) {
        const std::string copy = "copy" + std::to_string(i);
        // All the packages are called prog.kqx, so temporary sources named after the package alone
        // would collide. Each prints the name of its own folder, and a mix-up would show as, say,
        // copy5 in the file of copy3.
        const fs::path made = package(copy + "/prog", "PROCEDURE Main()\n  PRINT \"" + copy + "\", ENDL;\nEND;\n");
        commands += "'" + rt::vantorProgram().string() + "' --console '" + made.string() + "' > '" +
                    (work / copy / "shown").string() + "' 2>&1 &\n";
    }
    // Without it the shell would end while programs still run in the background. A plain wait
    // returns 0 whatever they returned, so the status below speaks for the shell alone and the
    // files tell how each run went.
    commands += "wait\n";
    const rt::ProgramRun all = rt::runProgram("/bin/sh", {{"-c", commands}, {}, home.environment()});
    ASSERT_EQ(all.exitStatus, 0) << all.errors;
    for (int i = 0; i < runs; ++i) {
        const std::string copy = "copy" + std::to_string(i);
        EXPECT_EQ(readFile(work / copy / "shown"), copy + "\n");
    }
    EXPECT_TRUE(fs::is_empty(home.privateTemporary()));
}

TEST_F(VantorProgram, WithoutAnArgumentRunsThePackageOfItsOwnName)
{
    const fs::path folder = work / "Gait program";
    fs::create_directories(folder);
    const fs::path program = standAloneProgram(folder, "Gait");
    // The program is called Gait, so the package beside it must be Gait.kqx.
    fs::copy_file(package("gait", showsItsFolder), folder / "Gait.kqx");
    // --console names no script, and the working folder is the home, which holds no package. The
    // package can thus be found only by the program's own name and place.
    const rt::ProgramRun result = rt::runProgram(program, {{"--console"}, home.path(), home.environment()});
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    EXPECT_EQ(result.output, fs::canonical(folder).string() + "\n");
}

TEST_F(VantorProgram, RunsWithExtensionsOnAndAnEmptyExtensionFolder)
{
    const fs::path program = standAloneProgram(work.path(), "vantor");
    fs::create_directories(work / "extension");
    fs::create_directories(home.documents() / "Movalt");
    // TempDir work writes into the other temporary folder by a path through their common parent.
    // That holds only while both lie side by side, and the next line stops the test if the file
    // did not arrive.
    work.write("../" + home.path().filename().string() + "/Documents/Movalt/pavok.ini", "[Options]\nExtension=1\n");
    ASSERT_TRUE(fs::exists(home.documents() / "Movalt" / "pavok.ini"));
    const fs::path script = work.write("walk.kzs", hello);
    const rt::ProgramRun result = rt::runProgram(program, {{"--console", script.string()}, {}, home.environment()});
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    EXPECT_EQ(result.output, "hello from walk\n");
}

TEST_F(VantorProgram, LoadsModulesAtStartUpFromItsExtensionFolderElseItsOwnFolder)
{
    const fs::path module = rt::vantorProgram().parent_path() / "extension" / "sivrel.so";
    ASSERT_TRUE(fs::exists(module)) << module;
    const fs::path program = standAloneProgram(work.path(), "vantor");
    fs::create_directories(home.documents() / "Movalt");
    const fs::path settings = home.documents() / "Movalt" / "pavok.ini";
    // FFT is the filter module's: the script compiles only when the module was loaded before it.
    const fs::path script =
        work.write("spectrum.kzs", "PROCEDURE Main()\n  PRINT SizeOf(FFT(FVector(8, 1.0, 0.0))), ENDL;\nEND;\n");
    struct Case {
        const char* where;
        const char* settings;
        int exitStatus;
    };
    // The module lies in the extension folder, then in the program's own folder with the extension
    // folder empty, and both times it loads. In the third case it is in place but the setting is
    // off, so FFT is unknown and the compile fails with status 1.
    for (const Case& c : {Case{"extension", "[Options]\nExtension=1\n", 0}, Case{".", "[Options]\nExtension=1\n", 0},
                          Case{"extension", "[Options]\nExtension=0\n", 1}}) {
        SCOPED_TRACE(std::string(c.where) + " " + c.settings);
        // Both places are cleared first. A module left by the case before would let the script
        // compile for the wrong reason, and copy_file would throw if it met one.
        fs::remove_all(work / "extension");
        fs::remove(work / "sivrel.so");
        fs::create_directories(work / "extension");
        fs::copy_file(module, work / c.where / "sivrel.so");
        // The temporary stream is closed at the end of this statement, so the settings are on disk
        // before the program starts.
        std::ofstream(settings) << c.settings;
        const rt::ProgramRun result = rt::runProgram(program, {{"--console", script.string()}, {}, home.environment()});
        EXPECT_EQ(result.exitStatus, c.exitStatus) << result.errors;
        // The script prints the size of the FFT of a vector of 8 values, which is 8 again.
        if (c.exitStatus == 0) EXPECT_EQ(result.output, "8\n");
    }
}

TEST_F(VantorProgram, SpeaksFrenchToFourFrenchLocalesAndEnglishToEveryOther)
{
    // A package that does not exist is the shortest way to a message of the program itself, since
    // no script has to compile or run.
    const std::string missing = (work / "nothing.kqx").string();
    const std::string french = "Mr. Tolliver: Erreur de chargement [-2] : Impossible d'exécuter le programme\n     " + missing + "\n";
    const std::string english = "Mr. Tolliver: Load Error [-2] on \n     " + missing + ". Unable to run Movalt script\n";
    // Language and country decide together: fr_LU is French by language and still gets English.
    // What follows the country does not matter, as fr_CH without a suffix and fr_BE@euro show.
    for (const auto& [locale, expected] : {std::pair{"fr_FR.UTF-8", french}, {"fr_CA.UTF-8", french},
                                           {"fr_CH", french}, {"fr_BE@euro", french}, {"fr_LU.UTF-8", english},
                                           {"de_DE.UTF-8", english}, {"C", english}}) {
        const rt::ProgramRun result = run({"--console", missing}, {}, {{"LC_ALL", locale}});
        // Status 2 means that nothing could be loaded, unlike the 1 of compile and run-time
        // errors.
        EXPECT_EQ(result.exitStatus, 2) << locale;
        EXPECT_EQ(result.errors, expected) << locale;
    }
}

TEST_F(VantorProgram, RefusesWhatCannotBeRunWithAClearMessage)
{
    const fs::path folderAsSource = work / "folder.kzs";
    fs::create_directories(folderAsSource);
    const fs::path notAPackage = work.write("noise.kqx", "this is no package\n");
    // The first 12 bytes of a real package, so it begins as it should and then breaks off.
    const fs::path truncated = work.write("cut.kqx", readFile(package("whole", hello)).substr(0, 12));
    struct Case {
        fs::path path;
        int code;
    };
    // Code -2 goes with a path that is missing or is a folder, even one named like a script. Code
    // 0 goes with a file that is there but cannot be unpacked.
    for (const Case& c : {Case{work / "missing.kzs", -2}, Case{folderAsSource, -2}, Case{work / "missing.kqx", -2},
                          Case{work.path(), -2}, Case{notAPackage, 0}, Case{truncated, 0}}) {
        const rt::ProgramRun result = run({"--console", c.path.string()});
        EXPECT_EQ(result.exitStatus, 2) << c.path;
        EXPECT_EQ(result.output, "");
        EXPECT_EQ(result.errors, "Mr. Tolliver: Load Error [" + std::to_string(c.code) + "] on \n     " +
                                     c.path.string() + ". Unable to run Movalt script\n")
            << c.path;
    }
    EXPECT_TRUE(fs::is_empty(home.privateTemporary())) << "a failed unpacking leaves nothing";
}

TEST_F(VantorProgram, SaysSoWhenThePackageSourceCannotBeWritten)
{
    // No temporary folder and no runtime folder: there is nowhere to unpack.
    const fs::path made = package("gait", hello);
    // The empty value unsets XDG_RUNTIME_DIR. Otherwise the program could fall back on the runtime
    // folder of whoever runs the tests, and the package would start after all.
    const rt::ProgramRun result =
        run({"--console", made.string()}, {}, {{"TMPDIR", (work / "missing").string()}, {"XDG_RUNTIME_DIR", ""}});
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_NE(result.errors.find("Load Error [-1]"), std::string::npos) << result.errors;
}

TEST_F(VantorProgram, AnotherUsersFolderInPlaceOfThePrivateOneStopsNoPackage)
{
    // Another local user made the private folder's name first (only the superuser can give a folder
    // away; anyone else finds a file of theirs there).
    const fs::path taken = home.privateTemporary();
    const passwd* nobody = getpwnam("nobody");
    // As the superuser, the folder is given to nobody and opened to everyone, so it could be
    // written to and only its owner speaks against it. For other users, or where no such account
    // exists, a plain file blocks the name.
    if (geteuid() == 0 && nobody) {
        fs::create_directory(taken);
        ASSERT_EQ(chown(taken.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
        fs::permissions(taken, fs::perms::all);
    } else {
        std::ofstream(taken) << "taken";
    }
    const fs::path made = package("gait", hello);
    const fs::path runtime = home.path() / "runtime";
    fs::create_directory(runtime);
    // The XDG rules want a runtime folder that its owner alone can enter, while create_directory
    // leaves the rights to the umask.
    fs::permissions(runtime, fs::perms::owner_all);
    struct Case {
        std::string runtimeFolder;
        fs::path usedUnder;
    };
    // With a runtime folder the files go to its movalt subfolder. Without one they go to a fresh
    // folder directly under the temporary one.
    for (const Case& c : {Case{runtime.string(), runtime / "movalt"}, Case{"", home.temporary()}}) {
        SCOPED_TRACE(c.runtimeFolder);
        const rt::ProgramRun result = run({"--console", made.string()}, {}, {{"XDG_RUNTIME_DIR", c.runtimeFolder}});
        EXPECT_EQ(result.exitStatus, 0) << result.errors;
        EXPECT_EQ(result.output, "hello from walk\n");
        const std::string warning = "vantor: " + taken.string() + " is not a private folder of this user; temporary "
                                    "files go to " + c.usedUnder.string();
        // Only the start is compared, because the name of the fresh folder cannot be known
        // beforehand.
        EXPECT_EQ(result.errors.rfind(warning, 0), 0u) << result.errors;
        // The first line end is also the last character, so the warning is the single line on
        // standard error.
        EXPECT_EQ(result.errors.find('\n'), result.errors.size() - 1) << "said once";
    }
    EXPECT_TRUE(fs::is_empty(runtime / "movalt"));
    // The one entry left is the taken name itself.
    EXPECT_EQ(std::distance(fs::directory_iterator(home.temporary()), {}), 1) << "a fresh folder goes when it is empty";
}

TEST_F(VantorProgram, ARunTimeErrorFailsTheRunWithoutAnErrorList)
{
    // Wait gets a string, which the compiler accepts and the call rejects as it runs. That is why
    // "start" is already printed when the run fails.
    const fs::path script = work.write("fails.kzs", "PROCEDURE Main()\n  PRINT \"start\", ENDL;\n  Wait(\"x\");\nEND;\n");
    const rt::ProgramRun result = run({"--console", script.string()});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.output, "start\n");
    EXPECT_EQ(result.errors.rfind("Movalt Run Time Error: Wrong type or number of argument\n", 0), 0u) << result.errors;
    // The status is 1 as for compile errors, so the absent list is what tells the two apart on
    // disk.
    EXPECT_FALSE(fs::exists(work / "fails.err"));
}

TEST_F(VantorProgram, RunningOutOfMemoryIsARunTimeErrorInTheUsersLanguage)
{
    struct Case {
        fs::path script;
        const char* locale;
        const char* message;
    };
#if defined(__SANITIZE_ADDRESS__)
    // The address sanitizer reserves more address space than any limit would leave, and it ends
    // the process when operator new fails. Its allocator can refuse one large vector block
    // instead, which reaches the engine as the same bad_alloc.
    const fs::path big = work.write("big.kzs", "PROCEDURE Main()\n  VAR v;\n  PRINT \"start\", ENDL;\n"
                                               "  v := FVector(40000000, 1.0, 0.0);\n  PRINT \"never\", ENDL;\nEND;\n");
    const std::vector<Case> cases{{big, "C.UTF-8", "Out of memory !"},
                                  {big, "fr_FR.UTF-8", "Plus de mémoire ou de ressources!"}};
    // The refused block is the built-in's own, so the error names it; the sanitizer warns first.
    const std::string reportedAt = "\n    Error in function : FVector - line 4";
    auto start = [](const fs::path& script, std::vector<std::pair<std::string, std::string>> environment) {
        environment.emplace_back("ASAN_OPTIONS", "allocator_may_return_null=1:max_allocation_size_mb=64");
        return rt::runProgram(rt::vantorProgram(), {{"--console", script.string()}, {}, environment});
    };
#else
    const fs::path prlimit = "/usr/bin/prlimit";
    if (!fs::exists(prlimit)) GTEST_SKIP() << "prlimit (util-linux) is not installed";
    // Strings that double, and vectors of 32 MB added into new ones, until 128 MB of address space
    // are used up.
    const fs::path strings = work.write("strings.kzs", "PROCEDURE Main()\n  VAR s, i;\n  s := \"0123456789\";\n"
                                                       "  PRINT \"start\", ENDL;\n  FOR i := 1 TO 40 DO\n"
                                                       "    s := s + s;\n  END;\n  PRINT \"never\", ENDL;\nEND;\n");
    // Each result stays in a variable of its own, so nothing is freed on the way. Four vectors of
    // 32 MB already make 128000000 bytes, and the thirteen asked for can never fit.
    std::string adds = "PROCEDURE Main()\n  VAR v, a, b, c, d, e, f, g, h, i, j, k, l;\n"
                       "  v := FVector(4000000, 1.0, 0.0);\n  PRINT \"start\", ENDL;\n"
                       "  a := v + v;\n  b := a + v;\n  c := b + v;\n  d := c + v;\n  e := d + v;\n  f := e + v;\n"
                       "  g := f + v;\n  h := g + v;\n  i := h + v;\n  j := i + v;\n  k := j + v;\n  l := k + v;\n"
                       "  PRINT \"never\", ENDL;\nEND;\n";
    const fs::path vectors = work.write("vectors.kzs", adds);
    const std::vector<Case> cases{{strings, "C.UTF-8", "Out of memory !"},
                                  {vectors, "en_US.UTF-8", "Out of memory !"},
                                  {strings, "fr_FR.UTF-8", "Plus de mémoire ou de ressources!"}};
    // Here an operator of the script runs out of memory and not a built-in, so the message gives a
    // line and no function. The number is left open.
    const std::string reportedAt = "\n    Line ";
    auto start = [&prlimit](const fs::path& script, const std::vector<std::pair<std::string, std::string>>& environment) {
        // prlimit sets the limit and then starts the program named after it, so the limit of 128 *
        // 1024 * 1024 bytes never touches the test process.
        return rt::runProgram(prlimit, {{"--as=134217728", rt::vantorProgram().string(), "--console", script.string()},
                                        {},
                                        environment});
    };
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script.filename().string() + " " + c.locale);
        auto environment = home.environment();
        // Added after the home's own LC_ALL, so this one wins.
        environment.emplace_back("LC_ALL", c.locale);
        const rt::ProgramRun result = start(c.script, environment);
        EXPECT_EQ(result.exitStatus, 1) << result.errors;
        // "never" would follow here if the script went on after the failed allocation.
        EXPECT_EQ(result.output, "start\n");
        EXPECT_NE(result.errors.find("Movalt Run Time Error: " + std::string(c.message) + reportedAt), std::string::npos)
            << result.errors;
    }
}

TEST_F(VantorProgram, RunsTheBundledExampleOfTheReadme)
{
    const fs::path example = fs::path(MOVALT_SOURCE_DIR) / "examples" / "walk.kzs";
    // The example runs where it lies and not from a copy.
    const rt::ProgramRun result = run({"--console", example.string()});
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    EXPECT_EQ(result.errors, "");
    // One line of the results is looked for, so other output of the example may change without
    // failing this test.
    EXPECT_NE(result.output.find("cadence         107.97 steps/min\n"), std::string::npos) << result.output;
}
