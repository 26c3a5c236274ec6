#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include "designer/app/my_mdi_client.h"
#include "designer/app/plinth_frame.h"
#include "designer/app/property_link.h"
#include "designer/properties/property_sheet.h"
#include "designer/window/my_mdi_child.h"
#include "platform/message_box.h"
#include "platform/testing/scripted_ui.h"
#include "platform/testing/temp_dir.h"
#include "toolkit/testing/language_scan.h"
#include "toolkit/testing/qt_application.h"

namespace movalt::designer {
namespace {

using toolkit::testing::ShownText;

class NoLauncher : public ProgramLauncher {
public:
    std::optional<Text> start(const std::filesystem::path&, const std::string&) override { return std::nullopt; }
};

// Texts that read the same in French and in English: names (the program's, the document's, the
// script's functions and events), the kinds of control that both languages call alike.
const QStringList sameInBoth = {
    "OK", "Min", "Max", "On/Off", "Type", "Simple", "Drop Down", "Movalt Panelwright 1.2", "Dialog #1.kzh",
    "udNew", "udAddEdit", "udAddListBox", "udAddGauge", "udAddImage", "OnClick", "OnChange", "Id",
};

class PlinthLanguageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        toolkit::testing::qtApplication();
        files_ = {folder_.path() / "pavok.ini", folder_.path() / "vzpavok.ini"};
        PlinthSettings settings;
        settings.language = Language::English;
        frame_ = std::make_unique<TPlinthFrame>(settings, files_, launcher_, folder_.path());
        frame_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame_.get()));
        // A document with controls whose pages differ, and its property sheet open.
        whenModal([](QDialog* dialog) { dialog->reject(); });
        frame_->trigger(CommandId::New);
        window_ = frame_->client()->activeDocument();
        ASSERT_NE(window_, nullptr);
        window_->document().dialog.okCancel = true;
        for (auto [tool, at] : {std::pair{CommandId::ToolEdit, QPoint(40, 40)},
                                {CommandId::ToolListBox, QPoint(40, 110)},
                                {CommandId::ToolGauge, QPoint(180, 40)},
                                {CommandId::ToolImage, QPoint(180, 110)}}) {
            frame_->trigger(tool);
            QTest::mouseClick(window_->canvas(), Qt::LeftButton, {}, at);
        }
        ASSERT_EQ(window_->document().count(), 4u);
        ASSERT_NE(window_->findChild<PropertyLink*>()->sheet(), nullptr);
    }
    void TearDown() override
    {
        for (TMyMDIChild* window : frame_->client()->documents()) window->document().modified = false;
        frame_.reset();
        platform::setInterfaceLanguage(Language::French);
    }

    template <typename Action>
    static void whenModal(Action action)
    {
        QTimer::singleShot(0, [action] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) action(dialog);
        });
    }

    // The texts of the main window, of the open property sheet over the dialog and each of its
    // controls (some texts belong to one kind), of the document window, and of the dialogs that
    // the commands open: the dialog's properties and the about box.
    std::vector<ShownText> everyText()
    {
        std::vector<ShownText> texts = toolkit::testing::shownTexts({frame_.get()});
        PropertySheet* sheet = window_->findChild<PropertyLink*>()->sheet();
        std::vector<TMyControl*> objects{&window_->document().dialog};
        for (const auto& control : window_->document().controls()) objects.push_back(control.get());
        for (TMyControl* object : objects) {
            sheet->showObject(object);
            const auto shown = toolkit::testing::shownTexts({sheet});
            texts.insert(texts.end(), shown.begin(), shown.end());
        }
        const auto document = documentWindowTexts();
        texts.insert(texts.end(), document.begin(), document.end());
        for (CommandId command : {CommandId::DialogProperties, CommandId::About}) {
            bool seen = false;
            whenModal([&texts, &seen](QDialog* dialog) {
                seen = true;
                const auto shown = toolkit::testing::shownTexts({dialog});
                texts.insert(texts.end(), shown.begin(), shown.end());
                dialog->reject();
            });
            frame_->trigger(command);
            EXPECT_TRUE(seen) << static_cast<int>(command);
        }
        return texts;
    }

    // What the document window paints and asks: its design-time Cancel button, and the question
    // before a modified design closes (answered Cancel: it stays).
    std::vector<ShownText> documentWindowTexts()
    {
        const std::string cancel = window_->canvas()->cancelButton().caption.value_or("");
        std::vector<ShownText> texts{{"design-time Cancel button", QString::fromStdString(cancel)}};
        window_->document().modified = true;
        ui_.boxes.clear();
        ui_.boxAnswers.push_back(platform::mb::IdCancel);
        window_->close();
        EXPECT_EQ(ui_.boxes.size(), 1u);
        for (const auto& box : ui_.boxes) {
            texts.push_back({"question", QString::fromStdString(box.text)});
            texts.push_back({"question's title", QString::fromStdString(box.caption)});
        }
        window_->document().modified = false;
        return texts;
    }

    static std::string listed(const std::vector<ShownText>& texts)
    {
        QString list;
        for (const ShownText& shown : texts) list += shown.where + ": " + shown.text + "\n";
        return list.toStdString();
    }

    platform::testing::ScriptedUi ui_;
    platform::testing::TempDir folder_;
    PlinthFiles files_;
    NoLauncher launcher_;
    std::unique_ptr<TPlinthFrame> frame_;
    TMyMDIChild* window_ = nullptr;
};

TEST_F(PlinthLanguageTest, NoTextOfOneLanguageStaysAfterASwitchToTheOther)
{
    const auto english = everyText();
    ASSERT_GT(english.size(), 60u) << "the scan sees the menus, the sheet and the dialogs";
    frame_->trigger(CommandId::French);
    // Qt posts its widgets the news of a new translator.
    QCoreApplication::processEvents();
    const auto french = everyText();
    const auto left = toolkit::testing::textsShownInBoth(english, french, sameInBoth);
    EXPECT_TRUE(left.empty()) << listed(left);
    frame_->trigger(CommandId::English);
    QCoreApplication::processEvents();
    const auto back = toolkit::testing::textsShownInBoth(french, everyText(), sameInBoth);
    EXPECT_TRUE(back.empty()) << listed(back);
}

}  // namespace
}  // namespace movalt::designer
