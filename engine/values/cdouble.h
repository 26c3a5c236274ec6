#pragma once

#include <string_view>

#include "engine/values/ctype.h"
#include "engine/values/small_value_pool.h"

// The script's Real: a 64-bit IEEE number.
class CDouble final : public CType {
public:
    MOVALT_POOLED_VALUE

    explicit CDouble(double value = 0.0) noexcept : CType(RealCode), value_(value) {}
    CDouble(const CDouble& other) noexcept : CType(other), value_(other.value_) {}
    CDouble& operator=(const CType& v) override;
    CDouble& operator=(const CDouble& v) noexcept
    {
        value_ = v.value_;
        return *this;
    }

    double value() const noexcept { return value_; }
    void setValue(double value) noexcept { value_ = value; }

    const void* data() const override { return &value_; }
    void* data() override { return &value_; }
    int32_t size() const override { return 8; }
    bool operator<(const CType& v) const override { return numericallyLess(*this, v); }
    bool operator>(const CType& v) const override { return numericallyLess(v, *this); }
    // The copy carries neither the name nor the flag (unlike the other values).
    movalt::values::ValueRef<CType> copy() const override;
    // The stream's form of a double (its precision, 6 digits unless set); the buffer form with the
    // engine's count of significant digits (_GetFormat).
    void print(std::ostream& os) const override;
    void printstr(char* buffer, int max) const override;
    const char* s(char* buffer, int size) const override;
    using CType::s;
    // The text that s() gives (a fresh stream's form, as printf's "%.6g"), written into digits
    // instead of the shared text buffer and without a stream.
    std::string_view decimal(char (&digits)[32]) const noexcept;
    void get(std::istream& is) override;
    bool empty() const override { return value_ == 0.0; }
    void negate() override { value_ = -value_; }
    double AsDouble() const override { return value_; }
    // Eight bytes; the format's real writer.
    int Write(std::FILE* file) const override;
    int Writeb(std::FILE* file, const char* format) const override;
    // VT_R8; taken from any value that converts to a real.
    movalt::automation::Variant GetAutoVal() const override;
    bool SetAutoVal(const movalt::automation::Variant& v) override;

protected:
    ~CDouble() override = default;

private:
    double value_;
};
