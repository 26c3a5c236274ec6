#pragma once

#include "engine/values/ctype.h"
#include "engine/values/small_value_pool.h"

// The script's Bool: 0 is false, any other value true (1 after an ordinary assignment, 2 after a
// text that was neither TRUE nor FALSE).
class CBool final : public CType {
public:
    MOVALT_POOLED_VALUE

    explicit CBool(int32_t value = 0) noexcept : CType(BoolCode), value_(value) {}
    CBool(const CBool& other) noexcept : CType(other), value_(other.value_) {}
    CBool& operator=(const CType& v) override;
    CBool& operator=(const CBool& v) noexcept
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
    // The copy carries the name and the flag.
    movalt::values::ValueRef<CType> copy() const override;
    // "TRUE" or "FALSE" in both forms.
    void print(std::ostream& os) const override;
    void printstr(char* buffer, int max) const override;
    // One word, without regard to case: FALSE gives 0, TRUE 1; any other word gives 2 and reports
    // "Bad initializer for boolean".
    void get(std::istream& is) override;
    bool empty() const override { return value_ == 0; }
    void negate() override { value_ = value_ == 0 ? 1 : 0; }
    double AsDouble() const override { return value_; }
    // One byte, 1 for true; the format's integer writer with the value.
    int Write(std::FILE* file) const override;
    int Writeb(std::FILE* file, const char* format) const override;
    // VT_BOOL, true as -1; taken from any value that converts to a boolean, stored as 0 or 1.
    movalt::automation::Variant GetAutoVal() const override;
    bool SetAutoVal(const movalt::automation::Variant& v) override;

protected:
    ~CBool() override = default;

private:
    int32_t value_;
};
