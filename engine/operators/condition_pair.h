#pragma once

#include "engine/operators/comparison.h"
#include "engine/operators/constant_comparison.h"

// An AND or OR of which an operand compares a local with a constant, as loops walking a text test
// k >= 0 AND slash < 0: such an operand reads the local's slot straight (ConstantComparison), the
// other is tested by its ConditionTest, without the condition's form in between. Both operands are
// tested, as the nodes evaluate both, and the result is the one the condition's form gives; like
// that form, this test gives up, having changed nothing, where an operand's test does, and is not
// for the debugger.
namespace movalt::operators {

class ConditionPair {
public:
    // False unless test is a compiled test of such a condition.
    bool compile(const ConditionTest& test)
    {
        const ConditionForm* condition = test.condition;
        if (!condition || condition->op() == '!') return false;
        compile(condition->op(), condition->left(), condition->right());
        return left_.local.comparesLocal() || right_.local.comparesLocal();
    }
    // The AND ('&') or OR ('|') of two compiled tests, whatever they compare.
    void compile(char op, const ConditionTest& left, const ConditionTest& right)
    {
        left_.compile(left);
        right_.compile(right);
        both_ = op == '&';
    }

    [[gnu::always_inline]] bool test(bool& result) const
    {
        bool left;
        bool right;
        if (!left_.test(left) || !right_.test(right)) [[unlikely]]
            return false;
        result = both_ ? left && right : left || right;
        return true;
    }
    // Whether an operand compares texts (run = 3 AND candidate <> state), which testAroundTexts
    // tests last.
    bool comparesTexts() const noexcept { return left_.any.texts || right_.any.texts; }
    // test for a pair that comparesTexts: the other operand first; where it decides the result (an
    // AND's FALSE, an OR's TRUE), the texts' comparison need only be known to give a result, both
    // its operands holding texts, without their bytes being compared. Both tests only read, so the
    // order changes neither the result nor where the test gives up.
    bool testAroundTexts(bool& result) const
    {
        const bool textsOnRight = right_.any.texts != nullptr;
        const Operand& first = textsOnRight ? left_ : right_;
        const Operand& texts = textsOnRight ? right_ : left_;
        bool decided;
        if (!first.test(decided)) return false;
        if (decided != both_ && texts.any.texts->holdsTexts()) {
            result = decided;
            return true;
        }
        bool other;
        if (!texts.test(other)) return false;
        result = both_ ? decided && other : decided || other;
        return true;
    }

private:
    struct Operand {
        // A local compared with a constant is tested by local (see comparesLocal).
        void compile(const ConditionTest& test)
        {
            any = test;
            local.compile(test);
        }
        // A comparison of the other operand is tested by its form, inline (a character's with a
        // constant character by its own test); a condition by its test.
        bool test(bool& result) const
        {
            if (local.comparesLocal()) return local.test(result);
            if (any.character) return any.testCharacter(result);
            return any.comparison ? any.comparison->test(*any.frame, result) : any.test(result);
        }

        ConditionTest any;
        ConstantComparison local;
    };

    Operand left_;
    Operand right_;
    bool both_ = true;
};

}  // namespace movalt::operators
