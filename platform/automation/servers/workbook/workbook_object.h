#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/automation/dispatch_object.h"
#include "platform/automation/servers/workbook/sheet_cells.h"
#include "platform/automation/servers/workbook/workbook_model.h"

namespace movalt::automation::workbook {

// A workbook: its sheets, the file it was opened from or saved as (a text file of values
// separated by commas, one sheet per file: the active one), and whether it changed since.
class WorkbookObject final : public DispatchObject {
public:
    // A new workbook with sheetCount empty sheets.
    WorkbookObject(std::string name, std::weak_ptr<WorkbookList> list, int32_t sheetCount);
    // A workbook of one sheet holding the cells read from a file.
    WorkbookObject(const std::filesystem::path& file, std::weak_ptr<WorkbookList> list, SheetCells cells);

    const std::string& name() const { return name_; }

private:
    static std::shared_ptr<const AutomationClass> automationClass();
    ~WorkbookObject() override;
    void saveAs(const std::filesystem::path& file, char separator);
    void close(bool saveChanges);

    std::string name_;
    std::filesystem::path fullName_;
    char separator_ = ',';
    std::shared_ptr<WorkbookContent> content_;
    std::weak_ptr<WorkbookList> list_;
};

// The separator of a text file that a call names (an optional argument at index): a comma when
// none is given; throws DispatchError for anything but one character other than a quote or a
// line break.
char separatorArgument(const CallArguments& arguments, size_t index);

}  // namespace movalt::automation::workbook
