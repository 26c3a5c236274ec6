#pragma once

#include <cstdint>
#include <cstdio>

#include "data/float_block.h"

class TVector;

// A lockable row-major matrix of 32-bit floats: the point and analog data of a trial. Element
// (r, c) is at r * cols + c. Other libraries read rows, cols and count directly and lock the block
// themselves; data is valid exactly while locked is true.
class TBMatrice {
public:
    // Every constructor throws std::bad_alloc when the memory cannot be had.
    TBMatrice(int32_t rows, int32_t cols);
    TBMatrice(const TBMatrice& src);
    // A copy of src, or a 1 x 1 matrix holding 0.0 for a null src.
    explicit TBMatrice(const TBMatrice* src);
    // Reads the binary form (see FromFile).
    explicit TBMatrice(std::FILE* file);
    ~TBMatrice();
    TBMatrice& operator=(const TBMatrice&) = delete;

    // Replaces the block by a zero-filled one of rows x cols; a locked matrix stays locked on the new
    // block. False, leaving an empty 0 x 0 matrix, for a negative size; std::bad_alloc when the
    // memory cannot be had.
    bool NewData(int32_t rows, int32_t cols);
    // Frees the block; rows, cols and count keep their values.
    void DeleteData();
    // A copy of src (nothing for a null src).
    void Reset(const TBMatrice* src);
    // Copies the overlapping top-left block; sizes do not change.
    void Copy(const TBMatrice& src);
    // Rows 0 .. n-1 of src go to rows first .. first+n-1 of this matrix in the columns both have;
    // nothing unless all those rows exist in both.
    void Append(const TBMatrice& src, int32_t first, int32_t n);
    void Clear(float v);

    bool Lock();
    bool UnLock();

    // Extremes of column col over rows first .. first+n-1, skipping the value missing; -1.0 for a
    // column outside the matrix or a first row past its end.
    float GetMin(int32_t col, int32_t first, int32_t n, float missing) const;
    float GetMax(int32_t col, int32_t first, int32_t n, float missing) const;
    // GetMax - GetMin with -1.0 as the missing value; 0.0 for a column outside the matrix.
    float GetExt(int32_t col, int32_t first, int32_t n) const;

    // Rows first .. first+n-1 of column col receive v[first - offset ...]; the reverse for
    // CopyToVector. Nothing unless the rows and the vector indices all exist; the vector is
    // unlocked afterwards.
    void CopyFromVector(TVector& v, int32_t col, int32_t first, int32_t n, int32_t offset);
    void CopyToVector(TVector& v, int32_t col, int32_t first, int32_t n, int32_t offset);

    // The resizers leave the matrix unlocked. n zero-filled columns inserted before column at
    // (at = cols appends them); false for n < 1 or at outside 0 .. cols.
    bool InsertCol(int32_t n, int32_t at);
    bool AddCol(int32_t n);
    bool DeleteOneCol(int32_t c);
    // False, changing nothing, unless columns first .. first+n-1 all exist.
    bool DeleteOneCols(int32_t first, int32_t n);
    // n rows at the bottom, every element v.
    bool AddLine(int32_t n, float v);

    // Binary form in native byte order: int32 rows, int32 cols, rows x cols floats row by row.
    // ToFile leaves the matrix unlocked; false when a write fails. FromFile empties the matrix
    // first and leaves it 0 x 0 (false) when the file does not hold what its header announces.
    bool ToFile(std::FILE* file);
    bool FromFile(std::FILE* file);

    // Element store of the engine and of every trial reader; nothing outside the matrix.
    void SetValue(float v, int32_t row, int32_t col);

    movalt::data::FloatBlock memory;
    float* data = nullptr;
    int32_t rows = 0;
    int32_t cols = 0;
    int32_t bytes = 0;
    int32_t count = 0;
    bool locked = false;

private:
    const float* block() const { return memory.get(); }
    float* block() { return memory.get(); }
    template <typename Better>
    float extreme(int32_t col, int32_t first, int32_t n, float missing, Better better) const;
    // The matrix made of columns keep(c) of the old one for every new column c (-1: zero column).
    template <typename Source>
    bool reshapeColumns(int32_t newCols, Source sourceColumn);
};
