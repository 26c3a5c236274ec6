#include "platform/ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

#include "platform/atomic_file.h"
#include "platform/text.h"

namespace movalt::platform {

namespace {

constexpr size_t npos = static_cast<size_t>(-1);

std::string_view trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The name of a section header line "[name]", or nothing.
std::optional<std::string_view> headerName(std::string_view line)
{
    line = trim(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    const auto close = line.find(']');
    if (close == std::string_view::npos) return trim(line.substr(1));
    return trim(line.substr(1, close - 1));
}

struct KeyValue {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyValue> keyValue(std::string_view line)
{
    const auto trimmed = trim(line);
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '[') return std::nullopt;
    const auto equal = line.find('=');
    if (equal == std::string_view::npos) return std::nullopt;
    return KeyValue{trim(line.substr(0, equal)), trim(line.substr(equal + 1))};
}

std::string unquote(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return std::string(value.substr(1, value.size() - 2));
    return std::string(value);
}

// The file's bytes when it is a regular file of at most limit bytes; opened without waiting, so
// that a FIFO in its place cannot hold the program up.
std::optional<std::string> readRegularFile(const std::filesystem::path& path, std::uintmax_t limit)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> content;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && static_cast<std::uintmax_t>(status.st_size) <= limit) {
        content.emplace();
        char buffer[65536];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0 || content->size() + static_cast<size_t>(got) > limit) {
                content.reset();
                break;
            }
            if (got == 0) break;
            content->append(buffer, static_cast<size_t>(got));
        }
    }
    ::close(fd);
    return content;
}

}  // namespace

IniFile::IniFile(std::filesystem::path path) : path_(std::move(path))
{
    std::error_code error;
    if (!std::filesystem::exists(path_, error)) return;
    const std::optional<std::string> read = readRegularFile(path_, maximumSize);
    if (!read) {
        unreadable_ = true;
        return;
    }
    const std::string& content = *read;
    crlf_ = content.find("\r\n") != std::string::npos;
    size_t start = 0;
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        std::string line = content.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines_.push_back(std::move(line));
        start = end + 1;
    }
}

bool IniFile::canHold(std::string_view text)
{
    return text.find_first_of("\r\n") == std::string_view::npos;
}

size_t IniFile::findSection(std::string_view section) const
{
    for (size_t i = 0; i < lines_.size(); ++i) {
        const auto name = headerName(lines_[i]);
        if (name && equalsNoCase(*name, trim(section))) return i;
    }
    return npos;
}

size_t IniFile::sectionEnd(size_t header) const
{
    size_t i = header + 1;
    while (i < lines_.size() && !headerName(lines_[i])) ++i;
    return i;
}

size_t IniFile::findKey(size_t header, std::string_view key) const
{
    const size_t end = sectionEnd(header);
    for (size_t i = header + 1; i < end; ++i) {
        const auto entry = keyValue(lines_[i]);
        if (entry && equalsNoCase(entry->key, trim(key))) return i;
    }
    return npos;
}

std::optional<std::string> IniFile::find(std::string_view section, std::string_view key) const
{
    const size_t header = findSection(section);
    if (header == npos) return std::nullopt;
    const size_t line = findKey(header, key);
    if (line == npos) return std::nullopt;
    return unquote(keyValue(lines_[line])->value);
}

std::string IniFile::getString(std::string_view section, std::string_view key,
                               std::string_view defaultValue) const
{
    auto value = find(section, key);
    return value ? std::move(*value) : std::string(defaultValue);
}

int32_t IniFile::getInt(std::string_view section, std::string_view key,
                        int32_t defaultValue) const
{
    const auto value = find(section, key);
    if (!value) return defaultValue;
    std::string_view text = trim(*value);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    uint32_t magnitude = 0;
    std::from_chars(text.data(), text.data() + text.size(), magnitude);
    return static_cast<int32_t>(negative ? 0u - magnitude : magnitude);
}

std::vector<std::string> IniFile::sections() const
{
    std::vector<std::string> names;
    for (const auto& line : lines_)
        if (const auto name = headerName(line)) names.emplace_back(*name);
    return names;
}

std::vector<std::string> IniFile::keys(std::string_view section) const
{
    std::vector<std::string> names;
    const size_t header = findSection(section);
    if (header == npos) return names;
    const size_t end = sectionEnd(header);
    for (size_t i = header + 1; i < end; ++i)
        if (const auto entry = keyValue(lines_[i])) names.emplace_back(entry->key);
    return names;
}

void IniFile::setString(std::string_view section, std::string_view key, std::string_view value)
{
    if (!canHold(section) || !canHold(key) || !canHold(value)) {
        refusedChanges_ = true;
        return;
    }
    std::string line = std::string(trim(key)) + "=" + std::string(value);
    size_t header = findSection(section);
    if (header == npos) {
        if (!lines_.empty() && !trim(lines_.back()).empty()) lines_.emplace_back();
        lines_.push_back("[" + std::string(trim(section)) + "]");
        lines_.push_back(std::move(line));
        return;
    }
    const size_t existing = findKey(header, key);
    if (existing != npos) {
        // The key keeps the spelling it had in the file.
        lines_[existing] = std::string(keyValue(lines_[existing])->key) + "=" + std::string(value);
        return;
    }
    // After the last non-blank line of the section, so that a blank separator stays below it.
    size_t insertAt = sectionEnd(header);
    while (insertAt > header + 1 && trim(lines_[insertAt - 1]).empty()) --insertAt;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(line));
}

void IniFile::setInt(std::string_view section, std::string_view key, int32_t value)
{
    setString(section, key, profileInt(value));
}

void IniFile::removeKey(std::string_view section, std::string_view key)
{
    const size_t header = findSection(section);
    if (header == npos) return;
    const size_t line = findKey(header, key);
    if (line != npos) lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(line));
}

void IniFile::removeSection(std::string_view section)
{
    const size_t header = findSection(section);
    if (header == npos) return;
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(header),
                 lines_.begin() + static_cast<std::ptrdiff_t>(sectionEnd(header)));
}

bool IniFile::save() const
{
    if (unreadable_) return false;
    std::string content;
    const char* newline = crlf_ ? "\r\n" : "\n";
    for (const auto& line : lines_) {
        content += line;
        content += newline;
    }
    return writeFileReplacing(path_, content);
}

std::string profileInt(int32_t value)
{
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace movalt::platform
