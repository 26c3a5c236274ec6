#include "toolkit/about_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "toolkit/bitmap_control.h"
#include "toolkit/hlink_ctrl.h"
#include "toolkit/testing/qt_application.h"

namespace movalt::toolkit {
namespace {

TEST(AboutDialog, ShowsThePictureTheProgramAndTheTwoLinksInTheInterfaceLanguage)
{
    testing::qtApplication();
    platform::setInterfaceLanguage(platform::Language::English);
    const TAboutDialog dialog({5, {"About", "A Propos"}, 111, QStringLiteral("Movalt Panelwright 1.2")});
    EXPECT_EQ(dialog.objectName(), "dlg-5");
    const auto* name = dialog.findChild<QLabel*>(QStringLiteral("ctl-111"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "Movalt Panelwright 1.2");
    // The toolkit's widgets have no meta-object of their own: they are found by name.
    const auto* picture = dynamic_cast<TBitmapControl*>(dialog.findChild<QWidget*>(QStringLiteral("ctl-1")));
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->image(), nullptr);
    EXPECT_FALSE(picture->image()->isNull()) << "the makers' picture is part of the toolkit";
    const auto* mail = dynamic_cast<THLinkCtrl*>(dialog.findChild<QWidget*>(QStringLiteral("ctl-101")));
    const auto* web = dynamic_cast<THLinkCtrl*>(dialog.findChild<QWidget*>(QStringLiteral("ctl-102")));
    ASSERT_TRUE(mail && web);
    EXPECT_EQ(mail->GetActualHyperLink(), TAboutDialog::contactAddress);
    EXPECT_EQ(web->GetActualHyperLink(), TAboutDialog::webSite);

    struct Texts {
        platform::Language language;
        const char* title;
        const char* mail;
        const char* web;
    };
    for (const Texts& texts : {Texts{platform::Language::English, "About", "Send us an e-mail", "Visit our Web Site"},
                               Texts{platform::Language::French, "A Propos", "Envoyer une question", "Page Web Movalt"}}) {
        platform::setInterfaceLanguage(texts.language);
        EXPECT_EQ(dialog.windowTitle(), texts.title);
        EXPECT_EQ(mail->GetHyperLinkDescription(), texts.mail);
        EXPECT_EQ(web->GetHyperLinkDescription(), texts.web);
        EXPECT_EQ(mail->GetActualHyperLink(), TAboutDialog::contactAddress);
    }
}

}  // namespace
}  // namespace movalt::toolkit
