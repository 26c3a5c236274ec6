#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace movalt::automation {

// Result codes of automation calls: negative values are failures.
using HRESULT = int32_t;

inline constexpr HRESULT S_OK = 0;

inline bool failed(HRESULT result)
{
    return result < 0;
}

// A failed automation call, raised after its error box; it passes through the engine to whoever
// called the failing value or automation operation.
class OleException : public std::runtime_error {
public:
    OleException(const std::string& text, HRESULT code) : std::runtime_error(text), code_(code) {}
    HRESULT code() const { return code_; }

private:
    HRESULT code_;
};

}  // namespace movalt::automation
