/*
 * Builds a script function's documentation from the comment lines under its heading in the source,
 * and opens the help files of extension modules. showFunctionDocumentation() looks the function up
 * in the engine's list, has functionDocumentation() compose the text and puts it in the message
 * window. colourHeader() then counts on that layout, with the title on the first line and the
 * heading on the third.
 */
#include "ide/views/function_documentation.h"

#include <fstream>
#include <vector>

#include "engine/debugger/mark_list.h"
#include "engine/extensions/extension_manager.h"
#include "engine/host_link.h"
#include "engine/sources/source_folders.h"
#include "ide/views/output_panes.h"
#include "platform/file_exists.h"
#include "platform/message_box.h"
#include "platform/ui_services.h"

namespace movalt::ide {

namespace {

// A line of blanks alone gives an empty view, since there is no position to cut from.
std::string_view withoutLeadingBlanks(std::string_view line)
{
    const size_t start = line.find_first_not_of(" \t");
    return start == std::string_view::npos ? std::string_view{} : line.substr(start);
}

bool isHeading(std::string_view line)
{
    const std::string_view text = withoutLeadingBlanks(line);
    const auto startsWith = [&](std::string_view word) {
        if (text.size() < word.size()) return false;
        // Only the text is raised to upper case, so the word passed in must be in capitals. It is
        // matched as a prefix: "Function" passes for "FUNC".
        for (size_t i = 0; i < word.size(); ++i)
            if (std::toupper(static_cast<unsigned char>(text[i])) != word[i]) return false;
        return true;
    };
    return startsWith("FUNC") || startsWith("PROC");
}

}  // namespace

std::string functionDocumentation(const std::string& name, const std::filesystem::path& file, int line)
{
    std::ifstream in(file, std::ios::binary);
    if (!in || line < 1) return {};
    std::vector<std::string> lines;
    for (std::string text; std::getline(in, text);) {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        lines.push_back(std::move(text));
    }
    // The line is 1-based: 12 means lines[11]. When that is no heading, lines[12] is taken without
    // testing it.
    size_t heading = static_cast<size_t>(line - 1);
    if (heading < lines.size() && !isHeading(lines[heading])) ++heading;
    if (heading >= lines.size()) return {};
    std::string text = name + "  : " + file.filename().string() + "\n\n" + lines[heading] + "\n\n";
    for (size_t i = heading + 1; i < lines.size(); ++i) {
        const size_t slash = lines[i].find_first_not_of(" \t");
        // The first line that does not start with a slash after its blanks ends the documentation,
        // and so does an empty line.
        if (slash == std::string::npos || lines[i][slash] != '/') break;
        // A line holding a lone "/" is shorter than the two characters skipped; min() stops at its
        // end, as substr() throws beyond it.
        text += lines[i].substr(std::min(slash + 2, lines[i].size())) + "\n";
    }
    return text;
}

void showFunctionDocumentation(int functionIndex, OutputPanes& panes)
{
    const TMarkList* functions = _GetFuncList();
    char name[1024];
    char file[1024];
    const int line = functions ? functions->GetItemInfo(name, file, sizeof file, functionIndex) : -1;
    if (line < 0) return;
    OutEditFile& messages = panes.ensureMessageWindow();
    messages.clear();
    messages.setPlainText(QString::fromUtf8(functionDocumentation(name, file, line)));
    messages.colourHeader();
}

bool showExtensionHelp(int position)
{
    std::vector<int> occupied(static_cast<size_t>(std::max(_GetExtensionNumber(), 0)));
    const int count = _GetExtensionIndexe(occupied.data(), static_cast<int>(occupied.size()));
    if (position < 0 || position >= count) return false;
    // The position counts loaded modules only; occupied turns it into the slot the engine's calls
    // take.
    const std::string help = _GetHelpFile(occupied[static_cast<size_t>(position)]);
    if (help.size() <= 1) return false;
    const std::filesystem::path path = std::filesystem::path(_GetPrgmPath()) / "extension" / help;
    if (!platform::FileExists(path.c_str())) {
        const std::string text = "Unable to load " + path.string();
        MyMessageBox(text.c_str(), "Information", platform::mb::IconError);
        // True although nothing opened: the module does name a help file, and the user has been
        // told it is missing.
        return true;
    }
    platform::ui().openUrl(path.string());
    return true;
}

}  // namespace movalt::ide
