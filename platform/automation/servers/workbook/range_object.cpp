/*
 * Gives clients access to a fixed block of cells on one sheet. The class description maps the
 * names that clients use to handlers, which work on the block or pass on to value and setValue. No
 * cell values are kept here: reads go through the sheet's cells() and changes through its
 * changeCells(), so ranges over the same cells see each other's changes. Input is checked before
 * changeCells() is called, so a refused value leaves the sheet alone.
 */
#include "platform/automation/servers/workbook/range_object.h"

#include <array>

#include "platform/automation/dispatch_error.h"
#include "platform/automation/safe_array.h"
#include "platform/automation/servers/workbook/csv_format.h"
#include "platform/automation/servers/workbook/worksheet_object.h"

namespace movalt::automation::workbook {

namespace {

// Beyond this a block's value is not a reasonable array to hand over in one call.
constexpr int64_t maxArrayCells = 4'000'000;

// Object references are excluded by name, so that assigning one through Value ends in a type
// mismatch instead of a cell that holds on to an object.
bool isCellValueType(VarType type)
{
    return isScalarType(type) && type != VT_DISPATCH && type != VT_UNKNOWN;
}

}  // namespace

std::shared_ptr<const AutomationClass> RangeObject::automationClass()
{
    // Built on the first call and then shared by the ranges created later. It must therefore hold
    // nothing that belongs to one range; the handlers get theirs as self.
    static const auto description = [] {
        auto range = std::make_shared<AutomationClass>(
            "Range", *Guid::parse("{F474D8F0-DD2D-4686-B886-75A1CA6B72C1}"),
            "A cell or a block of cells of a sheet, such as \"B2\" or \"B2:D10\".");
        range->property(
            "Value", VT_VARIANT,
            "The value of the cell. A block gives and takes an array of rows × columns; one value put into a "
            "block goes into each of its cells.",
            reads<RangeObject>([](RangeObject& self, CallArguments&) { return self.value(); }),
            writes<RangeObject>([](RangeObject& self, CallArguments&, const Variant& value) { self.setValue(value); }));
        range->property("Text", VT_BSTR, "The value of the first cell as the sheet shows it.",
                        reads<RangeObject>([](RangeObject& self, CallArguments&) {
                            // Uses the conversion that writeCsv also uses, so a client sees the
                            // text that a saved file would hold, apart from any quotes.
                            return Variant::fromText(valueText(
                                self.sheet_->cells().value(self.block_.firstRow, self.block_.firstColumn)));
                        }));
        range->property("Row", VT_I4, "The row of the first cell, from 1.",
                        reads<RangeObject>([](RangeObject& self, CallArguments&) {
                            return Variant::fromI4(self.block_.firstRow);
                        }));
        range->property("Column", VT_I4, "The column of the first cell, from 1.",
                        reads<RangeObject>([](RangeObject& self, CallArguments&) {
                            return Variant::fromI4(self.block_.firstColumn);
                        }));
        range->property("RowCount", VT_I4, "How many rows the block spans.",
                        reads<RangeObject>([](RangeObject& self, CallArguments&) {
                            return Variant::fromI4(static_cast<int32_t>(self.block_.rowCount()));
                        }));
        range->property("ColumnCount", VT_I4, "How many columns the block spans.",
                        reads<RangeObject>([](RangeObject& self, CallArguments&) {
                            return Variant::fromI4(static_cast<int32_t>(self.block_.columnCount()));
                        }));
        range->property("Address", VT_BSTR, "Where the block lies, such as \"B2:D10\".",
                        reads<RangeObject>([](RangeObject& self, CallArguments&) {
                            return Variant::fromText(addressText(self.block_));
                        }));
        range->method("Clear", VT_VOID, {}, "Empties every cell of the block.",
                       reads<RangeObject>([](RangeObject& self, CallArguments&) {
                           // An empty Variant is what the handler of a VT_VOID method returns.
                           self.sheet_->changeCells().clear(self.block_);
                           return Variant();
                       }));
        return range;
    }();
    return description;
}

// The Ref keeps the sheet alive for as long as a client holds the range. The block is taken as it
// is, so it must already be ordered and lie within the sheet, as the blocks from parseAddress do.
RangeObject::RangeObject(Ref<WorksheetObject> sheet, const CellBlock& block)
    : DispatchObject(automationClass()), sheet_(std::move(sheet)), block_(block)
{
}

RangeObject::~RangeObject() = default;

Variant RangeObject::value() const
{
    const SheetCells& cells = sheet_->cells();
    // A single cell gives its bare value, not an array of one by one.
    if (block_.rowCount() == 1 && block_.columnCount() == 1) return cells.value(block_.firstRow, block_.firstColumn);
    // The counts are 64-bit because a whole sheet has 1048576 * 16384 = 17179869184 cells. Four
    // full columns, 4194304 cells, are already too many, while A1:D1000000 just passes.
    if (block_.rowCount() * block_.columnCount() > maxArrayCells)
        throw DispatchError(E_OUTOFMEMORY, "the block " + addressText(block_) + " holds too many cells to give as an array");
    // Both dimensions count from 1, as rows and columns do: for B2:D10 the element (1, 1) is B2
    // and (9, 3) is D10.
    const std::array<SafeArrayBound, 2> bounds{SafeArrayBound{static_cast<uint32_t>(block_.rowCount()), 1},
                                               SafeArrayBound{static_cast<uint32_t>(block_.columnCount()), 1}};
    auto array = SafeArray::create(VT_VARIANT, bounds);
    if (!array) throw DispatchError(E_OUTOFMEMORY, "no memory for the values of " + addressText(block_));
    for (int32_t row = block_.firstRow; row <= block_.lastRow; ++row)
        for (int32_t column = block_.firstColumn; column <= block_.lastColumn; ++column) {
            const std::array<int32_t, 2> index{row - block_.firstRow + 1, column - block_.firstColumn + 1};
            array->putElement(index, cells.value(row, column));
        }
    return Variant::fromArray(std::move(*array));
}

void RangeObject::setValue(const Variant& value)
{
    const std::string where = addressText(block_);
    if (!value.isArray()) {
        if (!isCellValueType(value.type()))
            throw DispatchError(DISP_E_TYPEMISMATCH, "a cell cannot hold this kind of value (" + where + ")");
        // Emptying goes through clear, which visits only cells that are kept, so it comes before
        // the size limit and works on a block of any size.
        if (value.type() == VT_EMPTY) {
            sheet_->changeCells().clear(block_);
            return;
        }
        // Filling stores a separate value for each cell, so the limit for arrays holds here as
        // well.
        if (block_.rowCount() * block_.columnCount() > maxArrayCells)
            throw DispatchError(E_OUTOFMEMORY, "the block " + where + " holds too many cells to fill");
        SheetCells& cells = sheet_->changeCells();
        for (int32_t row = block_.firstRow; row <= block_.lastRow; ++row)
            for (int32_t column = block_.firstColumn; column <= block_.lastColumn; ++column)
                cells.set(row, column, value);
        return;
    }
    const SafeArray& array = value.array();
    // A one-dimensional array is one row.
    const bool oneRow = array.dimensions() == 1;
    // Dimension 1 holds the rows and dimension 2 the columns. Three values in one dimension count
    // as 1 × 3, so they fit B2:D2 but not the column B2:B4, which needs an array of 3 × 1.
    const int64_t rows = oneRow ? 1 : array.bound(1).count;
    const int64_t columns = oneRow ? array.bound(1).count : array.bound(2).count;
    if (array.dimensions() > 2 || rows != block_.rowCount() || columns != block_.columnCount())
        throw DispatchError(DISP_E_BADINDEX, "an array of " + std::to_string(rows) + " × " + std::to_string(columns) +
                                                 " values does not fit the block " + where);
    // Check every element before changing any cell, so that a refused array leaves the sheet as it was.
    for (size_t i = 0; i < array.elementCount(); ++i)
        if (!isCellValueType(array.at(i).type()))
            throw DispatchError(DISP_E_TYPEMISMATCH, "a cell cannot hold this kind of value (" + where + ")");
    SheetCells& cells = sheet_->changeCells();
    for (int64_t r = 0; r < rows; ++r)
        for (int64_t c = 0; c < columns; ++c) {
            Variant element;
            if (oneRow) {
                // Clients choose their own lower bounds, so the offset is added to the array's:
                // the first value is at index 0 in an array from 0 and at 1 in an array from 1.
                const std::array<int32_t, 1> index{static_cast<int32_t>(array.bound(1).lowerBound + c)};
                array.getElement(index, element);
            } else {
                const std::array<int32_t, 2> index{static_cast<int32_t>(array.bound(1).lowerBound + r),
                                                   static_cast<int32_t>(array.bound(2).lowerBound + c)};
                array.getElement(index, element);
            }
            // The sizes were found equal above, so the offsets stay inside the block. An empty
            // element empties its cell, because set removes the entry.
            cells.set(static_cast<int32_t>(block_.firstRow + r), static_cast<int32_t>(block_.firstColumn + c),
                      std::move(element));
        }
}

}  // namespace movalt::automation::workbook
