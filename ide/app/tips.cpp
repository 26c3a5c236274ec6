/*
 * Takes tips from an ini file that also stores the position and the start-up choice. file_ is set
 * only for a file that exists, passes the settings check and can be read; while it is null, the
 * methods answer false or an empty tip and write nothing. next() saves the following position
 * before splitTip turns the entry into title and body.
 */
#include "ide/app/tips.h"

#include <system_error>

#include "ide/project/settings_text_check.h"
#include "platform/ini_file.h"
#include "platform/text.h"

namespace movalt::ide {

namespace {

constexpr const char* state = "TipOfTheDay";
constexpr const char* tips = "Tips";
constexpr size_t maxEntry = 550;
constexpr size_t maxTitle = 49;
constexpr size_t maxBody = 500;
constexpr const char* standardTitle = "Le saviez-vous...";

}  // namespace

Tip splitTip(std::string_view entry)
{
    entry = platform::boundedText(entry, maxEntry);
    const size_t comma = entry.find(',');
    // Without a comma find gives npos, which is above maxTitle, so that case also gets the
    // standard title.
    if (comma >= 1 && comma <= maxTitle)
        return {std::string(entry.substr(0, comma)),
                std::string(platform::boundedText(entry.substr(comma + 1), maxBody))};
    return {standardTitle, std::string(platform::boundedText(entry, maxBody))};
}

TipsFile::TipsFile(const std::filesystem::path& path)
{
    std::error_code error;
    if (!std::filesystem::exists(path, error) || !settingsFileProblem(path).empty()) return;
    file_ = std::make_unique<platform::IniFile>(path);
    if (file_->unreadable()) file_.reset();
}

TipsFile::~TipsFile() = default;

bool TipsFile::showAtStartup() const
{
    return file_ && file_->getInt(state, "Startup", 0) != 0;
}

void TipsFile::setShowAtStartup(bool show)
{
    if (!file_) return;
    file_->setInt(state, "Startup", show ? 1 : 0);
    file_->save();
}

Tip TipsFile::next()
{
    if (!file_) return {};
    int32_t position = file_->getInt(state, "Pos", 0);
    if (position < 0) position = 0;
    std::string entry = file_->getString(tips, std::to_string(position));
    if (entry.empty()) {
        entry = file_->getString(tips, "0");
        // With two tips and Pos at 7, tip 0 is shown and 1 is saved.
        position = 0;
        if (entry.empty()) return {};
    }
    file_->setInt(state, "Pos", position + 1);
    file_->save();
    return splitTip(entry);
}

}  // namespace movalt::ide
