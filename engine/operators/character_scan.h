#pragma once

#include <array>
#include <cstdint>

#include "engine/tree/frame_slot.h"
#include "engine/values/value_ref.h"

class CString;
class CType;
class Expression;
class XBlock;
class XConditional;
class XVariable;

namespace movalt::operators {

class TextComparison;

// A counted loop that takes a text apart at its separators, one character a pass:
//   FOR i := 0 TO n - 1 DO c := s[i]; IF c = "," OR c = nl THEN ... END; END
// (c = a, c <> a, or two of them under AND or OR, with texts of one character that constants or
// variables hold, and no ELSE, or an ELSE IF of such a test without ELSE of its own, as a tokenizer
// treats two separators apart: IF c = "=" THEN ... ELSE IF c = ";" THEN ... END; END). A pass whose
// character fails the tests writes only what the next pass writes again: c's character, the
// counter, the conditionals' values and positions. Of a run of such passes only the last one need
// run, and the scan finds where the run ends, reading the characters where they lie.
class CharacterScan {
public:
    // Whether body has that shape, with an end that no pass changes (constants, arithmetic, natives
    // given a variable, and variables other than the counter and c); null end: a fixed one. Looked
    // at once per loop. The paths the statements take (the character into c's String in place, the
    // test by forms) are looked at by each scan, as they are found at the statements' first runs.
    bool find(XBlock& body, Expression* end, const values::ValueRef<CType>& counter);
    // For the pass at counter `from` (at most last), the counter that the loop takes instead: the
    // last pass of the run of passes from `from` on whose characters fail the test, or from itself.
    // stop is the first pass after them (whose character passes the test, lies outside the text or
    // last, or meets a turn of the host due), which no scan skips.
    int32_t lastQuietPass(const values::ValueRef<CType>& counter, int32_t from, int32_t last, int32_t& stop) const;
    // The conditional whose position the skipped passes marked last: the ELSE IF's, if any.
    const XConditional& conditional() const noexcept { return inner_ ? *inner_ : *conditional_; }

private:
    // The test of a conditional: its comparisons (the same one twice for a single comparison) and
    // whether both must hold.
    struct Test {
        // False unless condition is such a test of variable's character.
        bool find(const Expression& condition, const tree::SlotRef& variable);
        // Whether a character passes the test, that is or is not the first and the second's byte.
        bool passes(bool sameAsFirst, bool sameAsSecond) const;
        const TextComparison* first = nullptr;
        const TextComparison* second = nullptr;
        bool both = true;
    };
    // The bytes of test's texts, held by constants or variables, as target is compared with them:
    // false when either is not a text of one character.
    static bool bytesOf(const Test& test, const CString* target, char (&bytes)[2]);
    // lastQuietPass of a loop whose IF has an ELSE IF, out of line: the other loops' scans pay
    // nothing for it.
    [[gnu::noinline]] int32_t lastQuietPassOfChain(const values::ValueRef<CType>& counter, int32_t from, int32_t last,
                                                   int32_t& stop) const;

    XVariable* statement_ = nullptr;
    XConditional* conditional_ = nullptr;
    // The ELSE IF's conditional, or null.
    XConditional* inner_ = nullptr;
    Test test_;
    Test innerTest_;
    // Of lastQuietPassOfChain: the bytes of both tests' texts as last found, and the bytes among
    // them that run a branch (any: whether one does), repeated to fill the four places.
    struct ChainStops {
        bool found = false;
        bool any = false;
        std::array<char, 4> bytes{};
        std::array<char, 4> stopping{};
    };
    mutable ChainStops chainStops_;
};

}  // namespace movalt::operators
