/*
 * Presents the sheets of a workbook as a collection and creates new ones. The collection object
 * holds no list of its own: it shares the workbook's content, so a sheet added through one
 * collection shows up in the others at once. New sheets, whether asked for by a client or made
 * while a workbook is being constructed, come from appendSheet, which sees to it that names stay
 * unique.
 */
#include "platform/automation/servers/workbook/sheets_object.h"

#include "platform/automation/dispatch_error.h"
#include "platform/automation/servers/workbook/collection_index.h"
#include "platform/automation/servers/workbook/worksheet_object.h"
#include "platform/text.h"

namespace movalt::automation::workbook {

std::shared_ptr<const AutomationClass> SheetsObject::automationClass()
{
    static const auto description = [] {
        auto sheets = std::make_shared<AutomationClass>("Sheets", *Guid::parse("{7794C1F6-BB8C-423D-9B19-E149502E809C}"),
                                                        "The sheets of a workbook, in their order.");
        sheets->property("Count", VT_I4, "How many sheets the workbook has.",
                         reads<SheetsObject>([](SheetsObject& self, CallArguments&) {
                             return Variant::fromI4(static_cast<int32_t>(self.workbook_->sheets.size()));
                         }));
        sheets->indexedProperty("Item", VT_DISPATCH, {{"Index", VT_VARIANT}},
                                "A sheet by its number (from 1) or its name.",
                                reads<SheetsObject>([](SheetsObject& self, CallArguments& arguments) {
                                    const auto& list = self.workbook_->sheets;
                                    // Throws when nothing matches, so the position is within the
                                    // list when it is used below.
                                    const size_t index = collectionIndex(
                                        arguments[0], list.size(), [&list](size_t i) { return list[i]->name(); }, "sheet");
                                    return Variant::fromObject(VT_DISPATCH, list[index].get());
                                }));
        sheets->method("Add", VT_DISPATCH, {{"Name", VT_BSTR, PARAMFLAG_FIN | PARAMFLAG_FOPT}},
                       "Adds a sheet after the last one, named SheetN unless a name is given.",
                       reads<SheetsObject>([](SheetsObject& self, CallArguments& arguments) {
                           // An empty text makes appendSheet generate a name.
                           const auto sheet = appendSheet(self.workbook_, arguments.text(0));
                           return Variant::fromObject(VT_DISPATCH, sheet.get());
                       }));
        return sheets;
    }();
    return description;
}

// Sharing ownership of the content keeps the sheets reachable through this collection even after
// the workbook object is gone.
SheetsObject::SheetsObject(std::shared_ptr<WorkbookContent> workbook)
    : DispatchObject(automationClass()), workbook_(std::move(workbook))
{
}

SheetsObject::~SheetsObject() = default;

Ref<WorksheetObject> appendSheet(const std::shared_ptr<WorkbookContent>& workbook, std::string name)
{
    // Ignores case, as the lookup by name in Item does; otherwise "Data" and "data" could both
    // exist and Item would only ever find the first.
    auto taken = [&workbook](const std::string& candidate) {
        for (const auto& sheet : workbook->sheets)
            if (platform::equalsNoCase(sheet->name(), candidate)) return true;
        return false;
    };
    if (name.empty()) {
        // The counter rises with each try and is never set back. If a client has already named a
        // sheet "Sheet1", the first generated name is "Sheet2".
        do name = "Sheet" + std::to_string(++workbook->sheetsMade);
        while (taken(name));
    } else if (!isSheetName(name)) {
        throw DispatchError(E_INVALIDARG, "\"" + name + "\" cannot name a sheet");
    } else if (taken(name)) {
        throw DispatchError(E_INVALIDARG, "the workbook has a sheet named \"" + name + "\" already");
    }
    auto sheet = makeObject<WorksheetObject>(name, workbook);
    workbook->sheets.push_back(sheet);
    // Adding a sheet counts as a change, so the constructors of WorkbookObject set the flag back
    // once their first sheets are in place.
    workbook->saved = false;
    return sheet;
}

}  // namespace movalt::automation::workbook
