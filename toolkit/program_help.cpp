#include "toolkit/program_help.h"

#include <string>

#include "platform/message_box.h"
#include "platform/ui_services.h"
#include "toolkit/help_window.h"

namespace movalt::toolkit {

ProgramHelp::ProgramHelp() = default;
ProgramHelp::~ProgramHelp() = default;

HelpWindow* ProgramHelp::book(const std::filesystem::path& contents, bool english, platform::HostApplication* owner)
{
    if (!window_ || window_->contentsPage() != contents || english_ != english) {
        window_ = std::make_unique<HelpWindow>(contents, english);
        english_ = english;
    }
    if (window_->isAvailable()) return window_.get();
    const std::string text = std::string(english ? "The help file \"" : "Le fichier d'aide \"") + contents.string() +
                             (english ? "\" cannot be found or shown." : "\" est introuvable ou ne peut pas être affiché.");
    platform::ui().messageBox(text, english ? "Help" : "Aide", platform::mb::Ok | platform::mb::IconWarning, owner);
    // A window made without its book has read no index: a book put there later is read afresh.
    window_.reset();
    return nullptr;
}

}  // namespace movalt::toolkit
