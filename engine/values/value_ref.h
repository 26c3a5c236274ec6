#pragma once

#include <cstddef>
#include <utility>

namespace movalt::values {

// A counted reference to a script value (CType and its classes). Values start with no reference;
// the first ValueRef adopts a new value and the last one to let go destroys it, so a value held by
// a variable, a container, a node and native code at once is freed exactly once. Values are made
// on the heap (their destructors are not public): makeValue<CLong>(5), or a ValueRef from new.
template <class T>
class ValueRef {
public:
    ValueRef() noexcept = default;
    ValueRef(std::nullptr_t) noexcept {}
    ValueRef(T* value) noexcept : value_(value)
    {
        if (value_) value_->retain();
    }
    ValueRef(const ValueRef& other) noexcept : ValueRef(other.value_) {}
    ValueRef(ValueRef&& other) noexcept : value_(std::exchange(other.value_, nullptr)) {}
    template <class U>
    ValueRef(const ValueRef<U>& other) noexcept : ValueRef(other.get())
    {
    }
    template <class U>
    ValueRef(ValueRef<U>&& other) noexcept : value_(other.detach())
    {
    }
    ~ValueRef()
    {
        if (value_) value_->release();
    }

    ValueRef& operator=(ValueRef other) noexcept
    {
        std::swap(value_, other.value_);
        return *this;
    }

    // Exchanges the two values, without the counting and the checks for a value to let go of that
    // std::swap's three moves would make.
    void swap(ValueRef& other) noexcept { std::swap(value_, other.value_); }

    T* get() const noexcept { return value_; }
    T* operator->() const noexcept { return value_; }
    T& operator*() const noexcept { return *value_; }
    explicit operator bool() const noexcept { return value_ != nullptr; }

    // Hands the reference over to the caller, who gives it back with release() on the value.
    T* detach() noexcept { return std::exchange(value_, nullptr); }

private:
    T* value_ = nullptr;
};

template <class T, class... Args>
ValueRef<T> makeValue(Args&&... args)
{
    return ValueRef<T>(new T(std::forward<Args>(args)...));
}

}  // namespace movalt::values
