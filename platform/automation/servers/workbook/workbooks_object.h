/*
 * Declares the dispatch object that shows clients the open workbooks; it shares ownership of the
 * WorkbookList, which therefore lives at least as long as the object.
 */
#pragma once

#include <memory>

#include "platform/automation/dispatch_object.h"
#include "platform/automation/servers/workbook/workbook_model.h"

namespace movalt::automation::workbook {

// The open workbooks of the application.
class WorkbooksObject final : public DispatchObject {
public:
    explicit WorkbooksObject(std::shared_ptr<WorkbookList> list);

private:
    static std::shared_ptr<const AutomationClass> automationClass();
    ~WorkbooksObject() override;

    std::shared_ptr<WorkbookList> list_;
};

}  // namespace movalt::automation::workbook
