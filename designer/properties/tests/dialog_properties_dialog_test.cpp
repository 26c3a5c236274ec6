#include "designer/properties/dialog_properties_dialog.h"

#include "../../tests/sample_documents.h"
#include "platform/testing/scripted_ui.h"
#include "toolkit/testing/modal_dialog.h"
#include "toolkit/testing/qt_application.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace movalt::designer {
namespace {

using toolkit::testing::whenShown;

TEST(DialogPropertiesDialog, OkStoresTheTypedFields)
{
    toolkit::testing::qtApplication();
    platform::testing::ScriptedUi ui;
    DialogDocument document = testing::smallDocument();
    whenShown<DialogPropertiesDialog>([](DialogPropertiesDialog* dialog) {
        auto* title = dialog->findChild<QLineEdit*>("ctl-101");
        title->selectAll();
        QTest::keyClicks(title, "Gait trial");
        QTest::mouseClick(dialog->findChild<QPushButton*>("ctl-1"), Qt::LeftButton);
    });
    EXPECT_TRUE(editDialogProperties(nullptr, document, Language::English));
    EXPECT_EQ(document.dialog.caption, "Gait trial");
    EXPECT_TRUE(document.modified);
}

}  // namespace
}  // namespace movalt::designer
