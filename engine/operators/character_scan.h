#pragma once

#include <cstdint>

#include "engine/values/value_ref.h"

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
// variables hold, and no ELSE). A pass whose character fails the test writes only what the next
// pass writes again: c's character, the counter, the conditional's value and position. Of a run of
// such passes only the last one need run, and the scan finds where the run ends, reading the
// characters where they lie.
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
    // The conditional, whose position the skipped passes marked last.
    const XConditional& conditional() const noexcept { return *conditional_; }

private:
    XVariable* statement_ = nullptr;
    XConditional* conditional_ = nullptr;
    // The comparisons (the same one twice for a single comparison) and whether both must hold.
    const TextComparison* first_ = nullptr;
    const TextComparison* second_ = nullptr;
    bool both_ = true;
};

}  // namespace movalt::operators
