#pragma once

#include <string_view>
#include <vector>

#include "engine/operators/comparison.h"
#include "engine/variables/string_character.h"

class XCall;
class XFunction;
class XNativeCall;
class CString;

namespace movalt::functions {

// The form of a function without parameters that looks at a character of a text, as a reader of a
// text that variables outside it hold peeks at the next one: its body is IFs, each testing a
// condition that a ConditionTest takes and holding nothing but a RETURN of a constant text, then a
// last RETURN of a constant text or of text[i] (see StringCharacter). Such a call reads values and
// changes nothing but its value, so the form computes it without the nodes or an activation: the
// conditions by their tests, the text that the RETURN taken gives written into the call's value
// where the nodes would copy the function's result. Where the form does not take a value (a test
// gives up, a position outside its text, a value that the nodes would leave otherwise than the form
// writes it), or where the run must look up from its work, nothing has changed and the nodes perform
// the call, which then succeeds or fails as it would have without the form.
class CharacterFunction {
public:
    // The whole call by the callee's form, made at the first call after the nodes laid out the
    // callee's frame; false (nothing changed) when the nodes must perform it.
    static bool perform(XCall& call);
    // The bytes that the call's value would hold after the call, for a caller that only reads them
    // (a comparison with a constant), the call's value left as it is; false where the nodes must
    // perform the call.
    static bool text(const XCall& call, std::string_view& bytes);
    // False once call's callee is known to have no form (a native, a function of another kind), where
    // text would only give up.
    static bool mayGiveText(const XCall& call);

private:
    // What a RETURN gives: a constant text without name or flag, or a character of a text.
    struct Answer {
        // False unless statement is a RETURN of either.
        bool find(const Expression& statement);
        // The answer written into the call's value, with the position that the RETURN leaves; false
        // (nothing changed) where the nodes must give it. read: the character, where a guard read it
        // already (see choose), else null.
        bool give(XCall& call, const char* read) const;
        // The answer's bytes; false where the nodes must give it. read as for give.
        bool bytes(std::string_view& bytes, const char* read) const;

        const Expression* returnNode = nullptr;
        const CString* constant = nullptr;
        variables::StringCharacter character;
    };
    // IF condition THEN RETURN answer; END.
    struct Guard {
        operators::ConditionTest test;
        Answer answer;
        // For a condition pos >= SizeOf(text) over the position and the text of the last answer's
        // character, whether the character is past the text's end: the call of SizeOf, whose value
        // holds is had from the String read with the character; else null.
        const XNativeCall* textSize = nullptr;
    };

    // The answer of the RETURN that the call takes, the guards tested; null where the nodes must
    // perform the call. read: the last answer's character where a guard on the end of its text
    // found it inside the text, else left as it is.
    static const Answer* choose(const XCall& call, const char*& read);
    // Whether guard's condition holds (false where its test gives up), read as for choose.
    bool holds(const Guard& guard, bool& result, const char*& read) const;
    // The form of function made, or found to be none, at its first call after the nodes laid out its
    // frame: null when the function is not of that kind (or its frame is not laid out yet).
    static const CharacterFunction* of(XFunction& function);
    bool build(const XFunction& function);

    std::vector<Guard> guards_;
    Answer last_;
};

}  // namespace movalt::functions
