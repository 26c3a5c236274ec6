#include "engine/functions/function.h"

#include <ostream>

XFunction::XFunction(bool procedure, const char* name) : XFunction(FunctionKind, procedure, name) {}

XFunction::XFunction(int32_t kind, bool procedure, const char* name)
    : XBlock(kind), name_(name ? name : ""), procedure_(procedure)
{
}

void XFunction::SetName(const char* name)
{
    if (name) name_ = name;
}

void XFunction::AddLocal(const char* name)
{
    auto variable = std::make_unique<Var>(name ? name : "", false);
    Var* raw = variable.get();
    scope().add(new LexVar(std::move(variable)));
    parameters_.push_back(raw);
}

namespace {

int markIndex(int32_t flag)
{
    return flag == Expression::Undefined ? 0 : flag == Expression::TooManyArguments ? 1 : 2;
}

}  // namespace

void XFunction::mark(int32_t flag, const Expression& place)
{
    if (!(flags & flag)) marks_[markIndex(flag)] = {place.file(), place.GetLine(), place.GetInfo()};
    flags |= flag;
}

const XFunction::LinkMark& XFunction::markOf(int32_t flag) const
{
    return marks_[markIndex(flag)];
}

void XFunction::Calculate()
{
    calculateAs(*this);
}

void XFunction::collectValues()
{
    ownSpares_.resize(parameters_.size() + 1);
    frame_.values.push_back({&value_, this});
    for (Var* parameter : parameters_) frame_.values.push_back({&parameter->value, nullptr});
    for (auto& spares : ownSpares_) frame_.spares.push_back(&spares);
    frame_.ownCount = frame_.values.size();
    const auto locals = [this](Expression& node) {
        if (XBlock* block = node.GetKind() == BlockKind ? static_cast<XBlock*>(&node) : nullptr)
            for (LexVar* symbol : block->scope()) {
                frame_.values.push_back({&symbol->variable()->value, nullptr});
                frame_.spares.push_back(nullptr);
            }
    };
    for (Expression* body : children()) body->Recursion(locals, true);
    valuesKnown_ = true;
}

Expression* XFunction::LocateError(int32_t mask)
{
    if (searched_) return nullptr;
    searched_ = true;
    Expression* found = XBlock::LocateError(mask);
    searched_ = false;
    return found;
}

void XFunction::print(std::ostream& os) const
{
    os << (procedure_ ? "PROCEDURE " : "FUNCTION ") << name_;
    if (!IsDefined()) return;
    os << '(';
    for (size_t i = 0; i < parameters_.size(); ++i) {
        if (i > 0) os << ',';
        os << parameters_[i]->name();
    }
    os << ")\r\n";
    for (const Expression* body : children()) body->print(os);
}
