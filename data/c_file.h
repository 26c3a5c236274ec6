#pragma once

#include <cstdio>
#include <memory>

namespace movalt::data {

struct CFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
// A C file closed when it goes out of scope.
using CFile = std::unique_ptr<std::FILE, CFileCloser>;

inline CFile openFile(const char* path, const char* mode)
{
    return CFile(path ? std::fopen(path, mode) : nullptr);
}

}  // namespace movalt::data
