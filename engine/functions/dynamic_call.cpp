#include "engine/functions/dynamic_call.h"

#include <ostream>
#include <sstream>

#include "engine/host_link.h"
#include "platform/message_box.h"
#include "platform/text.h"
#include "platform/ui_services.h"
#include "engine/values/cstring.h"

XDynamic::XDynamic(Expression* name, const SymbolList<LexFunc>& functions)
    : XCall(DynamicKind, nullptr), name_(name), functions_(functions)
{
    Adopt(name_);
}

void XDynamic::failInBox(const char* message, const std::string& text)
{
    int line = 0;
    int column = 0;
    _GetCurrentLinePos(&line, &column);
    const std::string box =
        std::string(message) + text + "\nLine : " + std::to_string(line) + " - pos : " + std::to_string(column);
    movalt::platform::ui().messageBox(box, "Movalt Runtime Error", movalt::platform::mb::IconError, GetAppPointer());
    failSilently();
}

void XDynamic::Calculate()
{
    calculateAs(*this);
}

void XDynamic::Calc()
{
    markPosition();
    if (evaluate(name_)) return;
    const CType* name = name_->value();
    if (!name || name->TypeCode() != CType::StringCode) {
        std::ostringstream printed;
        name_->print(printed);
        failInBox("string expression expected: ", std::string(movalt::platform::boundedText(printed.str(), 255)));
        return;
    }
    const std::string text(static_cast<const CString*>(name)->text());
    const LexFunc* symbol = functions_.find(text);
    if (!symbol) {
        failInBox("function not found ", text);
        return;
    }
    callee_ = symbol->function();
    callee_->flags = 0;
    if (!callee_->IsDefined() || count() > callee_->parameterCount()) {
        failInBox("error in calling ", text);
        return;
    }
    perform();
}

void XDynamic::Recursion(const std::function<void(Expression&)>& visit, bool preorder)
{
    if (preorder) name_->Recursion(visit, true);
    XCall::Recursion(visit, preorder);
    if (!preorder) name_->Recursion(visit, false);
}

void XDynamic::print(std::ostream& os) const
{
    os << "&(";
    name_->print(os);
    os << ")";
    printArguments(os);
}
