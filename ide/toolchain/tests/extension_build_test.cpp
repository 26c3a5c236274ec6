// Builds real modules with the GNU tools found on the search path.
#include <gtest/gtest.h>

#include "engine/messages.h"
#include "ide/editing/new_extension.h"
#include "ide/toolchain/cpp_build.h"
#include "ide/toolchain/tests/run_to_end.h"
#include "platform/testing/scripted_ui.h"
#include "runtime/tests/vantor_process.h"

namespace movalt::ide {
namespace {

namespace rt = runtime::testing;
using platform::testing::TempDir;

// Looks up the GNU tools before each test and skips the test when they are missing, so a machine
// without a compiler reports a skip and not a failure. What the build shows gathers in shown_,
// which several assertions print when they fail.
class ExtensionBuildTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        _set_lang(1);
        setToolRoot(context_.settings, "", programFolder_);
        context_.tools = findGnuTools(context_.settings);
        if (!toolsPresent(context_.tools))
            GTEST_SKIP() << "No C++ compiler: " << missingToolsText(context_.tools, context_.settings);
        context_.showMessage = [this](std::string_view text) { shown_ += text; };
    }

    platform::testing::ScriptedUi ui_;
    TempDir dir_;
    const std::filesystem::path programFolder_ = std::filesystem::path(MOVALT_BINARY_DIR) / "bin";
    CppBuildContext context_;
    std::string shown_;
};

TEST_F(ExtensionBuildTest, ANewModuleFromTheTemplateIsBuiltLoadedAndCalledFromAScript)
{
    const auto source = dir_ / "module" / "doubler.cpp";
    // Only the folder is made here; the source itself must come from newExtensionFromTemplate,
    // which the assertion below checks.
    std::filesystem::create_directories(source.parent_path());
    // Queued before the call that asks for a file, so the question is answered with this path and
    // no user is needed.
    ui_.fileChoiceAnswers.push_back(std::vector<std::string>{source.string()});
    IdeOptions options;
    options.cpp = context_.settings;
    const auto extension = newExtensionFromTemplate(programFolder_, options);
    ASSERT_TRUE(extension && std::filesystem::exists(source)) << "the SDK template is missing";
    // The build goes on with the settings as newExtensionFromTemplate left them in options.
    context_.settings = options.cpp;
    // Objects of the test's own, not in the program folder's SDK shared with other runs.
    context_.settings.intermediateFolder = (dir_ / "objects").string();

    const auto report = testing::buildProjectToEnd(source, extension->addedFiles, context_);
    ASSERT_TRUE(report.succeeded) << report.failure << "\n" << shown_;
    EXPECT_EQ(report.output, source.parent_path() / "doubler.so");
    EXPECT_TRUE(report.messages.empty()) << shown_;

    // The script loads the module just built and calls Twice from it; the output 42 for 21 shows
    // that the call went through the loaded module.
    const auto script = dir_.write("use.kzs", "#use \"" + report.output.string() +
                                                  "\"\nPROCEDURE Main()\n  PRINT Twice(21), ENDL;\nEND;\n");
    rt::IsolatedHome home;
    const auto run = rt::runProgram(rt::vantorProgram(), {{"--console", script.string()}, {}, home.environment()});
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    EXPECT_EQ(run.output, "42\n") << run.errors;
}

TEST_F(ExtensionBuildTest, CompileErrorsComeBackWithTheirFilesAndLines)
{
    dir_.write("broken/helper.h", "#pragma once\nint helper() { return missing; }\n");
    const auto source = dir_.write("broken/broken.cpp", "#include \"helper.h\"\n\nint f()\n{\n  return helper() +;\n}\n");
    context_.settings.intermediateFolder.clear();
    const auto report = testing::compileToEnd(source, context_);
    EXPECT_FALSE(report.succeeded);
    // Compile errors are told by messages; failure stays empty although succeeded is false.
    EXPECT_TRUE(report.failure.empty()) << report.failure;
    // Fatal, because the lines below index both messages. The header's error is expected first, as
    // the compiler reaches the include before the body of f.
    ASSERT_EQ(report.messages.size(), 2u) << shown_;
    EXPECT_EQ(report.messages[0].file, (dir_ / "broken" / "helper.h").string());
    EXPECT_EQ(report.messages[0].line, 2);
    EXPECT_NE(report.messages[0].text.find("missing"), std::string::npos);
    EXPECT_EQ(report.messages[1].file, source.string());
    EXPECT_EQ(report.messages[1].line, 5);
    EXPECT_EQ(shown_.find("*** Success"), std::string::npos);
}

}  // namespace
}  // namespace movalt::ide
