#include "toolkit/hlink_ctrl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "platform/testing/scripted_ui.h"
#include "platform/language.h"
#include "platform/testing/temp_dir.h"
#include "toolkit/hyperlink_target.h"
#include "toolkit/special_folders.h"
#include "toolkit/testing/qt_application.h"

using movalt::platform::testing::readFile;
using movalt::platform::testing::ScopedEnv;
using movalt::platform::testing::ScriptedUi;
using movalt::platform::testing::TempDir;
using movalt::toolkit::THLinkCtrl;

namespace {

class HLinkCtrlTest : public ::testing::Test {
protected:
    HLinkCtrlTest()
    {
        movalt::platform::setInterfaceLanguage(movalt::platform::Language::English);
        parent_.resize(400, 200);
    }
    ~HLinkCtrlTest() override { movalt::platform::setInterfaceLanguage(movalt::platform::Language::French); }

    // A link 200 pixels wide at (100, 10).
    THLinkCtrl* makeLink(const char* text, Qt::Alignment alignment = Qt::AlignLeft)
    {
        auto* link = new THLinkCtrl(&parent_, 301, text, 100, 10, 200, 24);
        link->setAlignment(alignment | Qt::AlignVCenter);
        return link;
    }

    void hover(THLinkCtrl* link, QPoint at)
    {
        QMouseEvent move(QEvent::MouseMove, at, link->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(link, &move);
    }

    QApplication& app_ = movalt::toolkit::testing::qtApplication();
    ScriptedUi ui_;
    QWidget parent_;
};

int textWidth(const THLinkCtrl* link)
{
    QFont font = link->font();
    font.setUnderline(true);
    return QFontMetrics(font).horizontalAdvance(link->text());
}

}  // namespace

TEST_F(HLinkCtrlTest, TheTargetIsShownOnlyWhenThereIsNoText)
{
    THLinkCtrl* empty = makeLink("");
    empty->SetHyperLink("https://movalt.example.org");
    EXPECT_EQ(empty->GetHyperLinkDescription(), "https://movalt.example.org");
    EXPECT_EQ(empty->GetActualHyperLink(), "https://movalt.example.org");

    THLinkCtrl* named = makeLink("Our lab");
    named->SetHyperLink("mailto:lab@example.org");
    EXPECT_EQ(named->GetHyperLinkDescription(), "Our lab");
    EXPECT_EQ(named->GetActualHyperLink(), "mailto:lab@example.org");

    named->SetHyperLink("https://b.org", "", false);
    EXPECT_EQ(named->GetHyperLinkDescription(), "Our lab") << "an empty description keeps the text";
}

TEST_F(HLinkCtrlTest, ShrinksToItsTextKeepingItsAlignmentAndNeverGrows)
{
    struct Case {
        Qt::Alignment alignment;
        const char* name;
    };
    for (const Case& c : {Case{Qt::AlignLeft, "left"}, Case{Qt::AlignRight, "right"}, Case{Qt::AlignHCenter, "centre"}}) {
        THLinkCtrl* link = makeLink("Home", c.alignment);
        const int width = textWidth(link);
        ASSERT_LT(width, 200);
        link->SetHyperLink("https://home.example.org", "", true);
        EXPECT_EQ(link->width(), width) << c.name;
        EXPECT_EQ(link->y(), 10) << c.name;
        EXPECT_EQ(link->height(), 24) << c.name;
        const int expectedLeft = c.alignment == Qt::AlignLeft    ? 100
                                 : c.alignment == Qt::AlignRight ? 300 - width
                                                                 : 100 + (200 - width) / 2;
        EXPECT_EQ(link->x(), expectedLeft) << c.name;
    }
    THLinkCtrl* wide = makeLink("A description far wider than the two hundred pixels of its field");
    wide->SetHyperLink("https://x.org");
    EXPECT_EQ(wide->geometry(), QRect(100, 10, 200, 24));
    THLinkCtrl* kept = makeLink("Home");
    kept->SetHyperLink("https://x.org", "", false);
    EXPECT_EQ(kept->width(), 200) << "without its flag it keeps its size";
}

TEST_F(HLinkCtrlTest, AClickOpensThroughTheUserServicesAndMarksTheLinkVisited)
{
    THLinkCtrl* link = makeLink("Home");
    link->SetHyperLink("https://home.example.org");
    parent_.show();
    EXPECT_EQ(link->textColor(), 0x00FF0000u);

    ui_.openUrlAnswer = false;
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui_.openedUrls.size() == 1; }));
    EXPECT_EQ(link->state(), 0) << "a failed open leaves the link unvisited";

    ui_.openUrlAnswer = true;
    hover(link, QPoint(5, 5));
    EXPECT_EQ(link->state(), 2);
    EXPECT_EQ(link->textColor(), 0x000000FFu);
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui_.openedUrls.size() == 2; }));
    EXPECT_EQ(ui_.openedUrls.back(), "https://home.example.org");
    EXPECT_EQ(link->state(), 1) << "opening ends the highlight too";
    EXPECT_EQ(link->textColor(), 0x00800080u);

    hover(link, QPoint(5, 5));
    EXPECT_EQ(link->state(), 2);
    hover(link, QPoint(link->width(), 5));
    EXPECT_EQ(link->state(), 1) << "the right edge is outside; the highlight gives back visited";
    EXPECT_TRUE(link->text() == "Home" && !link->hasSelectedText());
}

