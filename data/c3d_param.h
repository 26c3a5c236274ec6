#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One parameter of a C3D parameter section, kept with its typed data exactly as it was read: the
// built-in library reads parameters back by group and name, and the writer writes them again.
class C3DParam {
public:
    static constexpr int8_t typeChar = -1;
    static constexpr int8_t typeByte = 1;
    static constexpr int8_t typeInt16 = 2;
    static constexpr int8_t typeFloat = 4;

    // Copies dimCount dimensions (one for a negative count, at most 8) and allocates the buffer that
    // the type calls for; data, when not null, holds elements * |type| bytes in the file's order,
    // 16-bit words and floats converted from processor proc. Throws std::bad_alloc when the
    // dimensions ask for more than 2^31 - 1 elements.
    C3DParam(const char* name, int8_t type, const uint8_t* dims, int8_t dimCount, const uint8_t* data,
             int32_t proc, bool flag);

    // The buffer that exists, tried in the order byte, char, int16, float; null when none does.
    const void* GetBuffer() const;

    // Dimension k, 1 for a dimension the parameter does not give.
    int32_t dimension(int k) const;
    // Element i as a number according to the type (0 for characters or outside the data); 16-bit
    // integers are signed unless unsignedWords.
    double numberAt(int32_t i, bool unsignedWords = false) const;
    // The characters of a character parameter.
    std::string_view characters() const { return {charData.data(), charData.size()}; }

    int32_t elements = 1;
    std::string name;
    int8_t type;
    std::array<uint8_t, 8> dims{};
    int8_t dimCount;
    std::vector<uint8_t> byteData;
    std::vector<char> charData;
    std::vector<int16_t> int16Data;
    std::vector<float> floatData;
    bool flag;
};

// One group of a C3D parameter section with its parameters in the order they were added.
class C3DGroup {
public:
    // The number is kept positive.
    C3DGroup(int32_t id, const char* name, bool flag);

    // False for a null name.
    bool AddParam(const char* name, int8_t type, const uint8_t* dims, int8_t dimCount, const uint8_t* data,
                  int32_t proc, bool flag);
    // The first parameter of that name, compared without regard to case; null when none.
    C3DParam* GetParams(std::string_view name) const;

    int32_t id;
    bool flag;
    std::string name;
    std::vector<std::unique_ptr<C3DParam>> parameters;
};
