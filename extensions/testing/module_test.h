#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "extensions/testing/loaded_module.h"

// The fixture of a module's own tests (declared with movalt_extension_module_test, which names the
// built module in MOVALT_MODULE_PATH): the module is loaded for each suite and its functions are
// built-ins of the scripts the suite runs.
namespace movalt::extensions::testing {

class ModuleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { module_ = std::make_unique<LoadedModule>(MOVALT_MODULE_PATH); }
    static void TearDownTestSuite() { module_.reset(); }
    void SetUp() override
    {
        ASSERT_GE(module_->slot(), 0) << "cannot load " << MOVALT_MODULE_PATH;
        EXPECT_TRUE(module_->loadBoxes().empty()) << module_->loadBoxes().front();
    }

    static const LoadedModule& module() { return *module_; }

    // The module's table holds these functions (name, argument count), in this order, each without
    // usage text.
    static void expectFunctionsInOrder(const std::vector<std::pair<std::string, int32_t>>& expected)
    {
        const auto added = module().exportedEntries();
        ASSERT_EQ(added.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(expected[i].first);
            EXPECT_EQ(added[i].name, expected[i].first);
            EXPECT_EQ(added[i].argumentCount, expected[i].second);
            EXPECT_EQ(added[i].procedure, 0) << "every entry is a function";
            EXPECT_EQ(added[i].usage, "");
            EXPECT_NE(added[i].callback, nullptr);
        }
    }

private:
    static inline std::unique_ptr<LoadedModule> module_;
};

}  // namespace movalt::extensions::testing
