#include "toolkit/ui_text.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>

#include "toolkit/testing/language_scan.h"
#include "toolkit/testing/qt_application.h"

namespace movalt::toolkit {
namespace {

using platform::Language;

class UiTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::qtApplication();
        platform::setInterfaceLanguage(Language::English);
    }
    void TearDown() override { platform::setInterfaceLanguage(Language::French); }
};

TEST_F(UiTextTest, WindowsShowTheirTextsAgainAtEverySwitchWhileTheyLive)
{
    int shown = 0;
    auto label = std::make_unique<QLabel>();
    followLanguage(label.get(), [&shown, &label] {
        ++shown;
        label->setText(uiText({"Find:", "Rechercher :"}));
    });
    EXPECT_EQ(label->text(), "Find:") << "shown at once";
    platform::setInterfaceLanguage(Language::French);
    EXPECT_EQ(label->text(), "Rechercher :");
    platform::setInterfaceLanguage(Language::English);
    EXPECT_EQ(label->text(), "Find:");
    EXPECT_EQ(shown, 3);

    label.reset();
    platform::setInterfaceLanguage(Language::French);
    EXPECT_EQ(shown, 3) << "a window that went is not asked";
}

// Qt's own texts (standard buttons) follow the interface language too; the scan of a window's
// texts finds none left from the other language.
TEST_F(UiTextTest, QtsOwnTextsFollowAndTheScanSeesEveryText)
{
    QDialog dialog;
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes, &dialog);
    auto* stuck = new QLabel(QStringLiteral("Stays English"), &dialog);
    auto* name = new QLabel(QStringLiteral("Movalt"), &dialog);
    (void)name;
    followLanguage(&dialog, [&dialog] { dialog.setWindowTitle(uiText({"Options of the trial", "Options de l'essai"})); });
    const auto english = testing::shownTexts({&dialog});

    platform::setInterfaceLanguage(Language::French);
    QCoreApplication::processEvents();
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), "Annuler");
    EXPECT_EQ(buttons->button(QDialogButtonBox::Yes)->text(), "&Oui");
    const auto french = testing::shownTexts({&dialog});
    const auto left = testing::textsShownInBoth(english, french, {"OK", "Movalt"});
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].text, "Stays English");
    EXPECT_EQ(left[0].where, "QLabel text");
    stuck->setText(QStringLiteral("Reste"));

    platform::setInterfaceLanguage(Language::English);
    QCoreApplication::processEvents();
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), "Cancel");
    EXPECT_EQ(dialog.windowTitle(), "Options of the trial");
}

}  // namespace
}  // namespace movalt::toolkit
