/*
 * Turns a command line into a running child process in two steps: the words cut by
 * splitCommandLine become, unchanged, the argument array that startProgram hands to posix_spawnp.
 */
#include "runtime/builtins/program_system/program_start.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <thread>

extern char** environ;

namespace movalt::runtime::builtins {

std::vector<std::string> splitCommandLine(std::string_view line)
{
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (const char c : line) {
        if (c == '"') {
            quoted = !quoted;
            // A quote starts a word even if nothing follows in it, so a "" b gives three words,
            // the middle one empty. An unclosed quote keeps blanks up to the line's end.
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(std::move(word));
    return words;
}

bool startProgram(const std::vector<std::string>& words)
{
    if (words.empty()) return false;
    std::vector<char*> arguments;
    for (const std::string& word : words) arguments.push_back(const_cast<char*>(word.c_str()));
    arguments.push_back(nullptr);
    // The child shares our standard streams: what we wrote so far comes before what it writes.
    std::fflush(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0) return false;
    // An ended child stays a zombie until it is waited for; the detached thread does that, so the
    // caller returns at once.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
}

}  // namespace movalt::runtime::builtins
