#pragma once

#include <span>
#include <string_view>

#include "engine/values/ctype.h"
#include "engine/values/small_value_pool.h"

// The script's Number: a 32-bit integer.
class CLong final : public CType {
public:
    MOVALT_POOLED_VALUE

    explicit CLong(int32_t value = 0) noexcept : CType(NumberCode), value_(value) {}
    CLong(const CLong& other) noexcept : CType(other), value_(other.value_) {}
    // From a Number: its value; from anything else the base assignment (an error).
    CLong& operator=(const CType& v) override;
    CLong& operator=(const CLong& v) noexcept
    {
        value_ = v.value_;
        return *this;
    }

    int32_t value() const noexcept { return value_; }
    void setValue(int32_t value) noexcept { value_ = value; }

    const void* data() const override { return &value_; }
    void* data() override { return &value_; }
    int32_t size() const override { return 4; }
    bool operator<(const CType& v) const override { return numericallyLess(*this, v); }
    bool operator>(const CType& v) const override { return numericallyLess(v, *this); }
    // The copy carries the name and the flag. Inline, for element stores that know they copy a Number.
    movalt::values::ValueRef<CType> copy() const override
    {
        auto result = movalt::values::makeValue<CLong>(value_);
        result->takeNameAndFlag(*this);
        return result;
    }
    // Decimal in every form.
    void print(std::ostream& os) const override;
    void printstr(char* buffer, int max) const override;
    const char* s(char* buffer, int size) const override;
    using CType::s;
    // The decimal text that s() gives, written into digits instead of the shared text buffer.
    std::string_view decimal(std::span<char, 12> digits) const noexcept;
    // A decimal integer; a number outside 32 bits fails the stream and leaves the value.
    void get(std::istream& is) override;
    bool empty() const override { return value_ == 0; }
    // Two's complement: the negation of INT32_MIN is INT32_MIN.
    void negate() override;
    double AsDouble() const override { return value_; }
    // Four bytes; the format's integer writer.
    int Write(std::FILE* file) const override;
    int Writeb(std::FILE* file, const char* format) const override;
    // VT_I4; taken from any value that converts to a 32-bit integer.
    movalt::automation::Variant GetAutoVal() const override;
    bool SetAutoVal(const movalt::automation::Variant& v) override;

protected:
    ~CLong() override = default;

private:
    int32_t value_;
};
