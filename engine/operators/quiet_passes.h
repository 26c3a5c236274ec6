#pragma once

#include <cstdint>
#include <vector>

#include "engine/tree/frame_slot.h"

class Expression;
class XBlock;

namespace movalt::operators {

class ComparisonForm;
struct NumericOperand;
class TextComparison;

// A WHILE that walks a text, one character a pass, whose body is IFs without ELSE and, last, a step
// of the counter by a constant Number:
//   WHILE k >= 0 AND slash < 0 DO
//     IF path[k] = "." AND dot < 0 THEN dot := k; END;
//     IF path[k] = "/" THEN slash := k; END;
//     k := k - 1;
//   END
// A pass that the loop's condition lets run and in which no IF takes its branch (a quiet pass)
// changes only the counter, besides what the next pass writes again: the IFs' values and the
// position. Of a run of such passes only the last one need run, and the scan finds where the run
// ends, reading the characters where they lie.
//
// Each condition is a comparison, or an AND or OR of two, of: a character of one text at the counter
// with a constant character (path[k] = "."); the counter with numbers that no quiet pass changes
// (k >= 0, k < n, k <= SizeOf(path) - 1); or numbers or a character at another position that no
// quiet pass changes (dot < 0, path[0] = "/"). What no quiet pass changes is read once per scan: a
// branch taken between two scans may change it. The counter's comparisons are taken only where the
// condition holds (or fails) as such a comparison does whatever the other operand gives: alone,
// under AND in the loop's condition, under OR in an IF's.
class QuietPasses {
public:
    // Whether body and the loop's condition have that shape. Looked at once per loop.
    bool find(const XBlock& body, const Expression& condition);
    // For the pass at the counter's value, which the loop's condition has just let run: when it
    // begins a run of quiet passes, the counter takes the value of the run's last pass, which then
    // runs; true when passes were so skipped. stop is where the run ended (the first pass that is not
    // quiet: one whose test meets a value that it does not take, a character outside the text, or a
    // host's turn due), which no scan need look at again. Nothing is changed when the pass is stop,
    // or the values are not those that the scan reads (a counter other than a Number, a text other
    // than a String, a test that gives up).
    bool skipToLastQuietPass(int64_t& stop) const;
    // The IF whose position the skipped passes marked last.
    const Expression& lastConditional() const noexcept { return *lastConditional_; }

private:
    // An operand of a condition: a character at the counter, the counter compared, or (Fixed) a
    // comparison that no quiet pass changes, of numbers or of a character at another position.
    enum class Kind : uint8_t { Character, Counter, FixedNumbers, FixedCharacter };
    struct Operand {
        Kind kind = Kind::Character;
        const TextComparison* character = nullptr;
        const ComparisonForm* numbers = nullptr;
        const tree::Frame* frame = nullptr;
    };
    // A comparison (op 0, left alone) or an AND ('&') or OR ('|') of two, which holds in a quiet pass
    // (the loop's condition) or fails (an IF's).
    // What a condition needs of the character at the counter: whether a character unlike each of
    // its constant ones is as a quiet pass needs it, and those of the constant ones that are not.
    struct Outcome {
        bool otherQuiet = false;
        int32_t stoppingCount = 0;
        char stopping[2] = {};
    };
    struct Condition {
        Operand left;
        Operand right;
        char op = 0;
        bool holds = false;
        // The Outcome for each pair of values of the Fixed operands, found once (index: the left
        // operand's value, and twice the right one's).
        Outcome outcomes[4];
    };
    // A comparison of the counter with numbers that no quiet pass changes, the counter on the left
    // (on the right: mirrored), and whether it holds in a quiet pass. A Number constant is read
    // once (constant).
    struct CounterBound {
        const ComparisonForm* numbers = nullptr;
        const tree::Frame* frame = nullptr;
        bool mirrored = false;
        bool holds = false;
        bool constant = false;
        int32_t number = 0;
    };

    bool addCondition(const Expression& node, bool holds);
    // The operand that node is; false when it is none of those kinds. A comparison of the counter
    // adds its bound (holding or failing in a quiet pass as holds says).
    bool compileOperand(const Expression& node, bool holds, Operand& operand);
    // Whether operand is the counter.
    bool isCounter(const NumericOperand& operand, const tree::Frame* frame) const;
    // Narrows low to high, the counters of the quiet passes from `from`, to those for which bound is
    // as a quiet pass needs it; false when the pass at from is not quiet or the bound's numbers are
    // not Numbers.
    static bool narrow(const CounterBound& bound, int64_t from, int64_t& low, int64_t& high);
    // The Outcome of condition for these values of its Fixed operands (the others' ignored).
    static Outcome outcomeFor(const Condition& condition, const bool (&fixed)[2]);
    // Marks in stopping the characters at the counter for which condition is not as a quiet pass
    // needs it: false when a character unlike each of its constant ones is not either, or a Fixed
    // comparison's test gives up.
    static bool markStoppingCharacters(const Condition& condition, uint64_t (&stopping)[4]);

    std::vector<Condition> conditions_;
    std::vector<CounterBound> counterBounds_;
    tree::SlotRef counter_;
    int32_t step_ = 0;
    // The text whose characters the conditions compare, at the counter.
    tree::SlotRef text_;
    const Expression* lastConditional_ = nullptr;
};

}  // namespace movalt::operators
