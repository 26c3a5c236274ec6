#include "ide/editing/help_lookup.h"

#include <filesystem>

#include <QUrl>

#include "engine/debugger/mark_list.h"
#include "engine/host_link.h"
#include "ide/project/ui_language.h"
#include "platform/message_box.h"
#include "platform/text.h"
#include "platform/ui_services.h"

namespace movalt::ide {

namespace {

// Opens a help file, at the keyword when one is given. Help files of the old help format have no
// viewer here and count as missing.
bool openHelpFile(const std::filesystem::path& file, const std::string& keyword, bool reportMissing)
{
    std::error_code error;
    const bool usable = !file.empty() && std::filesystem::is_regular_file(file, error) &&
                        !platform::equalsNoCase(file.extension().string(), ".hlp");
    if (!usable) {
        if (reportMissing) {
            const std::string text = inUiLanguage("The help file \"", "Le fichier d'aide \"") + file.string() +
                                     inUiLanguage("\" cannot be found or shown.",
                                                  "\" est introuvable ou ne peut pas être affiché.");
            platform::ui().messageBox(text, inUiLanguage("Help", "Aide"),
                                      platform::mb::Ok | platform::mb::IconWarning, GetAppPointer());
        }
        return false;
    }
    QUrl url = QUrl::fromLocalFile(QString::fromStdString(std::filesystem::absolute(file, error).string()));
    if (!keyword.empty())
        url.setFragment(QString::fromStdString(keyword));
    return platform::ui().openUrl(url.toString(QUrl::FullyEncoded).toStdString());
}

int scriptFunctionIndex(const std::string& word)
{
    const TMarkList* functions = _GetFuncList();
    if (word.empty() || !functions || functions->GetCount() == 0)
        return -1;
    return functions->IsInList(word.c_str());
}

}  // namespace

HelpLookup::Result HelpLookup::lookUp(const std::string& word, DocumentKind kind, const IdeOptions& options)
{
    Result result;
    if (kind == DocumentKind::Script) {
        if (!word.empty())
            lastFunction_ = scriptFunctionIndex(word);
        if (lastFunction_ >= 0) {
            result.scriptFunction = lastFunction_;
            return result;
        }
        result.opened = openHelpFile(options.helpPath, word, true);
    } else if (kind == DocumentKind::Cpp && !options.cpp.toolRoot.empty()) {
        result.opened = openHelpFile(std::filesystem::path(options.cpp.toolRoot) / "Help" / "bcpp.hlp", word, false);
    }
    return result;
}

bool HelpLookup::openContents(const IdeOptions& options) { return openHelpFile(options.helpPath, {}, true); }

bool HelpLookup::openWxHelp(const IdeOptions& options)
{
    if (options.cpp.wxPath.empty())
        return false;
    // The selection is not handed to the viewer: a word of a source file must not become a
    // viewer's command-line argument.
    return openHelpFile(std::filesystem::path(options.cpp.wxPath) / "docs" / "htmlhelp" / "wx.chm", {}, false);
}

}  // namespace movalt::ide
