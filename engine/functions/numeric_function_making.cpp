#include <algorithm>
#include <memory>
#include <vector>

#include "engine/functions/function.h"
#include "engine/functions/numeric_function.h"

namespace movalt::functions {

namespace {

// A function whose form is being made, or is made and waits for its cycle.
struct Member {
    XFunction* function;
    std::shared_ptr<NumericFunction> form;
};
// How many forms may be in the making at once: a long chain of functions is left to the nodes rather
// than exhaust the stack here.
constexpr int32_t mostNested = 16;
int32_t nested = 0;
std::vector<Member> members;
// The lowest member that the form in the making, or one it made, calls back into.
size_t lowest = 0;

size_t memberOf(const XFunction& function)
{
    for (size_t m = members.size(); m-- > 0;)
        if (members[m].function == &function) return m;
    return 0;
}

}  // namespace

// A function's form makes the forms of the functions it calls first. A call back into a function
// whose form is still being made, further down, closes a cycle: the call takes that form as it will
// be, and the forms made since then wait for it. When the first function of the cycle has its form,
// every waiting form is settled with it: what each reads, writes and holds per level takes in what
// the forms it calls do, all the way round, and the forms go to their functions together; or, when
// one of them is not of the kind, none does. (The members wait in the order their making began, and
// each making knows the lowest member that it or the forms it made call back into, as a search for
// strongly connected components goes.) A form that is made and waits is never run: nothing runs
// while forms are made.
class NumericFunction::Making {
public:
    // of for a function whose form is unknown or being made.
    static const NumericFunction* of(XFunction& function);

private:
    // Settles the cycle of the members from first on, all of them made: false when one calls
    // another that writes its parameters, which its own call would have to leave as the nodes do.
    static bool settle(size_t first);
    // The members from first on get their forms, or none, and wait no longer.
    static void conclude(size_t first, bool settled);
};

const NumericFunction* NumericFunction::of(XFunction& function)
{
    using State = XFunction::NumericFormState;
    switch (function.numericFormState) {
    case State::Known: return function.numericForm.get();
    case State::None: return nullptr;
    case State::Building:
    case State::Unknown: break;
    }
    return Making::of(function);
}

const NumericFunction* NumericFunction::Making::of(XFunction& function)
{
    if (function.numericFormState == XFunction::NumericFormState::Building) {
        // A call back into a form being made, or made and waiting for its cycle.
        const size_t member = memberOf(function);
        lowest = std::min(lowest, member);
        return members[member].form.get();
    }
    if (nested == mostNested) return nullptr;
    const size_t member = members.size();
    members.push_back({&function, std::shared_ptr<NumericFunction>(new NumericFunction)});
    function.numericFormState = XFunction::NumericFormState::Building;
    const size_t callersLowest = lowest;
    lowest = member;
    ++nested;
    NumericFunction* const form = members[member].form.get();
    const bool made = build(function, *form);
    --nested;
    const size_t reached = lowest;
    lowest = std::min(callersLowest, reached);
    // A form that is not made takes with it every form made since, which may call it.
    if (!made) {
        conclude(member, false);
        return nullptr;
    }
    // The form calls back into a function further down whose form is still being made: it waits.
    if (reached < member) return form;
    conclude(member, settle(member));
    return function.numericForm.get();
}

bool NumericFunction::Making::settle(size_t first)
{
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t m = first; m < members.size(); ++m) {
            NumericFunction& form = *members[m].form;
            for (const Step& step : form.steps_) {
                if (step.kind != Step::Call || step.callee == &form) continue;
                const NumericFunction& callee = *step.callee;
                if (callee.writtenParameters_ != 0) return false;
                const size_t held = std::max(form.heldPerLevel_, callee.heldPerLevel_);
                const bool reads = form.readsObjects_ || callee.readsObjects_;
                const bool writes = form.writesElements_ || callee.writesElements_;
                changed = changed || held != form.heldPerLevel_ || reads != form.readsObjects_ ||
                          writes != form.writesElements_;
                form.heldPerLevel_ = held;
                form.readsObjects_ = reads;
                form.writesElements_ = writes;
            }
        }
    }
    for (size_t m = first; m < members.size(); ++m) members[m].form->settleFlags();
    return true;
}

void NumericFunction::Making::conclude(size_t first, bool settled)
{
    for (size_t m = first; m < members.size(); ++m) {
        XFunction& function = *members[m].function;
        if (settled) members[m].form->takeFrame(function);
        function.numericForm = settled ? members[m].form : nullptr;
        function.numericFormState = settled ? XFunction::NumericFormState::Known : XFunction::NumericFormState::None;
    }
    members.resize(first);
}

}  // namespace movalt::functions
