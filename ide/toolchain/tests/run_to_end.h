/*
 * Takes a ToolRun or a CppBuild to its end inside a test by turning the event loop until finished
 * arrives, then returns the result by value. The compile and project helpers both go through
 * buildToEnd and differ in the build kind and the file list.
 */
#pragma once

#include <QSignalSpy>

#include "ide/toolchain/cpp_build.h"
#include "ide/toolchain/tool_runner.h"
#include "toolkit/testing/qt_application.h"

namespace movalt::ide::testing {

// A tool run or a build taken to its end as the window would see it, the event loop turning
// meanwhile.
inline ToolOutcome runToEnd(const ToolCommand& command, const ToolLimits& limits,
                            std::function<void(std::string_view)> onOutput)
{
    toolkit::testing::qtApplication();
    ToolRun run(command, limits, std::move(onOutput));
    // The spy is attached before start(), so that the signal cannot be missed.
    QSignalSpy ended(&run, &ToolRun::finished);
    run.start();
    // Returns as soon as the signal comes, and after 60 seconds at the latest.
    ended.wait(60000);
    // The outcome is copied out, since the run that holds it is destroyed on return.
    return run.outcome();
}

inline CppBuildReport buildToEnd(CppBuild::Kind kind, const std::filesystem::path& document,
                                 const std::vector<std::string>& fileList, const CppBuildContext& context)
{
    toolkit::testing::qtApplication();
    CppBuild build(kind, document, fileList, context);
    QSignalSpy ended(&build, &CppBuild::finished);
    build.start();
    ended.wait(60000);
    return build.report();
}

inline CppBuildReport compileToEnd(const std::filesystem::path& source, const CppBuildContext& context)
{
    return buildToEnd(CppBuild::Kind::CompileFile, source, {}, context);
}

inline CppBuildReport buildProjectToEnd(const std::filesystem::path& document,
                                        const std::vector<std::string>& fileList, const CppBuildContext& context)
{
    return buildToEnd(CppBuild::Kind::BuildProject, document, fileList, context);
}

}  // namespace movalt::ide::testing
