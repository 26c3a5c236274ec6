#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace movalt::automation {

// Result codes of automation calls: negative values are failures.
using HRESULT = int32_t;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
inline constexpr HRESULT DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005u);
inline constexpr HRESULT DISP_E_BADVARTYPE = static_cast<HRESULT>(0x80020008u);
inline constexpr HRESULT DISP_E_OVERFLOW = static_cast<HRESULT>(0x8002000Au);
inline constexpr HRESULT DISP_E_BADINDEX = static_cast<HRESULT>(0x8002000Bu);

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
