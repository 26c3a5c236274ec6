#include "data/tbmatrice.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <sys/stat.h>

#include "data/tvector.h"

TBMatrice::TBMatrice(int32_t rows, int32_t cols)
{
    NewData(rows, cols);
}

TBMatrice::TBMatrice(const TBMatrice& src) : TBMatrice(&src) {}

TBMatrice::TBMatrice(const TBMatrice* src)
{
    if (!src) {
        NewData(1, 1);
        return;
    }
    NewData(src->rows, src->cols);
    if (src->memory) std::memcpy(block(), src->block(), static_cast<size_t>(count) * sizeof(float));
}

TBMatrice::TBMatrice(std::FILE* file)
{
    FromFile(file);
}

TBMatrice::~TBMatrice() = default;

bool TBMatrice::NewData(int32_t newRows, int32_t newCols)
{
    if (newRows < 0 || newCols < 0) {
        DeleteData();
        rows = cols = count = bytes = 0;
        return false;
    }
    const int64_t elements = int64_t{newRows} * newCols;
    // bytes is a 32-bit field that other libraries read.
    if (elements > std::numeric_limits<int32_t>::max() / int64_t{sizeof(float)}) throw std::bad_alloc();
    memory = movalt::data::allocateFloatBlock(static_cast<size_t>(elements));
    rows = newRows;
    cols = newCols;
    count = static_cast<int32_t>(elements);
    bytes = count * static_cast<int32_t>(sizeof(float));
    if (locked) data = block();
    return true;
}

void TBMatrice::DeleteData()
{
    UnLock();
    memory.reset();
}

void TBMatrice::Reset(const TBMatrice* src)
{
    if (!src || src == this) return;
    DeleteData();
    NewData(src->rows, src->cols);
    if (src->memory) std::memcpy(block(), src->block(), static_cast<size_t>(count) * sizeof(float));
}

void TBMatrice::Copy(const TBMatrice& src)
{
    if (!memory || !src.memory || &src == this) return;
    const int32_t r = std::min(rows, src.rows);
    const int32_t c = std::min(cols, src.cols);
    for (int32_t row = 0; row < r; ++row)
        std::memcpy(block() + int64_t{row} * cols, src.block() + int64_t{row} * src.cols,
                    static_cast<size_t>(c) * sizeof(float));
}

void TBMatrice::Append(const TBMatrice& src, int32_t first, int32_t n)
{
    if (!memory || !src.memory || &src == this) return;
    if (first < 0 || n < 0 || first > rows - n || n > src.rows) return;
    const int32_t c = std::min(cols, src.cols);
    for (int32_t row = 0; row < n; ++row)
        std::memcpy(block() + int64_t{first + row} * cols, src.block() + int64_t{row} * src.cols,
                    static_cast<size_t>(c) * sizeof(float));
}

void TBMatrice::Clear(float v)
{
    if (memory) std::fill_n(block(), count, v);
}

bool TBMatrice::Lock()
{
    if (!locked && memory) {
        data = block();
        locked = true;
    }
    return locked;
}

bool TBMatrice::UnLock()
{
    data = nullptr;
    locked = false;
    return true;
}

template <typename Better>
float TBMatrice::extreme(int32_t col, int32_t first, int32_t n, float missing, Better better) const
{
    if (!memory || col < 0 || col >= cols || first < 0 || first > rows) return -1.0f;
    n = std::min(n, rows - first);
    const float* values = block();
    float result = missing;
    int32_t row = first;
    for (; row < first + n && result == missing; ++row) result = values[int64_t{row} * cols + col];
    for (; row < first + n; ++row) {
        const float value = values[int64_t{row} * cols + col];
        if (value != missing && better(value, result)) result = value;
    }
    return result;
}

float TBMatrice::GetMin(int32_t col, int32_t first, int32_t n, float missing) const
{
    return extreme(col, first, n, missing, std::less<float>());
}

float TBMatrice::GetMax(int32_t col, int32_t first, int32_t n, float missing) const
{
    return extreme(col, first, n, missing, std::greater<float>());
}

float TBMatrice::GetExt(int32_t col, int32_t first, int32_t n) const
{
    if (col < 0 || col >= cols) return 0.0f;
    return GetMax(col, first, n, -1.0f) - GetMin(col, first, n, -1.0f);
}

