#pragma once

#include <cstdint>
#include <memory>

#include "engine/operators/numeric_form.h"
#include "engine/tree/frame_slot.h"
#include "platform/arithmetic.h"

class Expression;

// A Number or Real read through a chain a[x][y], as a grid's neighbours g[i - 1][j + 1] or a
// column's samples cols[m][f] are read, with a a local and x and y each a local, a local plus or
// minus a constant Number, or a constant Number: the rows, the row and the element straight from
// the slots, without the forms of the container and of the positions, until the slots first hold
// something else.
class ChainedElement {
public:
    using Frame = movalt::tree::Frame;

    // Null unless access, an element read or write, has that shape in the function whose frame
    // owner is.
    static std::unique_ptr<ChainedElement> compile(const Expression& access, const Frame* owner);
    // The same for a flat a[x] (a a local, x as above), as an Array or a vector is filled: the
    // element's container is a itself (see flatContainer), x its position (see column).
    static std::unique_ptr<ChainedElement> compileFlat(const Expression& access, const Frame* owner);

    // The element as the access reads it; false, with nothing read, where the slots hold anything
    // else (rows that are not an Array, a position that is not a Number or lies outside, an element
    // of another kind), which the forms or the nodes then take. ArrayRows: rows that are Arrays are
    // tested for first (see elementOf).
    template <bool ArrayRows = false>
    bool read(Frame frame, XAr2::Numeric& result) const
    {
        const CType* line = row(frame);
        return line && readInRow<ArrayRows>(frame, *line, result);
    }
    // The row a[x] that the access reads its element from (and a write changes); null where the
    // slots hold anything else.
    CType* row(Frame frame) const
    {
        const CType* rows = frame[rows_].get();
        int32_t row;
        if (!rows || rows->TypeCode() != CType::ArrayCode || !row_.read(frame, row)) return nullptr;
        return static_cast<const CArray*>(rows)->at(row);
    }
    // For a flat a[x]: a's value, the container of the element.
    CType* flatContainer(Frame frame) const { return frame[rows_].get(); }
    // read's element in line, the row that row gives in this frame (or one that another access of
    // the same row gave, see sameRow).
    template <bool ArrayRows = false>
    bool readInRow(Frame frame, const CType& line, XAr2::Numeric& result) const
    {
        int32_t column;
        return column_.read(frame, column) && movalt::operators::elementOf<ArrayRows>(line, column, result);
    }
    // The position y in the row; false where the slots hold anything else.
    bool column(Frame frame, int32_t& position) const { return column_.read(frame, position); }
    // Whether other reads its element from the same row in every frame (g[i][j - 1] and g[i][j + 1]).
    bool sameRow(const ChainedElement& other) const noexcept
    {
        return rows_ == other.rows_ && row_.slot == other.row_.slot && row_.offset == other.row_.offset;
    }

private:
    // A position: the Number a local holds plus a constant, or the constant alone (slot -1).
    struct Position {
        int32_t slot = -1;
        int32_t offset = 0;

        bool compile(const Expression& index, const Frame* owner);
        bool read(Frame frame, int32_t& position) const
        {
            if (slot < 0) {
                position = offset;
                return true;
            }
            const CType* v = frame[slot].get();
            if (!v || v->TypeCode() != CType::NumberCode) return false;
            // Numbers wrap, as the index arithmetic computes them.
            position = movalt::platform::addInt32(static_cast<const CLong*>(v)->value(), offset);
            return true;
        }
    };

    // a's slot; for a flat a[x], x is the column and there is no row.
    int32_t rows_ = -1;
    Position row_;
    Position column_;
};
