#pragma once

#include <memory>
#include <string>

#include "platform/automation/dispatch_object.h"
#include "platform/automation/servers/workbook/sheet_cells.h"
#include "platform/automation/servers/workbook/workbook_model.h"

namespace movalt::automation::workbook {

// One sheet of a workbook: its name and its cells.
class WorksheetObject final : public DispatchObject {
public:
    WorksheetObject(std::string name, std::weak_ptr<WorkbookContent> workbook);

    const std::string& name() const { return name_; }
    const SheetCells& cells() const { return cells_; }
    // Changes the cells and marks the workbook as changed.
    SheetCells& changeCells();

private:
    static std::shared_ptr<const AutomationClass> automationClass();
    ~WorksheetObject() override;
    void rename(const std::string& name);
    Variant range(const CellBlock& block);

    std::string name_;
    SheetCells cells_;
    std::weak_ptr<WorkbookContent> workbook_;
};

// Whether a text can name a sheet: 1 to 31 characters, none of : \ / ? * [ ].
bool isSheetName(const std::string& name);

}  // namespace movalt::automation::workbook
