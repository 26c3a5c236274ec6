/*
 * Decides what answers a request for help: a function of the user's script, the help book or a
 * help file of the C++ tools. For a script, its own functions come before the book, and their
 * index is handed back for the caller to show. The other functions open the book at a given place
 * and report false when there is no book window.
 */
#include "ide/editing/help_lookup.h"

#include <filesystem>

#include <QUrl>

#include "engine/debugger/mark_list.h"
#include "engine/host_link.h"
#include "engine/messages.h"
#include "platform/text.h"
#include "platform/ui_services.h"
#include "toolkit/help_window.h"

namespace movalt::ide {

namespace {

// The C++ tools' help files, opened at the keyword when one is given. Help files of the old help
// format have no viewer here and count as missing.
bool openToolHelp(const std::filesystem::path& file, const std::string& keyword)
{
    // With an error code the file checks report a bad path as a missing file instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error) || platform::equalsNoCase(file.extension().string(), ".hlp"))
        return false;
    // A file URL needs an absolute path; a relative one would depend on the viewer's working
    // directory.
    QUrl url = QUrl::fromLocalFile(QString::fromStdString(std::filesystem::absolute(file, error).string()));
    if (!keyword.empty()) url.setFragment(QString::fromStdString(keyword));
    return platform::ui().openUrl(url.toString(QUrl::FullyEncoded).toStdString());
}

int scriptFunctionIndex(const std::string& word)
{
    const TMarkList* functions = _GetFuncList();
    // No word, no list or an empty list gives -1, which the caller takes as "not a script
    // function".
    if (word.empty() || !functions || functions->GetCount() == 0)
        return -1;
    return functions->IsInList(word.c_str());
}

}  // namespace

toolkit::HelpWindow* HelpLookup::book(const IdeOptions& options)
{
    return help_.book(options.helpPath, _get_lang() == 1, GetAppPointer());
}

HelpLookup::Result HelpLookup::lookUp(const std::string& word, DocumentKind kind, const IdeOptions& options)
{
    Result result;
    if (kind == DocumentKind::Script) {
        // An empty word keeps the last index. After a lookup of "square" that found a script
        // function, an empty request gives the same function again; after a word that is none, the
        // index is negative and an empty request opens the contents.
        if (!word.empty())
            lastFunction_ = scriptFunctionIndex(word);
        if (lastFunction_ >= 0) {
            // Nothing is opened in this case, so the caller has to look at scriptFunction as well
            // as opened.
            result.scriptFunction = lastFunction_;
            return result;
        }
        result.opened = word.empty() ? openContents(options) : showWord(word, options);
    } else if (kind == DocumentKind::Cpp && !options.cpp.toolRoot.empty()) {
        result.opened = openToolHelp(std::filesystem::path(options.cpp.toolRoot) / "Help" / "bcpp.hlp", word);
    }
    return result;
}

bool HelpLookup::showWord(const std::string& word, const IdeOptions& options)
{
    toolkit::HelpWindow* window = book(options);
    if (!window) return false;
    // Once there is a window the answer is true, whether or not the book has an entry for the
    // word.
    window->showWord(QString::fromStdString(word));
    return true;
}

bool HelpLookup::openContents(const IdeOptions& options)
{
    toolkit::HelpWindow* window = book(options);
    return window && window->showContents();
}

bool HelpLookup::openIndex(const IdeOptions& options)
{
    toolkit::HelpWindow* window = book(options);
    if (!window) return false;
    window->showIndex({});
    return true;
}

bool HelpLookup::openPage(const std::string& page, const IdeOptions& options)
{
    toolkit::HelpWindow* window = book(options);
    // A page that cannot be shown falls back to the contents, so the result is false only when
    // that fails too or there is no window.
    return window && (window->showPage(QString::fromStdString(page)) || window->showContents());
}

bool HelpLookup::openWxHelp(const IdeOptions& options)
{
    // An empty path would leave "docs/htmlhelp/wx.chm", looked up relative to the current
    // directory.
    if (options.cpp.wxPath.empty())
        return false;
    // The selection is not handed to the viewer: a word of a source file must not become a
    // viewer's command-line argument.
    return openToolHelp(std::filesystem::path(options.cpp.wxPath) / "docs" / "htmlhelp" / "wx.chm", {});
}

}  // namespace movalt::ide
