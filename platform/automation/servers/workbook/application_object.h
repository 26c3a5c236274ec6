#pragma once

#include <memory>

#include "platform/automation/dispatch_object.h"
#include "platform/automation/servers/workbook/workbook_model.h"

namespace movalt::automation::workbook {

// The object that clients create: the application and its open workbooks.
class ApplicationObject final : public DispatchObject {
public:
    static const ClassId& classId();

    ApplicationObject();

private:
    static std::shared_ptr<const AutomationClass> automationClass();
    ~ApplicationObject() override;

    std::shared_ptr<WorkbookList> workbooks_;
    bool visible_ = false;
};

}  // namespace movalt::automation::workbook
