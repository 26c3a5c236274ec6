/*
 * Runs a program as a child process, waits for its end and returns its exit status with all it
 * wrote, and supplies the environment that keeps such a run in a temporary home. The child writes
 * to two temporary files instead of pipes, so it cannot block on a full pipe while the parent sits
 * in waitpid. The environment is changed between fork and exec, so the parent's own stays as it
 * was.
 */
#include "runtime/tests/vantor_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace movalt::runtime::testing {

namespace {

std::string readAll(std::FILE* file)
{
    std::string text;
    // The child wrote through the same open file, which moved the shared position to the end.
    std::rewind(file);
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
    std::fclose(file);
    return text;
}

}  // namespace

std::filesystem::path vantorProgram()
{
    return std::filesystem::path(MOVALT_BINARY_DIR) / "bin" / "vantor";
}

ProgramRun runProgram(const std::filesystem::path& program, const ProgramLaunch& launch)
{
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), launch.arguments.begin(), launch.arguments.end());
    std::vector<char*> argv;
    // argv points into the strings of words, so words must not change from here until execv.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    std::FILE* output = std::tmpfile();
    std::FILE* errors = std::tmpfile();
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        // The program is looked up after this change of folder, so a relative program path would
        // be taken from workingFolder.
        if (!launch.workingFolder.empty() && chdir(launch.workingFolder.c_str()) != 0) _exit(126);
        // Entries apply in order, so a later entry for the same name wins.
        for (const auto& [name, value] : launch.environment) {
            if (value.empty())
                unsetenv(name.c_str());
            else
                setenv(name.c_str(), value.c_str(), 1);
        }
        dup2(fileno(output), STDOUT_FILENO);
        dup2(fileno(errors), STDERR_FILENO);
        execv(argv[0], argv.data());
        // Reached only when execv fails. 127 stands for that, 126 for a folder that cannot be
        // entered.
        _exit(127);
    }
    ProgramRun run;
    int status = 0;
    // A failed fork or a child ended by a signal leaves exitStatus at -1.
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
    run.output = readAll(output);
    run.errors = readAll(errors);
    return run;
}

IsolatedHome::IsolatedHome()
{
    std::filesystem::create_directories(documents());
    std::filesystem::create_directories(temporary());
}

std::filesystem::path IsolatedHome::privateTemporary() const
{
    return temporary() / ("movalt-" + std::to_string(getuid()));
}

std::vector<std::pair<std::string, std::string>> IsolatedHome::environment() const
{
    // LC_MESSAGES and LANG are empty, which unsets them, so a test that replaces LC_ALL alone
    // decides the language.
    return {{"HOME", path().string()},
            {"XDG_DOCUMENTS_DIR", documents().string()},
            {"XDG_CONFIG_HOME", (path() / "config").string()},
            {"TMPDIR", temporary().string()},
            {"LC_ALL", "C.UTF-8"},
            {"LC_MESSAGES", ""},
            {"LANG", ""},
            {"QT_QPA_PLATFORM", "offscreen"}};
}

}  // namespace movalt::runtime::testing