TEST_F(HLinkCtrlTest, ProgramsAndLaunchersAreNotOpened)
{
    TempDir dir;
    const auto program = dir.write("run.sh", "#!/bin/sh\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
    const auto launcher = dir.write("x.desktop", "[Desktop Entry]\n");
    const auto document = dir.write("report.pdf", "%PDF");
    THLinkCtrl* link = makeLink("Doc");
    for (const auto& refused : {program, launcher}) {
        link->SetHyperLink(refused.string());
        EXPECT_FALSE(link->Open()) << refused;
    }
    EXPECT_TRUE(ui_.openedUrls.empty());
    link->SetHyperLink(document.string());
    EXPECT_TRUE(link->Open());
    link->SetHyperLink("file://" + document.string());
    EXPECT_TRUE(link->Open());
    EXPECT_EQ(ui_.openedUrls.size(), 2u);
}

TEST_F(HLinkCtrlTest, TheContextMenuOffersTheLinksCommandsBesideTheKeyboardPoint)
{
    THLinkCtrl* link = makeLink("Home");
    link->SetHyperLink("https://home.example.org");
    parent_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent_));
    hover(link, QPoint(5, 5));

    QStringList entries;
    QPoint shownAt;
    int stateWhileOpen = -1;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        shownAt = menu->pos();
        stateWhileOpen = link->state();
        for (QAction* action : menu->actions())
            entries << (action->isSeparator() ? QStringLiteral("-") : action->objectName() + u' ' + action->text());
        menu->close();
    });
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(0, 0), link->mapToGlobal(QPoint(0, 0)));
    QApplication::sendEvent(link, &request);
    EXPECT_EQ(entries, QStringList({"cmd-32776 &Open", "-", "cmd-32771 Copy Shor&tcut", "-",
                                    "cmd-32774 Add to &Favorites", "cmd-32775 Add to &Desktop", "-",
                                    "cmd-32773 P&roperties"}));
    EXPECT_EQ(shownAt, link->mapToGlobal(QPoint(5, 5)));
    EXPECT_EQ(stateWhileOpen, 0) << "the menu ends the highlight";

    movalt::platform::setInterfaceLanguage(movalt::platform::Language::French);
    QString first;
    QTimer::singleShot(0, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            first = menu->actions().at(0)->text();
            menu->close();
        }
    });
    QApplication::sendEvent(link, &request);
    EXPECT_EQ(first, "&Ouvrir") << "the menu speaks the interface language";
}

