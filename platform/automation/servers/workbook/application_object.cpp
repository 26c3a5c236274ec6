#include "platform/automation/servers/workbook/application_object.h"

#include "platform/automation/servers/workbook/workbook_object.h"
#include "platform/automation/servers/workbook/workbooks_object.h"

namespace movalt::automation::workbook {

const ClassId& ApplicationObject::classId()
{
    static const ClassId id = *Guid::parse("{D1871D5B-F407-4CC3-A008-AC714714D8F0}");
    return id;
}

std::shared_ptr<const AutomationClass> ApplicationObject::automationClass()
{
    static const auto description = [] {
        auto application = std::make_shared<AutomationClass>(
            "Application", classId(), "The workbook application: open, fill and save workbooks of values.");
        application->property("Name", VT_BSTR, "The application's name.",
                              reads<ApplicationObject>([](ApplicationObject&, CallArguments&) {
                                  return Variant::fromText("Movalt Workbook");
                              }));
        application->property("Version", VT_BSTR, "The application's version.",
                              reads<ApplicationObject>([](ApplicationObject&, CallArguments&) {
                                  return Variant::fromText("1.0");
                              }));
        application->property("Visible", VT_BOOL,
                              "Whether the application would show itself; it has no window, so this is only kept.",
                              reads<ApplicationObject>([](ApplicationObject& self, CallArguments&) {
                                  return Variant::fromBool(self.visible_);
                              }),
                              writes<ApplicationObject>([](ApplicationObject& self, CallArguments&, const Variant& value) {
                                  self.visible_ = value.integer() != 0;
                              }));
        application->property("Workbooks", VT_DISPATCH, "The open workbooks.",
                              reads<ApplicationObject>([](ApplicationObject& self, CallArguments&) {
                                  const auto books = makeObject<WorkbooksObject>(self.workbooks_);
                                  return Variant::fromObject(VT_DISPATCH, books.get());
                              }));
        application->property("ActiveWorkbook", VT_DISPATCH,
                              "The workbook opened last, or nothing when none is open.",
                              reads<ApplicationObject>([](ApplicationObject& self, CallArguments&) {
                                  const auto& books = self.workbooks_->books;
                                  return books.empty() ? Variant() : Variant::fromObject(VT_DISPATCH, books.back().get());
                              }));
        application->method("Quit", VT_VOID, {}, "Closes every workbook without saving it.",
                            reads<ApplicationObject>([](ApplicationObject& self, CallArguments&) {
                                self.workbooks_->books.clear();
                                self.visible_ = false;
                                return Variant();
                            }));
        return application;
    }();
    return description;
}

ApplicationObject::ApplicationObject()
    : DispatchObject(automationClass()), workbooks_(std::make_shared<WorkbookList>())
{
}

ApplicationObject::~ApplicationObject() = default;

}  // namespace movalt::automation::workbook
