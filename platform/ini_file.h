#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace movalt::platform {

// A settings file with the semantics programs expect of Windows profiles: sections and keys are
// matched without regard to case, blanks around keys and values are ignored, a value in matching
// quotes loses them, a missing file or key reads as the default. Writing changes only the lines it
// must and keeps every other line (other sections, comments) as it was.
class IniFile {
public:
    // The largest file read; real settings files hold a few kilobytes.
    static constexpr std::uintmax_t maximumSize = 4 * 1024 * 1024;

    // Reads the file. A missing file is an empty profile; an unreadable one (also a FIFO, a device,
    // a folder or a file beyond maximumSize) is empty too, and then refuses to save so that its
    // content is never replaced.
    explicit IniFile(std::filesystem::path path);

    const std::filesystem::path& path() const { return path_; }
    bool unreadable() const { return unreadable_; }

    // Whether a section name, key or value can be written: a line of the file cannot hold a line
    // break, and one written raw would end the line and start another (a section of the text's
    // choosing). The writing functions refuse such a text and leave the file unchanged.
    static bool canHold(std::string_view text);
    // Whether a change was refused since the file was read, so that a caller whose file would
    // miss a part can say so rather than save it.
    bool refusedChanges() const { return refusedChanges_; }

    std::optional<std::string> find(std::string_view section, std::string_view key) const;
    std::string getString(std::string_view section, std::string_view key,
                          std::string_view defaultValue = {}) const;
    // The leading integer of the value (an optional sign and decimal digits; 0 when there are
    // none), or the default when the key is missing.
    int32_t getInt(std::string_view section, std::string_view key, int32_t defaultValue) const;
    std::vector<std::string> sections() const;
    std::vector<std::string> keys(std::string_view section) const;

    // Refused when the section, key or value holds a line break (see canHold).
    void setString(std::string_view section, std::string_view key, std::string_view value);
    void setInt(std::string_view section, std::string_view key, int32_t value);
    void removeKey(std::string_view section, std::string_view key);
    void removeSection(std::string_view section);

    // Writes the file through a temporary file renamed over it; false when it cannot be written or
    // when the file was there but could not be read.
    bool save() const;

private:
    // Index of the section header line, or npos.
    size_t findSection(std::string_view section) const;
    // One past the last line belonging to the section that starts at header.
    size_t sectionEnd(size_t header) const;
    size_t findKey(size_t header, std::string_view key) const;

    std::filesystem::path path_;
    std::vector<std::string> lines_;
    bool crlf_ = false;
    bool unreadable_ = false;
    bool refusedChanges_ = false;
};

// Integers as profile values write: decimal, locale-independent.
std::string profileInt(int32_t value);

}  // namespace movalt::platform
