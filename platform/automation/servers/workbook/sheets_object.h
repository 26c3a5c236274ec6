#pragma once

#include <memory>
#include <string>

#include "platform/automation/dispatch_object.h"
#include "platform/automation/servers/workbook/workbook_model.h"

namespace movalt::automation::workbook {

// The sheets of one workbook.
class SheetsObject final : public DispatchObject {
public:
    explicit SheetsObject(std::shared_ptr<WorkbookContent> workbook);

private:
    static std::shared_ptr<const AutomationClass> automationClass();
    ~SheetsObject() override;

    std::shared_ptr<WorkbookContent> workbook_;
};

// Appends a sheet to a workbook, named SheetN when no name is given; throws DispatchError for a
// name that cannot name a sheet or that another sheet has.
Ref<WorksheetObject> appendSheet(const std::shared_ptr<WorkbookContent>& workbook, std::string name = {});

}  // namespace movalt::automation::workbook