void TBMatrice::CopyFromVector(TVector& v, int32_t col, int32_t first, int32_t n, int32_t offset)
{
    if (!memory || col < 0 || col >= cols || first < 0 || n < 0 || first > rows - n) return;
    const int64_t start = int64_t{first} - offset;
    if (start < 0 || start + n > v.count) return;
    for (int32_t i = 0; i < n; ++i) block()[int64_t{first + i} * cols + col] = v.memory.get()[start + i];
    v.UnLock();
}

void TBMatrice::CopyToVector(TVector& v, int32_t col, int32_t first, int32_t n, int32_t offset)
{
    if (!memory || col < 0 || col >= cols || first < 0 || n < 0 || first > rows - n) return;
    const int64_t start = int64_t{first} - offset;
    if (start < 0 || start + n > v.count) return;
    for (int32_t i = 0; i < n; ++i) v.memory.get()[start + i] = block()[int64_t{first + i} * cols + col];
    v.UnLock();
}

template <typename Source>
bool TBMatrice::reshapeColumns(int32_t newCols, Source sourceColumn)
{
    if (!memory) return false;
    TBMatrice old(*this);
    UnLock();
    NewData(rows, newCols);
    for (int32_t c = 0; c < newCols; ++c) {
        const int32_t from = sourceColumn(c);
        if (from < 0) continue;
        for (int32_t row = 0; row < rows; ++row)
            block()[int64_t{row} * cols + c] = old.block()[int64_t{row} * old.cols + from];
    }
    return true;
}

bool TBMatrice::InsertCol(int32_t n, int32_t at)
{
    if (n < 1 || at < 0 || at > cols) return false;
    return reshapeColumns(cols + n, [&](int32_t c) { return c < at ? c : (c < at + n ? -1 : c - n); });
}

bool TBMatrice::AddCol(int32_t n)
{
    return InsertCol(n, cols);
}

bool TBMatrice::DeleteOneCol(int32_t c)
{
    return DeleteOneCols(c, 1);
}

bool TBMatrice::DeleteOneCols(int32_t first, int32_t n)
{
    if (first < 0 || n < 0 || first > cols - n) return false;
    return reshapeColumns(cols - n, [&](int32_t c) { return c < first ? c : c + n; });
}

bool TBMatrice::AddLine(int32_t n, float v)
{
    if (!memory || n < 0) return false;
    TBMatrice old(*this);
    UnLock();
    NewData(rows + n, cols);
    std::memcpy(block(), old.block(), static_cast<size_t>(old.count) * sizeof(float));
    std::fill(block() + old.count, block() + count, v);
    return true;
}

bool TBMatrice::ToFile(std::FILE* file)
{
    UnLock();
    if (!file) return false;
    const int32_t header[2] = {rows, cols};
    if (std::fwrite(header, sizeof(header), 1, file) != 1) return false;
    if (!memory || count == 0) return true;
    return std::fwrite(block(), sizeof(float), static_cast<size_t>(count), file) == static_cast<size_t>(count);
}

namespace {

// Bytes between the current position and the end of a regular file, or -1.
int64_t bytesLeft(std::FILE* file)
{
    struct stat info {};
    const long position = std::ftell(file);
    if (position < 0 || fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    return int64_t{info.st_size} - position;
}

}  // namespace

bool TBMatrice::FromFile(std::FILE* file)
{
    DeleteData();
    rows = cols = count = bytes = 0;
    if (!file) return false;
    int32_t header[2] = {0, 0};
    if (std::fread(header, sizeof(header), 1, file) != 1 || header[0] < 0 || header[1] < 0) return false;
    const int64_t elements = int64_t{header[0]} * header[1];
    if (elements > std::numeric_limits<int32_t>::max() || elements * int64_t{sizeof(float)} > bytesLeft(file))
        return false;
    NewData(header[0], header[1]);
    if (std::fread(block(), sizeof(float), static_cast<size_t>(count), file) == static_cast<size_t>(count))
        return true;
    NewData(0, 0);
    return false;
}

void TBMatrice::SetValue(float v, int32_t row, int32_t col)
{
    if (!memory || row < 0 || row >= rows || col < 0 || col >= cols) return;
    block()[int64_t{row} * cols + col] = v;
}
