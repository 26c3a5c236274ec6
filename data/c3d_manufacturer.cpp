#include "data/c3d_manufacturer.h"

#include <array>
#include <string>

#include "platform/text.h"

namespace {

constexpr size_t textBytes = 259;

struct Manufacturer {
    std::string appName = "Motricorra";
    std::string company = "T. ORMSBERG";
    std::array<int32_t, 3> version{1, 0, 0};
};

Manufacturer& manufacturer()
{
    static Manufacturer defaults;
    return defaults;
}

const char* setBounded(std::string& field, const char* text)
{
    if (text) field = movalt::platform::boundedText(text, textBytes);
    return field.c_str();
}

}  // namespace

const char* SetC3DAppName(const char* name)
{
    return setBounded(manufacturer().appName, name);
}

const char* SetC3DCompany(const char* company)
{
    return setBounded(manufacturer().company, company);
}

void SetC3DVersion(int32_t major, int32_t minor, int32_t release)
{
    manufacturer().version = {major, minor, release};
}

void SetC3DVersion(const int32_t* version)
{
    if (version) SetC3DVersion(version[0], version[1], version[2]);
}

const char* GetC3DAppName()
{
    return manufacturer().appName.c_str();
}

const char* GetC3DCompany()
{
    return manufacturer().company.c_str();
}

const int32_t* GetC3DVersion()
{
    return manufacturer().version.data();
}
