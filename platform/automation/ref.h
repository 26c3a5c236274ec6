#pragma once

#include <utility>

#include "platform/automation/unknown.h"

namespace movalt::automation {

// Holds one reference to an automation object and releases it when it lets go. Ref(p) adds a
// reference of its own; Ref::adopt(p) takes over a reference that the caller already owns (an
// interface that a creation or QueryInterface handed out).
template <class T>
class Ref {
public:
    Ref() noexcept = default;
    Ref(T* object) noexcept : object_(object)
    {
        if (object_) object_->AddRef();
    }
    static Ref adopt(T* object) noexcept
    {
        Ref ref;
        ref.object_ = object;
        return ref;
    }
    Ref(const Ref& other) noexcept : Ref(other.object_) {}
    Ref(Ref&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    Ref& operator=(Ref other) noexcept
    {
        std::swap(object_, other.object_);
        return *this;
    }
    ~Ref() { reset(); }

    void reset() noexcept
    {
        if (T* object = std::exchange(object_, nullptr)) object->Release();
    }
    // Gives the reference up to the caller, who must release it.
    T* detach() noexcept { return std::exchange(object_, nullptr); }

    T* get() const noexcept { return object_; }
    T* operator->() const noexcept { return object_; }
    T& operator*() const noexcept { return *object_; }
    explicit operator bool() const noexcept { return object_ != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.object_ == b.object_; }

private:
    T* object_ = nullptr;
};

// The object's interface of type To (IID_IDispatch for IDispatch), or an empty Ref when it has none.
template <class To>
Ref<To> queryInterface(IUnknown* object, const InterfaceId& id)
{
    void* found = nullptr;
    if (!object || failed(object->QueryInterface(id, &found))) return {};
    return Ref<To>::adopt(static_cast<To*>(found));
}

}  // namespace movalt::automation