TEST_F(HLinkCtrlTest, CopiesAndStoresItsShortcut)
{
    TempDir home;
    std::filesystem::create_directories(home / "Desktop");
    ScopedEnv homeVar("HOME", home.path().string());
    ScopedEnv data("XDG_DATA_HOME", (home / "data").string());
    ScopedEnv config("XDG_CONFIG_HOME", (home / "config").string());

    THLinkCtrl* link = makeLink("Home");
    link->SetHyperLink("https://home.example.org");
    link->runCommand(THLinkCtrl::copyShortcutCommand);
    EXPECT_EQ(ui_.clipboard, "https://home.example.org");

    const std::string content = "[InternetShortcut]\r\nURL=https://home.example.org\r\n";
    link->runCommand(THLinkCtrl::addToFavoritesCommand);
    EXPECT_EQ(readFile(home / "data/movalt/Favorites/Home.URL"), content);
    link->runCommand(THLinkCtrl::addToDesktopCommand);
    EXPECT_EQ(readFile(home / "Desktop/Home.URL"), content);

    link->setText("../../escape");
    EXPECT_FALSE(link->AddToSpecialFolder(movalt::toolkit::favoritesFolder));
    EXPECT_FALSE(std::filesystem::exists(home / "data/escape.URL"));
    EXPECT_TRUE(ui_.boxes.empty());
}

TEST_F(HLinkCtrlTest, PropertiesShowTheDescriptionAndTheAddressReadOnly)
{
    THLinkCtrl* link = makeLink("Our lab");
    link->SetHyperLink("https://lab.example.org");
    QString title, tab, description, address;
    bool readOnly = false;
    QTimer::singleShot(0, [&] {
        QWidget* sheet = QApplication::activeModalWidget();
        if (!sheet) return;
        title = sheet->windowTitle();
        tab = sheet->findChild<QTabWidget*>()->tabText(0);
        auto* text = sheet->findChild<QPlainTextEdit*>("ctl-1005");
        auto* edit = sheet->findChild<QLineEdit*>("ctl-1007");
        description = text->toPlainText();
        address = edit->text();
        readOnly = text->isReadOnly() && edit->isReadOnly();
        static_cast<QDialog*>(sheet)->accept();
    });
    link->runCommand(THLinkCtrl::propertiesCommand);
    EXPECT_EQ(title, "Properties");
    EXPECT_EQ(tab, "General");
    EXPECT_EQ(description, "Our lab");
    EXPECT_EQ(address, "https://lab.example.org");
    EXPECT_TRUE(readOnly);
}

TEST_F(HLinkCtrlTest, PaintsTheTextInItsStateColourWithAShadowUnderTheMouse)
{
    THLinkCtrl* link = makeLink("MMMMMMMM");
    link->setStyleSheet({});
    auto count = [](const QImage& image, QColor colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour.rgb();
        return n;
    };
    const QColor shadow = link->palette().color(QPalette::Dark);
    QImage normal = link->grab().toImage();
    EXPECT_GT(count(normal, QColor(0, 0, 255)), 20) << "pure blue link text";
    EXPECT_EQ(count(normal, shadow), 0);
    EXPECT_EQ(normal.pixel(link->width() - 1, 0), link->palette().color(QPalette::Window).rgb());
    link->HighLight(true);
    QImage hot = link->grab().toImage();
    EXPECT_GT(count(hot, QColor(255, 0, 0)), 20) << "red under the mouse";
    EXPECT_GT(count(hot, shadow), 5) << "with its shadow";
    link->SetUseShadow(false);
    EXPECT_EQ(count(link->grab().toImage(), shadow), 0);
}

TEST(HyperlinkTarget, AddressesKeepTheirSchemeAndPathsBecomeFiles)
{
    using movalt::toolkit::linkTargetUrl;
    EXPECT_EQ(linkTargetUrl("https://lab.example.org/a?b=1").toString(), "https://lab.example.org/a?b=1");
    EXPECT_EQ(linkTargetUrl("mailto:lab@example.org").scheme(), "mailto");
    EXPECT_EQ(linkTargetUrl("/data/gait trials/report.pdf").toLocalFile(), "/data/gait trials/report.pdf");
    EXPECT_TRUE(linkTargetUrl("C:\\data\\x.pdf").isLocalFile()) << "a drive letter is no scheme";
    EXPECT_FALSE(movalt::toolkit::mayOpenLinkTarget(""));
}
