// Message, MessageYesNo, MessageBox and GetMessage: boxes and the one-line input dialog.
#include <string>

#include "engine/host_link.h"
#include "engine/values/clong.h"
#include "engine/values/cstring.h"
#include "platform/message_box.h"
#include "platform/text.h"
#include "runtime/builtins/callback_contract.h"
#include "runtime/builtins/output_message.h"

namespace movalt::runtime::builtins {

namespace {

constexpr int messageTextLength = 1024;
// The input dialog's line holds at most inputLength characters; a default that is not a String
// proposes at most printedDefaultLength characters of its printed form.
constexpr int inputLength = 255;
constexpr int printedDefaultLength = 80;

std::string textOf(const CType* string)
{
    return std::string(static_cast<const CString*>(string)->text());
}

// Shows a box and gives the button pressed as the call's Number.
int answerOfBox(XUserFunction* node, const CType* text, const CType* caption, unsigned type)
{
    const int pressed = MyMessageBox(textOf(text).c_str(), textOf(caption).c_str(), type);
    node->ResultAs<CLong>(CType::NumberCode).setValue(pressed);
    return 0;
}

}  // namespace

int Message(XUserFunction* node)
{
    const CType* x = passedArgument(node, 0);
    if (!x) return wrongArgument(node);
    giveNil(node);
    MyMessageBox(printedText(*x, messageTextLength).c_str(), "Movalt", platform::mb::Ok);
    return 0;
}

int MessageYesNo(XUserFunction* node)
{
    const CType* text = argumentOfType(node, 0, CType::StringCode);
    const CType* caption = argumentOfType(node, 1, CType::StringCode);
    if (!text || !caption) return wrongArgument(node);
    return answerOfBox(node, text, caption, platform::mb::YesNo);
}

int MessageBox(XUserFunction* node)
{
    const CType* text = argumentOfType(node, 0, CType::StringCode);
    const CType* caption = argumentOfType(node, 1, CType::StringCode);
    const auto* type = static_cast<const CLong*>(argumentOfType(node, 2, CType::NumberCode));
    if (!text || !caption || !type) return wrongArgument(node);
    return answerOfBox(node, text, caption, static_cast<unsigned>(type->value()));
}

int GetMessage(XUserFunction* node)
{
    const CType* title = argumentOfType(node, 0, CType::StringCode);
    const CType* proposal = passedArgument(node, 1);
    if (!title || !proposal) return wrongArgument(node);
    char line[inputLength + 1];
    if (proposal->TypeCode() == CType::StringCode)
        platform::copyBounded(line, sizeof line, textOf(proposal));
    else
        platform::copyBounded(line, sizeof line, printedText(*proposal, printedDefaultLength));
    // Cancelled, or without a host to ask, the line keeps the proposal.
    GetUserString(line, textOf(title).c_str(), sizeof line);
    node->ResultAs<CString>(CType::StringCode, "").setText(line);
    return 0;
}

}  // namespace movalt::runtime::builtins
