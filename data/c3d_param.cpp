#include "data/c3d_param.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "data/processor_formats.h"
#include "platform/text.h"

C3DParam::C3DParam(const char* name, int8_t type, const uint8_t* dims, int8_t dimCount, const uint8_t* data,
                   int32_t proc, bool flag)
    : name(name ? name : ""), type(type), dimCount(dimCount), flag(flag)
{
    const int copied = std::min<int>(dimCount < 0 ? 1 : dimCount, static_cast<int>(this->dims.size()));
    int64_t product = 1;
    for (int k = 0; k < copied && dims; ++k) {
        this->dims[k] = dims[k];
        product *= dims[k];
        if (product > std::numeric_limits<int32_t>::max()) throw std::bad_alloc();
    }
    elements = static_cast<int32_t>(product);
    const auto n = static_cast<size_t>(elements);
    switch (type) {
    case typeChar:
        charData.resize(n);
        if (data && n > 0) std::memcpy(charData.data(), data, n);
        break;
    case typeByte:
        byteData.resize(n);
        if (data && n > 0) std::memcpy(byteData.data(), data, n);
        break;
    case typeInt16:
        int16Data.resize(n);
        if (data)
            for (size_t i = 0; i < n; ++i)
                int16Data[i] = static_cast<int16_t>(
                    C3DToInt(static_cast<uint16_t>(data[2 * i] | data[2 * i + 1] << 8), proc));
        break;
    case typeFloat:
        floatData.resize(n);
        if (data)
            for (size_t i = 0; i < n; ++i) floatData[i] = C3DToFloat(data + 4 * i, proc);
        break;
    default:
        break;
    }
}

const void* C3DParam::GetBuffer() const
{
    if (!byteData.empty()) return byteData.data();
    if (!charData.empty()) return charData.data();
    if (!int16Data.empty()) return int16Data.data();
    if (!floatData.empty()) return floatData.data();
    return nullptr;
}

int32_t C3DParam::dimension(int k) const
{
    const int given = dimCount < 0 ? 1 : std::min<int>(dimCount, static_cast<int>(dims.size()));
    return k >= 0 && k < given ? dims[k] : 1;
}

double C3DParam::numberAt(int32_t i, bool unsignedWords) const
{
    if (i < 0) return 0.0;
    const auto at = static_cast<size_t>(i);
    if (at < byteData.size()) return byteData[at];
    if (at < int16Data.size())
        return unsignedWords ? static_cast<uint16_t>(int16Data[at]) : int16Data[at];
    if (at < floatData.size()) return floatData[at];
    return 0.0;
}

C3DGroup::C3DGroup(int32_t id, const char* name, bool flag)
    : id(id < 0 ? -id : id), flag(flag), name(name ? name : "")
{
}

bool C3DGroup::AddParam(const char* name, int8_t type, const uint8_t* dims, int8_t dimCount,
                        const uint8_t* data, int32_t proc, bool flag)
{
    if (!name) return false;
    parameters.push_back(std::make_unique<C3DParam>(name, type, dims, dimCount, data, proc, flag));
    return true;
}

C3DParam* C3DGroup::GetParams(std::string_view name) const
{
    for (const auto& parameter : parameters)
        if (movalt::platform::equalsNoCase(parameter->name, name)) return parameter.get();
    return nullptr;
}
