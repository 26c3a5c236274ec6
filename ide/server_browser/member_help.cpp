/*
 * Resolves a help file name to a file that can be opened, asking the user to locate it when it is
 * missing, and returns a message only when something went wrong. The chosen replacement stays in
 * used_ while callers keep passing the same name.
 */
#include "ide/server_browser/member_help.h"

#include "engine/host_link.h"
#include "engine/messages.h"
#include "ide/server_browser/server_catalogue.h"
#include "platform/message_box.h"
#include "platform/ui_services.h"

namespace movalt::ide {

namespace {

// A text of the engine's table with each "%s" replaced by value.
std::string withValue(engine::Message text, const std::string& value)
{
    std::string result = engine::message(text);
    // The search resumes behind the inserted value, so a value that itself contains "%s" is
    // neither expanded again nor able to loop forever.
    for (size_t at = result.find("%s"); at != std::string::npos; at = result.find("%s", at + value.size()))
        result.replace(at, 2, value);
    return result;
}

}  // namespace

std::string MemberHelp::show(const std::string& named)
{
    // A different name discards the replacement found for the previous one; the same name keeps
    // it, so the user is not asked again.
    if (named != named_) {
        named_ = named;
        used_ = named;
    }
    if (checkHelpFile(used_) == HelpFileCheck::Missing) {
        const int answer = platform::ui().messageBox(withValue(engine::Message::HelpFileNotFoundSearch, used_.string()),
                                                     engine::message(engine::Message::HelpFileNotFound),
                                                     platform::mb::YesNo | platform::mb::IconQuestion, GetAppPointer());
        if (answer != platform::mb::IdYes) return {};
        platform::FileChoice choice;
        choice.kind = platform::FileChoice::Kind::OpenFile;
        choice.filter = withValue(engine::Message::HelpFileFilter, used_.extension().string());
        choice.folder = used_.parent_path().string();
        if (!platform::ui().chooseFiles(choice, GetAppPointer()) || choice.chosen.empty()) return {};
        used_ = choice.chosen.front();
    }
    const std::string shown = used_.string();
    // Checked again because the user may have chosen another file, and that one can also count as
    // missing or as no document.
    switch (checkHelpFile(used_)) {
    case HelpFileCheck::Document:
        if (platform::ui().openUrl(shown)) return {};
        return "No program opened the help file <" + shown + ">.";
    case HelpFileCheck::Missing:
        return "Help File <" + shown + "> not found.";
    case HelpFileCheck::NotADocument:
        return "The help file <" + shown + "> is not a document and is not opened.";
    }
    return {};
}

}  // namespace movalt::ide
