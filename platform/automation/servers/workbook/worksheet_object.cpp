/*
 * Lets dispatch clients read, search, rename and activate one sheet. Cells are reached through
 * range(), which wraps a block in a RangeObject tied to this sheet. Code that changes cells gets
 * them from changeCells(), which clears the workbook's saved mark, as a rename does. The workbook
 * content is held weakly, so a sheet that outlives it still answers, but has no mark to clear, no
 * other names to compare with and nothing to activate.
 */
#include "platform/automation/servers/workbook/worksheet_object.h"

#include "platform/automation/dispatch_error.h"
#include "platform/automation/servers/workbook/range_object.h"
#include "platform/text.h"

namespace movalt::automation::workbook {

std::shared_ptr<const AutomationClass> WorksheetObject::automationClass()
{
    static const auto description = [] {
        auto sheet = std::make_shared<AutomationClass>("Worksheet", *Guid::parse("{8CA145A3-4535-43EF-959C-92D91480A13F}"),
                                                       "One sheet of a workbook: a grid of cells.");
        sheet->property("Name", VT_BSTR, "The sheet's name, unique in its workbook.",
                        reads<WorksheetObject>([](WorksheetObject& self, CallArguments&) {
                            return Variant::fromText(self.name_);
                        }),
                        writes<WorksheetObject>([](WorksheetObject& self, CallArguments&, const Variant& value) {
                            self.rename(value.text());
                        }));
        sheet->indexedProperty("Cells", VT_DISPATCH, {{"Row", VT_I4}, {"Column", VT_I4}},
                               "The cell at a row and a column, both counted from 1.",
                               reads<WorksheetObject>([](WorksheetObject& self, CallArguments& arguments) {
                                   const int32_t row = arguments.int32(0), column = arguments.int32(1);
                                   // Row and column are checked here because range() takes its
                                   // block as given.
                                   if (!isCell(row, column))
                                       throw DispatchError(DISP_E_BADINDEX, "there is no cell at row " + std::to_string(row) +
                                                                                ", column " + std::to_string(column));
                                   // A single cell is a block whose two corners coincide: row 2,
                                   // column 3 gives {2, 3, 2, 3}.
                                   return self.range({row, column, row, column});
                               }));
        sheet->indexedProperty("Range", VT_DISPATCH, {{"Address", VT_BSTR}},
                               "The cell or block of cells at an address such as \"A1\" or \"A1:C3\".",
                               reads<WorksheetObject>([](WorksheetObject& self, CallArguments& arguments) {
                                   const std::string address = arguments.text(0);
                                   const auto block = parseAddress(address);
                                   if (!block)
                                       throw DispatchError(DISP_E_BADINDEX, "\"" + address + "\" is not a cell address");
                                   return self.range(*block);
                               }));
        sheet->property("UsedRange", VT_DISPATCH, "The block from A1 to the last row and column that hold a value.",
                        reads<WorksheetObject>([](WorksheetObject& self, CallArguments&) {
                            // A sheet without values has no used block; cell A1 stands in, so the
                            // client gets a range in either case.
                            return self.range(self.cells_.usedBlock().value_or(CellBlock{1, 1, 1, 1}));
                        }));
        sheet->method("Find", VT_BOOL,
                      {{"What", VT_VARIANT},
                       {"Row", VT_BYREF | VT_I4, PARAMFLAG_FIN | PARAMFLAG_FOUT},
                       {"Column", VT_BYREF | VT_I4, PARAMFLAG_FIN | PARAMFLAG_FOUT}},
                      "Looks for the first cell, row by row, that holds a value; true when one does, with its row "
                      "and column.",
                      reads<WorksheetObject>([](WorksheetObject& self, CallArguments& arguments) {
                          const auto found = self.cells_.find(arguments[0]);
                          // Without a match Row and Column keep what the caller passed in, so only
                          // the returned false tells that they mean nothing.
                          if (!found) return Variant::fromBool(false);
                          // Parameter 0 is the value sought; 1 and 2 are the caller's variables,
                          // filled from the pair in the order row, column.
                          arguments.reference(1) = Variant::fromI4(found->first);
                          arguments.reference(2) = Variant::fromI4(found->second);
                          return Variant::fromBool(true);
                      }));
        sheet->method("Activate", VT_VOID, {}, "Makes this the sheet that its workbook saves as a text file.",
                      reads<WorksheetObject>([](WorksheetObject& self, CallArguments&) {
                          // A sheet does not store its position, so it finds itself in the
                          // workbook's list by address. The saved mark is left alone: activating
                          // does not count as a change.
                          if (const auto workbook = self.workbook_.lock())
                              for (size_t i = 0; i < workbook->sheets.size(); ++i)
                                  if (workbook->sheets[i].get() == &self) workbook->activeSheet = i;
                          return Variant();
                      }));
        return sheet;
    }();
    return description;
}

WorksheetObject::WorksheetObject(std::string name, std::weak_ptr<WorkbookContent> workbook)
    : DispatchObject(automationClass()), name_(std::move(name)), workbook_(std::move(workbook))
{
}

WorksheetObject::~WorksheetObject() = default;

// The mark is cleared when the reference is handed out, not when a cell is written. Call this for
// each change and use cells() for reading: a call that only reads would mark the workbook as
// changed, and a reference kept from an earlier call would not mark it again after a save.
SheetCells& WorksheetObject::changeCells()
{
    if (const auto workbook = workbook_.lock()) workbook->saved = false;
    return cells_;
}

// All checks come before the first assignment, so a refused name leaves both the sheet and the
// saved mark as they were.
void WorksheetObject::rename(const std::string& name)
{
    if (!isSheetName(name)) throw DispatchError(E_INVALIDARG, "\"" + name + "\" cannot name a sheet");
    if (const auto workbook = workbook_.lock()) {
        // Names that differ only in case count as equal. The sheet itself is skipped, so "Data"
        // can become "DATA", while another sheet called "data" blocks it.
        for (const auto& sheet : workbook->sheets)
            if (sheet.get() != this && platform::equalsNoCase(sheet->name(), name))
                throw DispatchError(E_INVALIDARG, "the workbook has a sheet named \"" + name + "\" already");
        // Reached for the current name too: setting the same name again still marks the workbook
        // as changed.
        workbook->saved = false;
    }
    name_ = name;
}

// Makes a new RangeObject on each call and gives it a counted reference to this sheet. The block
// is not checked here; callers pass one that isCell(), parseAddress() or usedBlock() vouches for.
Variant WorksheetObject::range(const CellBlock& block)
{
    const auto range = makeObject<RangeObject>(Ref<WorksheetObject>(this), block);
    return Variant::fromObject(VT_DISPATCH, range.get());
}

bool isSheetName(const std::string& name)
{
    return !name.empty() && name.size() <= 31 && name.find_first_of(":\\/?*[]") == std::string::npos;
}

}  // namespace movalt::automation::workbook
