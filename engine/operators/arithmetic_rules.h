#pragma once

#include <cstdint>

#include "engine/values/cdouble.h"
#include "engine/values/clong.h"
#include "platform/arithmetic.h"

// The four operators and the comparisons on one pair of numbers, as scripts compute them: 32-bit
// integers wrap, integer division truncates toward zero, and a zero divisor gives 0.
namespace movalt::operators {

inline int32_t integerResult(char op, int32_t a, int32_t b)
{
    switch (op) {
    case '+': return platform::addInt32(a, b);
    case '-': return platform::subInt32(a, b);
    case '*': return platform::mulInt32(a, b);
    default: return platform::divInt32(a, b);
    }
}

// The operator's result on two Numbers; 'q' stands for a division by a constant other than 0 and -1,
// which needs none of the division's special cases, 'r' for the remainder a - a / b * b that scripts
// write for want of an operator (a when b is 0), and 'm' for that remainder by such a constant.
template <char Op>
inline int32_t numberResult(int32_t a, int32_t b)
{
    if constexpr (Op == 'q')
        return a / b;
    else if constexpr (Op == 'm')
        return a % b;
    else if constexpr (Op == 'r')
        return b == 0 ? a : platform::modInt32(a, b);
    else
        return integerResult(Op, a, b);
}

inline double realResult(char op, double a, double b)
{
    switch (op) {
    case '+': return a + b;
    case '-': return a - b;
    case '*': return a * b;
    default: return b == 0.0 ? 0.0 : a / b;
    }
}

// A comparison of two numbers ('~' for <>, '}' for >=, '{' for <=).
template <class T>
inline bool comparisonResult(char op, T a, T b)
{
    switch (op) {
    case '<': return a < b;
    case '>': return a > b;
    case '=': return a == b;
    case '~': return a != b;
    case '}': return a >= b;
    default: return a <= b;
    }
}

// The operator that compares b with a as op compares a with b: b > a for a < b.
inline char mirroredComparison(char op)
{
    switch (op) {
    case '<': return '>';
    case '>': return '<';
    case '{': return '}';
    case '}': return '{';
    default: return op;
    }
}

// A Number or Real operand as a double, read without a virtual call (the caller knows the type).
inline double numericValue(const CType& v, int32_t type)
{
    return type == CType::NumberCode ? static_cast<const CLong&>(v).value() : static_cast<const CDouble&>(v).value();
}

}  // namespace movalt::operators
