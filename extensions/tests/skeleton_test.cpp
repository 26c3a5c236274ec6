/*
 * Checks modules built with the skeleton from two sides: through their raw entry points, opened
 * with dlopen, and through the engine's manager, which loads them into a slot. The direct route
 * shows which symbols are exported and that the function table is built on demand. The manager
 * route shows what becomes of entries that exceed the table's limits, and that a slot still
 * answers after its module was closed without being unloaded. Modules loaded through the manager
 * are released by the fixture's TearDown, those opened directly by the destructor of their
 * wrapper.
 */
#include <dlfcn.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/extensions/extension_interface.h"
#include "engine/extensions/extension_manager.h"
#include "engine/functions/native_function.h"
#include "engine/testing/test_host.h"
#include "engine/values/carray.h"
#include "engine/values/cstring.h"
#include "extensions/tests/extension_test_support.h"

using movalt::engine::testing::TestHost;
using movalt::extensions::testing::ExtensionTest;
using movalt::extensions::testing::testModule;

namespace {

// Copies the texts out, so the result does not depend on the array afterwards. Each element must
// be a CString, as the cast is unchecked.
std::vector<std::string> texts(const CArray& list)
{
    std::vector<std::string> result;
    for (int32_t i = 0; i < list.count(); ++i)
        result.emplace_back(static_cast<const CString*>(list.at(i))->text());
    return result;
}

// A skeleton module opened directly, without the engine's manager.
class OpenedModule {
public:
    explicit OpenedModule(const std::string& path) : module_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {}
    ~OpenedModule()
    {
        if (module_) dlclose(module_);
    }
    template <class Entry>
    Entry entry(const char* name) const
    {
        // Gives null both for a module that did not open and for a name it does not export. The
        // cast is unchecked, so Entry must match the real signature.
        return reinterpret_cast<Entry>(module_ ? dlsym(module_, name) : nullptr);
    }
    bool loaded() const { return module_ != nullptr; }

private:
    void* module_;
};

using SkeletonTest = ExtensionTest;

TEST_F(SkeletonTest, ExportsEveryEntryPointAndBuildsItsTableOnFirstRequest)
{
    OpenedModule module(testModule("probe"));
    ASSERT_TRUE(module.loaded());
    for (const char* name : {"_GetExportFunctions", "_InitLibrary", "_CloseLibrary", "_GetName", "_GetHelpFile",
                             "_SetExtParser", "_SetParentWindow", "_SetSourcePath"})
        EXPECT_NE(module.entry<void*>(name), nullptr) << name;
    // Nothing else leaves the module.
    for (const char* name : {"_Z14AddExtFunctionPKcS0_PFiP13XUserFunctionEii", "_Z17ModuleInitLibraryv"})
        EXPECT_EQ(module.entry<void*>(name), nullptr) << name;

    auto getExportFunctions = module.entry<movalt::extensions::GetExportFunctionsEntry>("_GetExportFunctions");
    int32_t count = 0;
    // _InitLibrary has not been called yet, so a count of 6 shows that the request itself filled
    // the table.
    const ExtFunctionEntry* table = getExportFunctions(&count);
    ASSERT_EQ(count, 6);
    EXPECT_STREQ(table[0].name, "ProbeAdd");
    EXPECT_EQ(table[0].argumentCount, 2);
    EXPECT_EQ(table[0].procedure, 0);
    EXPECT_STREQ(table[1].name, "ProbeCall");
    EXPECT_EQ(table[1].procedure, 1);
    EXPECT_STREQ(table[1].usage, "ProbeCall(name): runs a script procedure");

    // A second initialisation rebuilds the same table.
    module.entry<movalt::extensions::InitLibraryEntry>("_InitLibrary")();
    // The address stays the same and the count is 6 again, not 12: initialising starts the table
    // over instead of appending to it.
    EXPECT_EQ(getExportFunctions(&count), table);
    EXPECT_EQ(count, 6);

    auto getName = module.entry<movalt::extensions::GetNameEntry>("_GetName");
    // A null buffer must be tolerated; the call has no result to check, it only has to return.
    getName(nullptr);
    // The buffer starts out with a path, so the check below proves that the module replaced it.
    char name[movalt::extensions::moduleNameSize] = "/path/of/probe.so";
    getName(name);
    EXPECT_STREQ(name, "Probe extension");
    EXPECT_STREQ(module.entry<movalt::extensions::GetHelpFileEntry>("_GetHelpFile")(), "probe.html");
}

TEST_F(SkeletonTest, EntriesThatDoNotFitTheTableAreRefusedCutOrDropped)
{
    TestHost host;
    const int slot = _LoadExtLibrary(testModule("oversized").c_str());
    ASSERT_GE(slot, 0);
    auto namesValue = movalt::values::makeValue<CArray>();
    CArray& names = *namesValue;
    _GetFunctionList(slot, names);
    // The capacity is 3. The name of 80 characters is refused without using up a place, so the
    // next three entries fit and OversizedFourth is dropped.
    EXPECT_EQ(texts(names), (std::vector<std::string>{"OversizedUsage", "OversizedSecond", "OversizedThird"}));
    EXPECT_EQ(FindRegisteredFunction("OversizedFourth"), -1);
    auto usagesValue = movalt::values::makeValue<CArray>();
    CArray& usages = *usagesValue;
    _GetFunctionDescription(slot, usages);
    EXPECT_EQ(texts(usages)[0], std::string(255, 'u'));
    // One box for the refused name and one for the cut usage text; the entry dropped for lack of
    // room adds none.
    ASSERT_EQ(host.ui.boxes.size(), 2u);
    EXPECT_EQ(host.ui.boxes[0].text, "Function name longer than 79 characters, not added: " + std::string(80, 'N'));
    EXPECT_EQ(host.ui.boxes[1].text, "Usage text of OversizedUsage longer than 255 characters, cut");
    // A module without a display name or help file gives empty ones.
    EXPECT_STREQ(_GetLibraryName(slot), "");
    EXPECT_STREQ(_GetHelpFile(slot), "");
}

TEST_F(SkeletonTest, ClosingTwiceAndInitialisingAgainKeepsTheModuleUsable)
{
    const int slot = _LoadExtLibrary(testModule("probe").c_str());
    ASSERT_GE(slot, 0);
    _CloseExtension(false);
    _CloseExtension(false);
    // Closing with false keeps the module in its slot, so the same number can still be queried and
    // all six functions are there.
    EXPECT_EQ(_GetFunctionCount(slot), 6);
    // Room for the longest name the table accepts, 79 characters, and its end.
    char name[80];
    _GetFunctionName(slot, 5, name);
    EXPECT_STREQ(name, "ProbeHookCalls");
}

}  // namespace
