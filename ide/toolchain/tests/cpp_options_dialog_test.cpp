/*
 * Checks that the options dialog fills its controls from a CppSettings and writes them back only
 * when it is accepted. The test edits and rejects one dialog, then edits and accepts a second one
 * built on the same settings object.
 */
#include "ide/toolchain/cpp_options_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "toolkit/testing/qt_application.h"

namespace movalt::ide {
namespace {

template <typename Widget>
Widget* control(QDialog& dialog, int id)
{
    // Controls are found by object name: id 105 looks for "ctl-105", and a child of another widget
    // class does not match.
    auto* widget = dialog.findChild<Widget*>(QStringLiteral("ctl-%1").arg(id));
    EXPECT_NE(widget, nullptr) << id;
    return widget;
}

TEST(CppOptionsDialogTest, ShowsTheSettingsAndStoresThemOnlyOnOk)
{
    toolkit::testing::qtApplication();
    CppSettings settings;
    settings.includePath = "/sdk/include";
    settings.instructionSet = 5;
    settings.alignment = 4;
    settings.target = 0;
    settings.buildType = 3;
    {
        // The inner scope destroys the rejected dialog before the check that follows, so a write
        // from its destructor would be noticed too.
        CppOptionsDialog dialog(settings);
        EXPECT_EQ(control<QLineEdit>(dialog, 101)->text(), "/sdk/include");
        EXPECT_EQ(control<QComboBox>(dialog, 105)->currentText(), "Pentium");
        EXPECT_EQ(control<QComboBox>(dialog, 107)->currentText(), "Quad Word (8-byte)");
        EXPECT_EQ(control<QComboBox>(dialog, 114)->currentText(), "Movalt Extension (dll)");
        EXPECT_EQ(control<QComboBox>(dialog, 115)->currentText(), "Dyanamic Debug");
        control<QLineEdit>(dialog, 117)->setText("TRACE=1");
        dialog.reject();
    }
    EXPECT_TRUE(settings.define.empty());

    CppOptionsDialog dialog(settings);
    control<QLineEdit>(dialog, 117)->setText("TRACE=1");
    control<QComboBox>(dialog, 114)->setCurrentIndex(5);
    // A list position is not the stored value here: index 0 must come back as 3.
    control<QComboBox>(dialog, 105)->setCurrentIndex(0);
    control<QCheckBox>(dialog, 116)->setChecked(true);
    dialog.accept();
    EXPECT_EQ(settings.define, "TRACE=1");
    EXPECT_EQ(settings.target, 5);
    EXPECT_EQ(settings.instructionSet, 3);
    // Alignment and include path were not edited, so accepting must leave them as they were.
    EXPECT_EQ(settings.alignment, 4);
    EXPECT_TRUE(settings.incrementalLinker);
    EXPECT_EQ(settings.includePath, "/sdk/include");
}

}  // namespace
}  // namespace movalt::ide
