#pragma once

#include "engine/values/ctype.h"
#include "engine/values/small_value_pool.h"

// The script's Nil: the value of a variable that was never assigned. It has one payload byte,
// always 0.
class CNil final : public CType {
public:
    MOVALT_POOLED_VALUE

    CNil() noexcept : CType(NilCode) {}
    CNil(const CNil& other) noexcept : CType(other) {}
    CNil& operator=(const CType& v) override;
    CNil& operator=(const CNil&) noexcept { return *this; }

    const void* data() const override { return &payload_; }
    void* data() override { return &payload_; }
    int32_t size() const override { return 1; }
    // A Nil copied carries the name and the flag.
    movalt::values::ValueRef<CType> copy() const override;
    // "NIL" in both forms.
    void print(std::ostream& os) const override;
    void printstr(char* buffer, int max) const override;
    bool empty() const override { return true; }
    // Takes any automation value and stays Nil.
    bool SetAutoVal(const movalt::automation::Variant& v) override;

protected:
    ~CNil() override = default;

private:
    char payload_ = 0;
};
