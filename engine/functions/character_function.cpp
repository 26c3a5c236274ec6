#include "engine/functions/character_function.h"

#include <memory>

#include "engine/debugger/host_turns.h"
#include "engine/functions/call.h"
#include "engine/functions/native_call.h"
#include "engine/functions/stack_guard.h"
#include "engine/functions/value_size.h"
#include "engine/operators/control_flow.h"
#include "engine/values/cstring.h"
#include "engine/variables/block.h"

namespace movalt::functions {

namespace {

// Whether node calls a function of the script's anywhere. A guard's test would then take the
// callee's form from within this one, down a recursion that only the nodes perform as one.
bool callsScriptFunction(const Expression& node)
{
    if (node.GetKind() == Expression::CallKind) {
        const XFunction* callee = static_cast<const XCall&>(node).callee();
        if (!callee || callee->GetKind() == Expression::FunctionKind) return true;
    }
    for (int32_t i = 0; i < node.count(); ++i)
        if (callsScriptFunction(*node.child(i))) return true;
    return false;
}

// The call of SizeOf in condition where it is pos >= SizeOf(text), or SizeOf(text) <= pos, over the
// position and the text of character; else null.
const XNativeCall* sizeOfTextAt(const Expression& condition, const variables::StringCharacter& character)
{
    if (condition.GetKind() != Expression::ComparisonKind) return nullptr;
    const char op = static_cast<const XComparison&>(condition).op();
    if (op != '}' && op != '{') return nullptr;
    const bool positionFirst = op == '}';
    const XNativeCall* size = XNativeCall::ofRead(*condition.child(positionFirst ? 1 : 0));
    if (!size || static_cast<const XUserFunction*>(size->callee())->numberForm() != &valueSizeNumber)
        return nullptr;
    const tree::SlotRef position = XVariable::unevaluatedSlot(*condition.child(positionFirst ? 0 : 1));
    return position == character.position && size->readArgument().variableSlot() == character.string ? size : nullptr;
}

}  // namespace

bool CharacterFunction::mayGiveText(const XCall& call)
{
    const XFunction& function = *call.callee();
    return function.GetKind() == Expression::FunctionKind &&
           function.characterFormState != XFunction::CharacterFormState::None;
}

// Inline in perform and text, below, as is bytes.
[[gnu::always_inline]] inline const CharacterFunction::Answer* CharacterFunction::choose(const XCall& call,
                                                                                       const char*& read)
{
    XFunction& function = *call.callee();
    const CharacterFunction* form = function.characterFormState == XFunction::CharacterFormState::Known
                                        ? function.characterForm.get()
                                        : of(function);
    // The nodes would look up from their work at once, or fail for want of room on the stack.
    if (!form || function.active || call.count() != 0 || !XFunction::plainRun() || debugger::needsAttention() ||
        !callStackHasRoom())
        return nullptr;
    for (const Guard& guard : form->guards_) {
        bool holds = false;
        if (!form->holds(guard, holds, read)) return nullptr;
        if (holds) return &guard.answer;
    }
    return &form->last_;
}

bool CharacterFunction::holds(const Guard& guard, bool& result, const char*& read) const
{
    if (guard.textSize) {
        // What SizeOf would give is the size of the String whose character the last answer reads.
        const CType* text = last_.character.string.get();
        const CType* at = last_.character.position.get();
        if (text && at && text->TypeCode() == CType::StringCode && at->TypeCode() == CType::NumberCode &&
            guard.textSize->settleNumberOfRead(text)) {
            const auto& string = static_cast<const CString&>(*text);
            const int32_t position = static_cast<const CLong*>(at)->value();
            result = position >= string.size();
            if (!result && position >= 0) read = static_cast<const char*>(string.data()) + position;
            return true;
        }
    }
    return guard.test.test(result);
}

const CharacterFunction* CharacterFunction::of(XFunction& function)
{
    using State = XFunction::CharacterFormState;
    if (function.characterFormState == State::None) return nullptr;
    // A native (whose result a comparison may test) has no nodes to take the form of.
    if (function.GetKind() != Expression::FunctionKind) {
        function.characterFormState = State::None;
        return nullptr;
    }
    // The tests and the characters read the slots that laying out the frame gives the nodes.
    if (!function.frames().laidOut()) return nullptr;
    auto form = std::make_shared<CharacterFunction>();
    if (form->build(function)) {
        function.characterForm = std::move(form);
        function.characterFormState = State::Known;
    } else {
        function.characterFormState = State::None;
    }
    return function.characterForm.get();
}

bool CharacterFunction::build(const XFunction& function)
{
    if (function.isProcedure() || function.parameterCount() != 0 || function.count() != 1) return false;
    const Expression& body = *function.child(0);
    if (body.GetKind() != Expression::BlockKind || body.count() == 0) return false;
    for (int32_t i = 0; i + 1 < body.count(); ++i) {
        if (body.child(i)->GetKind() != Expression::ConditionalKind) return false;
        const auto& conditional = static_cast<const XConditional&>(*body.child(i));
        const XBlock* branch = conditional.thenBlock();
        Guard guard;
        if (conditional.elsePart() || !branch || branch->count() != 1 || !guard.answer.find(*branch->child(0)) ||
            callsScriptFunction(*conditional.child(0)) || !guard.test.compile(*conditional.child(0)))
            return false;
        guards_.push_back(guard);
    }
    if (!last_.find(*body.child(body.count() - 1))) return false;
    if (!last_.constant)
        for (size_t i = 0; i < guards_.size(); ++i)
            guards_[i].textSize = sizeOfTextAt(*body.child(static_cast<int32_t>(i))->child(0), last_.character);
    return true;
}

bool CharacterFunction::Answer::find(const Expression& statement)
{
    if (statement.GetKind() != Expression::ReturnKind || statement.count() != 1) return false;
    returnNode = &statement;
    const Expression& returned = *statement.child(0);
    if (returned.GetKind() != Expression::ImmediateKind) return character.find(returned);
    if (!CString::isPlainText(returned.value())) return false;
    constant = static_cast<const CString*>(returned.value());
    return true;
}

bool CharacterFunction::Answer::give(XCall& call, const char* read) const
{
    values::ValueRef<CType>& own = call.valueRef();
    CType* v = own.get();
    if (constant) {
        // The nodes copy the constant into the function's result, and that into the call's value (or
        // a copy of it where the call holds none): texts of its characters, unless either String is
        // of another kind or shared, which the copies would leave otherwise.
        const CType* result = call.callee()->frames().current()[0].get();
        if ((v && (!CString::isPlainText(v) || v->references() != 1)) ||
            (result && (result->TypeCode() != CType::StringCode || !static_cast<const CString*>(result)->isText())))
            return false;
        if (v)
            static_cast<CString&>(*v) = *constant;
        else
            own = constant->copy();
    } else {
        // A character goes into a text of one character held alone as the copy of the result's
        // String of it would go (see XReturn::returnCharacter).
        if (!read) read = character.read();
        if (!read || *read == '\0' || !CString::isPlainText(v) || v->references() != 1 ||
            static_cast<const CString*>(v)->CString::size() != 1)
            return false;
        static_cast<CString&>(*v).setCharacter(*read);
    }
    returnNode->markPosition();
    call.flags = 0;
    return true;
}

[[gnu::always_inline]] inline bool CharacterFunction::Answer::bytes(std::string_view& bytes,
                                                                   const char* read) const
{
    if (constant) {
        bytes = {static_cast<const char*>(constant->data()), static_cast<size_t>(constant->size())};
        return true;
    }
    if (!read) read = character.read();
    if (!read || *read == '\0') return false;
    bytes = {read, 1};
    return true;
}

bool CharacterFunction::perform(XCall& call)
{
    const char* read = nullptr;
    const Answer* answer = choose(call, read);
    return answer && answer->give(call, read);
}

bool CharacterFunction::text(const XCall& call, std::string_view& bytes)
{
    const char* read = nullptr;
    const Answer* answer = choose(call, read);
    return answer && answer->bytes(bytes, read);
}

}  // namespace movalt::functions
