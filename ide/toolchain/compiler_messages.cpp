#include "ide/toolchain/compiler_messages.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace movalt::ide {

namespace {

struct KindWord {
    std::string_view word;
    CompilerMessage::Kind kind;
};

// Longest first, so that "fatal error" is not read as "error".
constexpr KindWord kindWords[] = {
    {"fatal error: ", CompilerMessage::Kind::Fatal},
    {"error: ", CompilerMessage::Kind::Error},
    {"warning: ", CompilerMessage::Kind::Warning},
};

std::optional<int32_t> lineNumber(std::string_view text)
{
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

std::string resolvedFile(std::string_view file, const std::filesystem::path& workingFolder)
{
    const std::filesystem::path path{std::string(file)};
    if (path.is_absolute() || workingFolder.empty())
        return path.lexically_normal().string();
    return (workingFolder / path).lexically_normal().string();
}

// A location "file:line:column" or "file:line" or "file", which the caller found before the kind
// word. Program names (g++, collect2, ld) stand in the place of a file for messages about the run
// itself; they name no file.
void readLocation(std::string_view location, CompilerMessage& message, const std::filesystem::path& workingFolder)
{
    std::string_view file = location;
    for (int part = 0; part < 2; ++part) {
        const auto colon = file.rfind(':');
        if (colon == std::string_view::npos)
            break;
        const auto number = lineNumber(file.substr(colon + 1));
        if (!number)
            break;
        // The column follows the line: the one read last is the line.
        message.line = *number;
        file = file.substr(0, colon);
    }
    const bool namesProgram = file.find('/') == std::string_view::npos && file.find('.') == std::string_view::npos;
    if (!file.empty() && !(message.line == 0 && namesProgram))
        message.file = resolvedFile(file, workingFolder);
}

std::optional<CompilerMessage> parseLine(std::string_view line, const std::filesystem::path& workingFolder)
{
    for (const KindWord& kind : kindWords) {
        const std::string prefix = ": " + std::string(kind.word);
        const auto at = line.find(prefix);
        if (at == std::string_view::npos)
            continue;
        CompilerMessage message;
        message.kind = kind.kind;
        message.text = std::string(line.substr(at + prefix.size()));
        readLocation(line.substr(0, at), message, workingFolder);
        return message;
    }
    // The linker names the source of an unresolved reference with a section offset instead of a
    // line: "file.cpp:(.text+0x1a): undefined reference to ...".
    const auto section = line.find(":(.");
    if (section != std::string_view::npos) {
        const auto close = line.find("): ", section);
        if (close != std::string_view::npos) {
            CompilerMessage message;
            message.file = resolvedFile(line.substr(0, section), workingFolder);
            message.text = std::string(line.substr(close + 3));
            return message;
        }
    }
    return std::nullopt;
}

}  // namespace

std::vector<CompilerMessage> parseCompilerOutput(std::string_view output, const std::filesystem::path& workingFolder)
{
    std::vector<CompilerMessage> messages;
    while (!output.empty() && messages.size() < maximumCompilerMessages) {
        const auto end = output.find('\n');
        std::string_view line = output.substr(0, end);
        output = end == std::string_view::npos ? std::string_view() : output.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (auto message = parseLine(line, workingFolder))
            messages.push_back(std::move(*message));
    }
    return messages;
}

std::size_t errorCount(const std::vector<CompilerMessage>& messages)
{
    return static_cast<std::size_t>(std::count_if(messages.begin(), messages.end(), [](const CompilerMessage& message) {
        return message.kind != CompilerMessage::Kind::Warning;
    }));
}

}  // namespace movalt::ide
