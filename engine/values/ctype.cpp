#include "engine/values/ctype.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <istream>
#include <mutex>
#include <sstream>
#include <unordered_set>

#include "engine/run_time_errors.h"
#include "engine/sources/source_folders.h"
#include "engine/values/workspace_file.h"
#include "platform/atomic_file.h"
#include "platform/automation/variant.h"
#include "platform/text.h"

const char* CType::typeName(int32_t code) noexcept
{
    static const char* const names[] = {"Nil",  "Bool", "Number",  "Real",    "String",    "Array",
                                        "Date", "???",  "IVector", "FVector", "Controller"};
    return code >= 0 && code <= ControllerCode ? names[code] : "???";
}

char* CType::sharedText() noexcept
{
    static char buffer[sharedTextSize];
    return buffer;
}

bool CType::numericallyLess(const CType& a, const CType& b)
{
    const auto numeric = [](const CType& v) { return v.type_ >= BoolCode && v.type_ <= StringCode; };
    return numeric(a) && numeric(b) && a.AsDouble() < b.AsDouble();
}

CType& CType::operator=(const CType& v)
{
    if (this == &v) return *this;
    if (type_ != v.type_ || size() != v.size()) {
        _ctRunTimeError("Types or sizes of objects are not the same");
        return *this;
    }
    // A value without raw data (a Controller) has nothing to copy.
    if (size() > 0 && data() && v.data()) std::memmove(data(), v.data(), static_cast<size_t>(size()));
    return *this;
}

bool CType::operator<(const CType&) const
{
    return false;
}

bool CType::operator>(const CType&) const
{
    return false;
}

void CType::get(std::istream&) {}

void CType::read(const char* text)
{
    std::istringstream in(text ? text : "");
    get(in);
}

int CType::compare(const CType& v) const
{
    if (type_ != v.type_ || size() != v.size()) return -1;
    if (size() <= 0) return 0;
    if (!data() || !v.data()) return data() == v.data() ? 0 : -1;
    return std::memcmp(data(), v.data(), static_cast<size_t>(size()));
}

const char* CType::s(char* buffer, int size) const
{
    if (!buffer) {
        buffer = sharedText();
        size = sharedTextSize;
    }
    if (size <= 0) return buffer;
    std::ostringstream out;
    print(out);
    movalt::platform::copyBounded(buffer, static_cast<size_t>(std::min(size, sharedTextSize)), out.str());
    return buffer;
}

bool CType::empty() const
{
    const auto* bytes = static_cast<const unsigned char*>(data());
    for (int32_t i = 0; i < size() && bytes; ++i)
        if (bytes[i] != 0) return false;
    return true;
}

void CType::negate() {}

double CType::AsDouble() const
{
    return 0.0;
}

bool CType::ToClipBoard() const
{
    return false;
}

int CType::Write(std::FILE*) const
{
    return 0;
}

int CType::Writeb(std::FILE*, const char*) const
{
    return 0;
}

bool CType::ToWorkspace(const char* folder) const
{
    const char* name = GetVarName();
    if (!name) return false;
    const std::string directory = folder ? folder : _GetWorkspacePath();
    // Without a workspace folder there is no workspace: never the file system's root.
    if (directory.empty()) return false;
    movalt::platform::AtomicFileWriter writer(std::filesystem::path(directory) / (std::string(name) + ".wsd"));
    if (!writer.open()) return false;
    if (!ToWorkSpace(writer.stream())) return false;
    return writer.commit();
}

bool CType::ToWorkSpace(std::FILE* file) const
{
    if (!file) return false;
    if (!movalt::values::writeRecordHeader(file, type_, size())) return false;
    Write(file);
    return std::ferror(file) == 0;
}

const std::string* CType::internName(const char* name)
{
    // The names values have ever taken, each once: variable names mostly, a small set that lives as
    // long as the process.
    if (!name || !*name) return nullptr;
    static std::mutex guard;
    static auto* names = new std::unordered_set<std::string>;
    const std::lock_guard<std::mutex> lock(guard);
    return &*names->emplace(name).first;
}

void CType::SetVarName(const char* name)
{
    if (!name || !*name)
        name_ = nullptr;
    else if (!name_ || *name_ != name)
        name_ = internName(name);
}

movalt::automation::Variant CType::GetAutoVal() const
{
    return movalt::automation::Variant::fromI4(0);
}

bool CType::SetAutoVal(const movalt::automation::Variant&)
{
    return false;
}

std::ostream& operator<<(std::ostream& os, const CType& value)
{
    value.print(os);
    return os;
}

std::istream& operator>>(std::istream& is, CType& value)
{
    value.get(is);
    return is;
}
