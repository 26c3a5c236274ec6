/*
 * Finds, in a counted loop that copies one character of a text into a variable and tests it, how
 * far the loop can jump before a pass that does something. CharacterScan::find checks the body's
 * shape and stores the statement, the conditionals and their tests; lastQuietPass relies on these
 * and has meaning only after find gave true. A scan reads the separators' bytes anew, works out
 * through Test::passes which of them would run a branch, then walks the text until it meets one.
 * Where a precondition fails, the answer is the starting pass.
 */
#include "engine/operators/character_scan.h"

#include <algorithm>
#include <array>

#include "engine/debugger/host_turns.h"
#include "engine/operators/comparison.h"
#include "engine/operators/control_flow.h"
#include "engine/operators/unchanged_reads.h"
#include "engine/values/cstring.h"
#include "engine/variables/block.h"
#include "engine/variables/variable_statement.h"

namespace movalt::operators {

bool CharacterScan::Test::find(const Expression& condition, const tree::SlotRef& variable)
{
    const auto textOf = [&variable](const Expression& node) -> const TextComparison* {
        if (node.GetKind() != Expression::ComparisonKind) return nullptr;
        const TextComparison* text = static_cast<const XComparison&>(node).textComparison();
        return text && text->testsVariable(variable) ? text : nullptr;
    };
    if (condition.GetKind() == Expression::LogicalKind) {
        first = textOf(*condition.child(0));
        second = textOf(*condition.child(1));
        both = static_cast<const XBool2&>(condition).op() == '&';
    } else {
        // A lone comparison stands as both first and second, with both set: passes then computes x
        // && x, and bytesOf needs no case for a single text.
        first = second = textOf(condition);
        both = true;
    }
    return first && second;
}

[[gnu::always_inline]] inline bool CharacterScan::Test::passes(bool sameAsFirst, bool sameAsSecond) const
{
    const bool firstHolds = first->resultFor(sameAsFirst);
    const bool secondHolds = second->resultFor(sameAsSecond);
    return both ? firstHolds && secondHolds : firstHolds || secondHolds;
}

bool CharacterScan::find(XBlock& body, Expression* end, const values::ValueRef<CType>& counter)
{
    if (body.count() != 2) return false;
    Expression& assignment = *body.child(0);
    Expression& test = *body.child(1);
    if (assignment.GetKind() != Expression::VariableKind || assignment.count() != 1 ||
        assignment.child(0)->GetKind() != Expression::AccessKind || test.GetKind() != Expression::ConditionalKind)
        return false;
    auto& statement = static_cast<XVariable&>(assignment);
    auto& conditional = static_cast<XConditional&>(test);
    const tree::SlotRef& variable = statement.variableSlot();
    // No pass changes what end reads but the counter and c.
    if (!variable || !readsOnlyUnchanged(*end, {&counter, &*variable})) return false;
    XConditional* inner = nullptr;
    if (Expression* otherwise = conditional.elsePart()) {
        if (otherwise->GetKind() != Expression::BlockKind || !static_cast<XBlock*>(otherwise)->holdsOnlyConditional())
            return false;
        inner = static_cast<XConditional*>(otherwise->child(0));
        if (inner->elsePart() || !innerTest_.find(*inner->child(0), variable)) return false;
    }
    if (!test_.find(*conditional.child(0), variable)) return false;
    // The pointers are set only after the last check, while test_ and innerTest_ may be partly
    // filled when find gives false.
    statement_ = &statement;
    conditional_ = &conditional;
    inner_ = inner;
    return true;
}

// target is the String that the passes write their character into. rightByte refuses a separator
// held in that same String, as its byte would change from pass to pass.
[[gnu::always_inline]] inline bool CharacterScan::bytesOf(const Test& test, const CString* target, char (&bytes)[2])
{
    return test.first->rightByte(bytes[0], target) && test.second->rightByte(bytes[1], target);
}

int32_t CharacterScan::lastQuietPass(const values::ValueRef<CType>& counter, int32_t from, int32_t last,
                                     int32_t& stop) const
{
    stop = from;
    if (inner_) [[unlikely]]
        return lastQuietPassOfChain(counter, from, last, stop);
    // The passes must take the character as the statement's own path takes it, and test it by
    // forms, as each pass would.
    const variables::StringCharacter* character = statement_->characterSource();
    if (from < 0 || !character || &*character->position != &counter || !conditional_->testsByForms()) return from;
    const CType* string = character->string.get();
    const CString* target = XVariable::oneCharacterText(statement_->variableSlot().get());
    // The scanned text must not be the variable's own String: the passes write into that one, so
    // the bytes read ahead here would not be those that the passes meet.
    if (!target || !string || string->TypeCode() != CType::StringCode || string == target) return from;
    char bytes[2];
    if (!bytesOf(test_, target, bytes)) return from;
    const char firstByte = bytes[0];
    const char secondByte = bytes[1];
    // A character other than both bytes passes the test or not whatever it is: the scan then looks
    // only for those of the two bytes that pass it.
    if (test_.passes(false, false)) return from;
    // When both texts are the same byte, a character equal to one equals the other, so both
    // arguments are true. For c = "," OR c = ";" both bytes stop the scan; for c = "," AND c = ";"
    // neither does, and the scan runs on to the end.
    const bool firstStops = test_.passes(true, firstByte == secondByte);
    const bool secondStops = test_.passes(firstByte == secondByte, true);
    // With one stopping byte both variables hold it. With none they hold the second byte, which
    // the loop ignores because anyStops is false.
    const char stopping = firstStops ? firstByte : secondByte;
    const char alsoStopping = secondStops ? secondByte : stopping;
    const bool anyStops = firstStops || secondStops;
    const auto& text = static_cast<const CString&>(*string);
    const char* characters = static_cast<const char*>(text.data());
    // An empty text gives -1, so the loop below makes no step and the answer is from.
    const int32_t end = std::min(last, text.size() - 1);
    int32_t k = from;
    while (k <= end && !(anyStops && (characters[k] == stopping || characters[k] == alsoStopping)) &&
           !movalt::debugger::needsAttention())
        ++k;
    stop = k;
    // k - 1 is the last quiet pass, which must still run to leave the variable and the conditional
    // as the skipped passes would have. From 3 with a separator at 7, stop is 7 and the answer 6;
    // a separator at 3 gives 3 for both.
    return k - 1 > from ? k - 1 : from;
}

int32_t CharacterScan::lastQuietPassOfChain(const values::ValueRef<CType>& counter, int32_t from, int32_t last,
                                            int32_t& stop) const
{
    stop = from;
    const variables::StringCharacter* character = statement_->characterSource();
    if (from < 0 || !character || &*character->position != &counter || !conditional_->testsByForms() ||
        !inner_->testsByForms())
        return from;
    const CType* string = character->string.get();
    const CString* target = XVariable::oneCharacterText(statement_->variableSlot().get());
    if (!target || !string || string->TypeCode() != CType::StringCode || string == target) return from;
    char outer[2];
    char further[2];
    if (!bytesOf(test_, target, outer) || !bytesOf(innerTest_, target, further)) return from;
    // The bytes that run a branch change only when a test's text is a variable's: they are found
    // again only then.
    const std::array<char, 4> bytes{outer[0], outer[1], further[0], further[1]};
    if (!chainStops_.found || chainStops_.bytes != bytes) {
        // A character other than the four bytes passes a test or not whatever it is: the scan then
        // looks only for those of the bytes that pass one, which runs a branch.
        if (test_.passes(false, false) || innerTest_.passes(false, false)) return from;
        int32_t stops = 0;
        // A byte counts if either test passes on it: one that fails the IF may still run the ELSE
        // IF's branch. For c = "=" and then c = ";" the bytes are =, =, ; and ;, and all four are
        // kept.
        for (const char b : bytes)
            if (test_.passes(b == outer[0], b == outer[1]) || innerTest_.passes(b == further[0], b == further[1]))
                chainStops_.stopping[stops++] = b;
        // A byte repeated fills the places left, so that every character is tested against four.
        chainStops_.any = stops > 0;
        // With no stopping byte the places take whatever stopping[0] held; any is false then and
        // keeps them from being compared.
        for (int32_t i = stops; i < 4; ++i) chainStops_.stopping[i] = chainStops_.stopping[0];
        chainStops_.bytes = bytes;
        chainStops_.found = true;
    }
    const std::array<char, 4> stopping = chainStops_.stopping;
    const bool anyStops = chainStops_.any;
    const auto stopsAt = [&](char b) {
        return anyStops && ((b == stopping[0]) | (b == stopping[1]) | (b == stopping[2]) | (b == stopping[3]));
    };
    const auto& text = static_cast<const CString&>(*string);
    const char* characters = static_cast<const char*>(text.data());
    const int32_t end = std::min(last, text.size() - 1);
    int32_t k = from;
    while (k <= end && !stopsAt(characters[k]) && !movalt::debugger::needsAttention()) ++k;
    stop = k;
    return k - 1 > from ? k - 1 : from;
}

}  // namespace movalt::operators
