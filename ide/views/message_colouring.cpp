/*
 * Sorts a line of compiler messages into error, warning or plain. Its first word is tried against
 * the two word lists; only when neither has it does parseCompilerOutput() read the line, and the
 * first message found decides.
 */
#include "ide/views/message_colouring.h"

#include <array>

#include "ide/toolchain/compiler_messages.h"
#include "platform/text.h"

namespace movalt::ide {

namespace {
constexpr std::array<std::string_view, 5> errorWords{"Error", "Erreur", "Fatal", "Error:", "Erreur:"};
constexpr std::array<std::string_view, 2> warningWords{"Warning", "Attention"};
// Only so much of a line is read.
constexpr size_t readLength = 260;
}  // namespace

MessageLineKind messageLineKind(std::string_view line)
{
    line = line.substr(0, readLength);
    // Without a space, find() gives npos and the whole line is the word.
    const std::string_view word = line.substr(0, line.find(' '));
    for (std::string_view error : errorWords)
        if (platform::equalsNoCase(word, error)) return MessageLineKind::Error;
    for (std::string_view warning : warningWords)
        if (platform::equalsNoCase(word, warning)) return MessageLineKind::Warning;
    const std::vector<CompilerMessage> read = parseCompilerOutput(line, {});
    if (read.empty()) return MessageLineKind::Plain;
    // Whatever is not a warning counts as an error here.
    return read.front().kind == CompilerMessage::Kind::Warning ? MessageLineKind::Warning : MessageLineKind::Error;
}

}  // namespace movalt::ide
