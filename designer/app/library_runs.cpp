/*
 * Writes a dialog's library to disk and starts a program on it. A run goes in fixed steps: save a
 * design without a file, fill in defaults, work out the target, ask before replacing, write,
 * record, launch. A step that fails ends the run with false. The recorded content is kept from run
 * to run, which is how a file changed elsewhere is noticed.
 */
#include "designer/app/library_runs.h"

#include "designer/window/my_mdi_child.h"
#include "platform/message_box.h"
#include "platform/ui_services.h"

#include <fstream>
#include <sstream>

namespace movalt::designer {

namespace {

namespace mb = platform::mb;

std::optional<std::string> contentOf(const std::string& path)
{
    // The error code keeps a bad path from throwing. A missing file or a folder gives nullopt, an
    // empty file an empty string.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

bool LibraryRuns::mayReplace(const std::string& path) const
{
    // A link is never replaced, so nobody is asked about the file it points at: writing refuses it.
    std::error_code error;
    if (std::filesystem::is_symlink(path, error)) return true;
    const std::optional<std::string> present = contentOf(path);
    if (!present) return true;
    // Only content equal to the record for this same path passes without a question; a library
    // from an earlier start has no record, so the user is asked.
    const auto known = written_.find(path);
    if (known != written_.end() && known->second == *present) return true;
    return platform::ui().messageBox(messageWith(Text::FileExistsReplace, path), message(Text::Warning),
                                     mb::YesNo | mb::IconQuestion, nullptr)
           == mb::IdYes;
}

bool LibraryRuns::run(TMyMDIChild& window, CommandId command)
{
    const bool test = command == CommandId::Test;
    DialogDocument& document = window.document();
    // The library lies beside the document, so a design without a file is saved first.
    if (!document.path && !window.save()) return false;
    fillLibraryDefaults(document, window.currentTitle());
    std::string library;
    std::string error;
    if (!resolveLibraryPath(document, window.libraryChosenByUser(), library, error)) {
        platform::ui().messageBox(error, message(Text::Error), mb::Ok | mb::IconWarning, nullptr);
        return false;
    }
    const std::string target = test ? library + ".kzs" : library;
    if (!mayReplace(target)) return false;
    if (!writeLibrary(document, target, window.libraryOptions(test), error)) {
        platform::ui().messageBox(messageWith(Text::LibraryNotCreated, target) + "\n" + error, message(Text::Error),
                                  mb::Ok | mb::IconWarning, nullptr);
        return false;
    }
    // Read back from the disk and recorded before the launch, so a failed start does not bring up
    // the question next time.
    written_[target] = contentOf(target).value_or("");
    const std::optional<Text> failure = launcher_.start(programFolder_ / (test ? "vantor" : "zelbrin"), target);
    if (failure) {
        platform::ui().messageBox(message(*failure), message(Text::Error), mb::Ok | mb::IconWarning, nullptr);
        return false;
    }
    return true;
}

}  // namespace movalt::designer
