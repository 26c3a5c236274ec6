#pragma once

#include <cstdint>

#include "engine/values/ctype.h"

// What FVectors (64-bit reals) and IVectors (32-bit integers) share: a counted block of elements,
// zero when made, that stays locked for the vector's whole life so that the element pointer is
// always valid. Native code reads and writes elements() directly.
//
// Element access is bounds-checked: an index outside the vector reports the class's message and
// reaches element 0, or a spare element (part of no vector) when the vector is empty. A loop that has
// checked its range once runs several times faster on elements(). Making a block too large for
// memory throws std::bad_alloc; a negative count throws std::bad_array_new_length, as new[] does.
template <class Element>
class NumericVector : public CType {
public:
    int32_t count() const noexcept { return count_; }
    // The elements, null while unlocked or empty.
    Element* elements() const noexcept { return elements_; }
    bool locked() const noexcept { return locked_; }

    Element& operator[](int32_t i) const
    {
        if (static_cast<uint32_t>(i) >= static_cast<uint32_t>(count_) || !elements_) [[unlikely]]
            return outOfRange(i);
        return elements_[i];
    }

    // Frees the block: no elements.
    void clear() noexcept;
    // A new block of n zero elements, locked.
    void reset(int32_t n);
    // Locks the block (the element pointer becomes valid); true when locked afterwards.
    bool Lock() noexcept;
    // False when not locked; otherwise the element pointer becomes null until the next Lock.
    bool UnLock() noexcept;

    int32_t size() const override { return count_; }
    bool empty() const override { return count_ == 0; }
    // "[", the elements separated by ", ", "] " (with its final blank).
    void print(std::ostream& os) const override;
    // "[", the elements separated by ", ", "]", cut with "..." where the buffer ends.
    void printstr(char* buffer, int max) const override;
    // 1 unless the other value is a vector of the same class and count with equal elements.
    int compare(const CType& v) const override;
    // Every element in the machine's binary form; the number of elements written.
    int Write(std::FILE* file) const override;
    // The block at once when the format is the vector's own (FLOAT64, INT32); otherwise each element
    // through the format's writer, CHAR with a newline between elements. The sum of the items.
    int Writeb(std::FILE* file, const char* format) const override;
    // One element per line.
    bool ToClipBoard() const override;
    // A one-dimensional array of VARIANTs (VT_R8 or VT_I4 each) from index 0; a failure to make it
    // throws OleException "Unable to create SAFEARRAY structure".
    movalt::automation::Variant GetAutoVal() const override;
    // Takes a one-dimensional array (false for any other rank), from its lower bound on, each element
    // converted by its own type; the vector takes the array's length, 0 included. A value that is not
    // an array throws OleException "Invalid VariantArg passed to SafeArray" (E_INVALIDARG), an element
    // that does not convert AutomationException.
    bool SetAutoVal(const movalt::automation::Variant& v) override;

protected:
    NumericVector(int32_t code, int32_t n);
    NumericVector(const NumericVector& other);
    ~NumericVector() override;

    // The elements of another vector of either kind, converted to this kind; the block is kept when
    // the count is the same.
    void assignElements(const CType& other);
    // Reports the class's index message and gives element 0 or the spare element.
    Element& outOfRange(int32_t i) const;

private:
    int32_t count_ = 0;
    Element* elements_ = nullptr;
    Element* block_ = nullptr;
    bool locked_ = false;
};

extern template class NumericVector<double>;
extern template class NumericVector<int32_t>;
