/*
 * Drives the extension manager with small probe modules and checks loading, refusal, path search,
 * slot handling and the passing on of host state. The probes record the entry points called in
 * them, and recordedCalls returns that record as one string, so the tests can compare the exact
 * order of calls. Messages to the user are caught by a TestHost and counted or compared. Slots are
 * handed out from 0, and many expectations name a slot directly, so the order of the loads within
 * a test matters.
 */
#include "engine/extensions/extension_manager.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/functions/native_function.h"
#include "engine/parser/calc_plus.h"
#include "engine/testing/test_host.h"
#include "engine/values/carray.h"
#include "engine/values/cstring.h"
#include "extensions/tests/extension_test_support.h"
#include "platform/testing/temp_dir.h"

using movalt::engine::testing::TestHost;
using movalt::extensions::testing::ExtensionTest;
using movalt::extensions::testing::recordedCalls;
using movalt::extensions::testing::testModule;
using movalt::platform::testing::TempDir;
namespace fs = std::filesystem;

namespace {

// Runs in another current folder for its lifetime.
class CurrentFolder {
public:
    // The current folder belongs to the whole process. The old one is saved in the initialiser,
    // before the body changes it.
    explicit CurrentFolder(const fs::path& folder) : previous_(fs::current_path()) { fs::current_path(folder); }
    ~CurrentFolder() { fs::current_path(previous_); }

private:
    fs::path previous_;
};

// The cast is unchecked, so every element of the list must be a CString.
std::vector<std::string> texts(const CArray& list)
{
    std::vector<std::string> result;
    for (int32_t i = 0; i < list.count(); ++i)
        result.emplace_back(static_cast<const CString*>(list.at(i))->text());
    return result;
}

using ExtensionManagerTest = ExtensionTest;

TEST_F(ExtensionManagerTest, LoadIntroducesInitialisesAndRegistersInOrder)
{
    TestHost host;
    const std::string path = testModule("order");
    {
        // The parser lives only in this block and is taken back with SetParser(nullptr) before it
        // is destroyed, so no pointer to it stays behind. Both calls reach the module and appear
        // in its record.
        CalcPlus parser(nullptr);
        SetParser(&parser);
        EXPECT_EQ(_LoadExtLibrary(path.c_str()), 0);
        SetParser(nullptr);
    }
    // The name comes first, then the parser, help file, initialisation and finally the export
    // table. The closing SetExtParser(null) stems from the SetParser(nullptr) above, not from
    // loading.
    EXPECT_EQ(recordedCalls(path), "GetName(" + path + ");SetExtParser(parser);GetHelpFile;InitLibrary;"
                                   "GetExportFunctions;SetExtParser(null);");
    EXPECT_EQ(std::string(_GetLibraryName(0)), "Order probe");
    EXPECT_EQ(std::string(_GetHelpFile(0)), "order.html");
    EXPECT_EQ(_GetFunctionCount(0), 1);
    // The module exports OrderPing; finding it in capitals shows that the lookup ignores case.
    EXPECT_GE(FindRegisteredFunction("ORDERPING"), 0);
    EXPECT_EQ(std::string(_GetLibraryFileName(0)), path);
    EXPECT_EQ(std::string(_GetLibraryShortFileName(0)), "order.so");
    // Loaded modules are matched by file name without its extension and regardless of case, so
    // "ORDER" is found and "order.so" is not.
    EXPECT_TRUE(_IsLibraryLoaded("ORDER"));
    EXPECT_FALSE(_IsLibraryLoaded("order.so"));

    // With false, the module gets its CloseLibrary call but still counts as an extension
    // afterwards.
    _CloseExtension(false);
    EXPECT_EQ(_GetExtensionNumber(), 1);
    const std::string calls = recordedCalls(path);
    // Comparing from GetExportFunctions on shows that closing added CloseLibrary and nothing else.
    EXPECT_EQ(calls.substr(calls.find("GetExportFunctions;")), "GetExportFunctions;SetExtParser(null);CloseLibrary;");
    EXPECT_TRUE(host.ui.boxes.empty());
}

TEST_F(ExtensionManagerTest, ModuleWithoutARequiredEntryPointIsRefusedAfterIntroducingItself)
{
    TestHost host;
    const std::string path = testModule("no_close");
    // Held here so that its record outlives the refusal, which unloads it.
    void* held = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(_LoadExtLibrary(path.c_str()), -1);
    // Only the name was asked for: the refusal comes before the parser is handed over or the
    // library initialised.
    EXPECT_EQ(recordedCalls(path), "GetName;");
    EXPECT_EQ(_GetExtensionNumber(), 0);
    EXPECT_EQ(FindRegisteredFunction("NoClosePing"), -1);
    dlclose(held);
}

TEST_F(ExtensionManagerTest, FilesThatAreNoModuleAreRefused)
{
    TestHost host;
    TempDir folder;
    const fs::path text = folder.write("notes.so", "this is no shared library\n");
    EXPECT_EQ(_LoadExtLibrary(text.c_str()), -1);
    ASSERT_EQ(host.ui.boxes.size(), 1u);
    // The box carries the path of the refused file as its caption.
    EXPECT_EQ(host.ui.boxes[0].caption, text.string());
    EXPECT_FALSE(host.ui.boxes[0].owned);

    // The engine itself lies among the program's libraries; it is refused without being called.
    _SetSourcePath("/engine/script.kzs");
    EXPECT_EQ(_LoadExtLibrary(MOVALT_BINARY_DIR "/bin/libpavok.so"), -1);
    EXPECT_EQ(std::string(_GetSourcePath()), "/engine/");
    _SetSourcePath(nullptr);
    EXPECT_EQ(_LoadExtLibrary((folder / "missing.so").c_str()), -1);
    EXPECT_EQ(_LoadExtLibrary(folder.path().c_str()), -1);
    EXPECT_EQ(_LoadExtLibrary(nullptr), -1);
    EXPECT_EQ(_InstallExtLibrary(nullptr), -1);
    // Still the one box from the text file: the engine library, the missing file, the folder and
    // the null paths are refused silently.
    EXPECT_EQ(host.ui.boxes.size(), 1u);
    EXPECT_EQ(_GetExtensionNumber(), 0);
}

TEST_F(ExtensionManagerTest, BrokenTableEntriesAreRefusedAndReadNoFurtherThanTheirFields)
{
    TestHost host;
    const std::string path = testModule("bad_table");
    _SetSourcePath("/engine/script.kzs");
    // Bad entries do not refuse the module. It gets a slot, its one good function is registered,
    // and a single box lists the other three entries with the reason for each.
    const int slot = _LoadExtLibrary(path.c_str());
    ASSERT_GE(slot, 0);
    EXPECT_EQ(_GetFunctionCount(slot), 1);
    EXPECT_GE(FindRegisteredFunction("BadTableGood"), 0);
    EXPECT_EQ(FindRegisteredFunction("BadTableNoCallback"), -1);
    EXPECT_EQ(FindRegisteredFunction("BadTableManyArguments"), -1);
    ASSERT_EQ(host.ui.boxes.size(), 1u);
    EXPECT_EQ(host.ui.boxes[0].text, "Functions of this extension module not registered:\n"
                                     "Entry 0: name longer than 79 characters\n"
                                     "Entry 1: BadTableNoCallback without callback\n"
                                     "Entry 2: BadTableManyArguments with 2147483647 arguments");
    // Without _GetName it is listed under its path; the engine's functions that share the names of
    // optional entry points are not taken for the module's.
    EXPECT_EQ(std::string(_GetLibraryName(slot)), path);
    EXPECT_EQ(std::string(_GetHelpFile(slot)), "");
    // The module has no such entry point. Had the engine's own function been called in its place,
    // the source path checked next would have changed.
    _SetSourcePathToExtension("/module/folder");
    EXPECT_EQ(std::string(_GetSourcePath()), "/engine/");
    _SetSourcePath(nullptr);

    auto namesValue = movalt::values::makeValue<CArray>();
    CArray& names = *namesValue;
    _GetFunctionList(slot, names);
    // The lists cover the whole table, refused entries included, so there are 4 names although
    // _GetFunctionCount gave 1.
    ASSERT_EQ(names.count(), 4);
    // An overlong name is cut at 80 characters here and an overlong usage text at 256 below, so
    // reading stops at the field's size even without a terminator.
    EXPECT_EQ(texts(names)[0], std::string(80, 'x'));
    auto usagesValue = movalt::values::makeValue<CArray>();
    CArray& usages = *usagesValue;
    _GetFunctionDescription(slot, usages);
    EXPECT_EQ(texts(usages)[3], std::string(256, 'x'));
    // A buffer of 80 leaves room for 79 characters and the terminating zero, one character fewer
    // than the list gives.
    char name[80];
    _GetFunctionName(slot, 0, name);
    EXPECT_EQ(std::string(name), std::string(79, 'x'));
}

TEST_F(ExtensionManagerTest, OneModuleReachedThroughSeveralPathsIsLoadedOnce)
{
    TestHost host;
    TempDir program;
    fs::create_directories(program / "extension");
    const fs::path module = program / "extension" / "order.so";
    // A copy inside the program's own extension folder, so that the plain name, the symbolic link
    // and the longer paths can all lead to one file.
    fs::copy_file(testModule("order"), module);
    fs::create_symlink(module, program / "link.so");
    _SetPrgmPath(program.path().c_str());

    const int slot = _InstallExtLibrary("order");
    ASSERT_EQ(slot, -1) << "a name without its file extension is no file";
    const int first = _InstallExtLibrary("order.so");
    ASSERT_EQ(first, 0);
    EXPECT_EQ(_LoadExtLibrary((program.path() / "extension/../extension/order.so").c_str()), first);
    EXPECT_EQ(_InstallExtLibrary("link.so"), first);
    // Backslashes are taken as folder separators, so this is the same file again.
    EXPECT_EQ(_InstallExtLibrary("extension\\order.so"), first);
    EXPECT_EQ(_GetExtensionNumber(), 1);
    // A single introduction in the record proves that the later requests only returned the
    // existing slot. No parser was set, hence the null.
    EXPECT_EQ(recordedCalls(module.string()), "GetName(" + module.string() +
                                                  ");SetExtParser(null);GetHelpFile;InitLibrary;GetExportFunctions;");
}

TEST_F(ExtensionManagerTest, NamesAreSearchedInTheProgramFolderItsExtensionFolderThenTheCurrentFolder)
{
    struct Layout {
        std::vector<std::string> copies;  // where order.so lies, relative to a temporary folder
        std::string expected;             // the file loaded, relative to it, or empty
    };
    // Single copies show that each place is searched; pairs show which one wins. With copies in
    // work and program/extension, the extension folder comes before the current one.
    const std::vector<Layout> layouts = {
        {{"program/order.so"}, "program/order.so"},
        {{"program/extension/order.so"}, "program/extension/order.so"},
        {{"work/order.so"}, "order.so"},
        {{"work/order.so", "program/extension/order.so"}, "program/extension/order.so"},
        {{"program/order.so", "program/extension/order.so"}, "program/order.so"},
        {{}, ""},
    };
    for (const Layout& layout : layouts) {
        TestHost host;
        TempDir root;
        fs::create_directories(root / "program");
        fs::create_directories(root / "work");
        for (const std::string& copy : layout.copies) {
            fs::create_directories((root / copy).parent_path());
            fs::copy_file(testModule("order"), root / copy);
        }
        _SetPrgmPath((root / "program").c_str());
        // Declared after root, so it is destroyed first and the process has left the temporary
        // folder before that is removed.
        CurrentFolder work(root / "work");
        const int slot = _InstallExtLibrary("order.so");
        if (layout.expected.empty()) {
            EXPECT_EQ(slot, -1);
        } else {
            ASSERT_EQ(slot, 0) << layout.expected;
            // A file found through the current folder is reported by the bare name that was asked
            // for, the others by their full path.
            const std::string expected = layout.expected == "order.so" ? "order.so" : (root / layout.expected).string();
            EXPECT_EQ(std::string(_GetLibraryFileName(0)), expected);
        }
        // Frees the slots, so that the next layout's module gets slot 0 again, as asserted above.
        _CloseExtension(true);
    }
}

TEST_F(ExtensionManagerTest, OnlyModulesLoadedByPathCanBeClosedOneByOne)
{
    TestHost host;
    _SetPrgmPath(EXTENSION_TEST_MODULES);
    ASSERT_EQ(_InstallExtLibrary("order.so"), 0);
    ASSERT_EQ(_LoadExtLibrary(testModule("probe").c_str()), 1);
    ASSERT_EQ(_LoadExtLibrary(testModule("bad_table").c_str()), 2);

    // Slot 0 was installed by name, so it cannot be closed singly; neither can a negative slot or
    // one holding no module.
    EXPECT_FALSE(_CloseExtLibrary(0));
    EXPECT_FALSE(_CloseExtLibrary(-1));
    EXPECT_FALSE(_CloseExtLibrary(1024));
    EXPECT_TRUE(_CloseExtLibrary(1));
    // The slot is already free, so a second close reports false.
    EXPECT_FALSE(_CloseExtLibrary(1));
    EXPECT_EQ(FindRegisteredFunction("ProbeAdd"), -1);
    int slots[4] = {};
    // Slots 0 and 2 are in use, so two indexes are written, and the second is 2.
    EXPECT_EQ(_GetExtensionIndexe(slots, 4), 2);
    EXPECT_EQ(slots[1], 2);
    // Here the argument is a position among the loaded modules, not a slot: position 1 is
    // bad_table, which sits in slot 2.
    EXPECT_EQ(std::string(_GetLibraryShortFileName(1)), "bad_table.so");
    // The lowest free slot is taken again.
    EXPECT_EQ(_LoadExtLibrary(testModule("probe").c_str()), 1);

    // Closes the modules loaded by path and leaves the one installed by name.
    _ResetExtension();
    EXPECT_EQ(_GetExtensionNumber(), 1);
    EXPECT_EQ(std::string(_GetLibraryShortFileName(0)), "order.so");
    // With room for no entries the answer is 0, although one module is still loaded.
    EXPECT_EQ(_GetExtensionIndexe(slots, 0), 0);
}

TEST_F(ExtensionManagerTest, QueriesOfFreeOrMissingSlotsAnswerEmpty)
{
    EXPECT_EQ(std::string(_GetLibraryShortFileName(0)), "");
    EXPECT_EQ(std::string(_GetLibraryFileName(0)), "");
    ASSERT_EQ(_LoadExtLibrary(testModule("order").c_str()), 0);
    // One negative slot and two that hold no module, next to the loaded slot 0.
    for (const int slot : {-1, 1, 1024}) {
        EXPECT_EQ(std::string(_GetLibraryName(slot)), "");
        EXPECT_EQ(std::string(_GetHelpFile(slot)), "");
        EXPECT_EQ(_GetFunctionCount(slot), 0);
        // Filled beforehand, so an empty result proves that the call wrote to the buffer rather
        // than leaving it alone.
        char name[80] = "kept";
        _GetFunctionName(slot, 0, name);
        EXPECT_EQ(std::string(name), "");
        auto listValue = movalt::values::makeValue<CArray>();
        CArray& list = *listValue;
        list.add(movalt::values::makeValue<CString>("kept"));
        _GetFunctionList(slot, list);
        _GetFunctionDescription(slot, list);
        // Unlike the name buffer, a caller's array is left as it was: neither emptied nor added
        // to.
        EXPECT_EQ(list.count(), 1);
    }
    char name[80] = "kept";
    // The slot is valid, but the table has one function, so index 1 lies past its end and gives an
    // empty name.
    _GetFunctionName(0, 1, name);
    EXPECT_EQ(std::string(name), "");
    _GetFunctionName(0, 0, name);
    EXPECT_EQ(std::string(name), "OrderPing");
    auto usagesValue = movalt::values::makeValue<CArray>();
    CArray& usages = *usagesValue;
    _GetFunctionDescription(0, usages);
    EXPECT_EQ(texts(usages), std::vector<std::string>{"OrderPing(): true"});
    // Only one module is loaded, so position 1 has none.
    EXPECT_EQ(std::string(_GetLibraryShortFileName(1)), "");
}

TEST_F(ExtensionManagerTest, HostStateIsBroadcastToEveryModule)
{
    const std::string path = testModule("order");
    ASSERT_EQ(_LoadExtLibrary(path.c_str()), 0);
    ASSERT_EQ(_LoadExtLibrary(testModule("bad_table").c_str()), 1);
    // Loading has already left calls in the record; its length is used below to cut them off.
    const std::string introduced = recordedCalls(path);
    // An arbitrary pointer value; the record shows it arriving unchanged.
    _SetParentExtension(reinterpret_cast<void*>(1234));
    // Six folders lead to three calls. A missing final slash is added, an existing one is not
    // doubled, and C:\data becomes C:/data/. The one-character, empty and null paths are not
    // passed on.
    for (const char* folder : {"/data/trials", "/data/trials/", "C:\\data", "x", "", static_cast<const char*>(nullptr)})
        _SetSourcePathToExtension(folder);
    EXPECT_EQ(recordedCalls(path).substr(introduced.size()),
              "SetParentWindow(1234);SetSourcePath(/data/trials/);SetSourcePath(/data/trials/);"
              "SetSourcePath(C:/data/);");
}

}  // namespace
