/*
 * Switches the running main window between English and French and checks that no text shown before
 * a switch is still shown after it. The fixture starts the application in English on one script.
 * The test collects the texts of the window, the find box and five modal dialogs, switches the
 * language, and collects them again. Two collections in a row are then compared, and a text found
 * in both must be in the list of shared texts. The interpreter and the language number outlive the
 * application, so the fixture sets them before building it and resets them after destroying it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include "engine/messages.h"
#include "ide/app/application.h"
#include "ide/app/main_frame.h"
#include "ide/windows/find_replace_dialog.h"
#include "platform/testing/scripted_ui.h"
#include "platform/testing/temp_dir.h"
#include "runtime/interpreter.h"
#include "toolkit/testing/language_scan.h"
#include "toolkit/testing/qt_application.h"

namespace movalt::ide {
namespace {

using toolkit::testing::ShownText;

// Texts that read the same in French and in English: names, and words both languages share.
const QStringList sameInBoth = {
    "Movalt", "Movalt 4.6.0", "Movalt Extension", "OK", "Informations", "Version Fran\u00e7aise", "English Version",
    "&Cascade", "&Horizontal", "&Index", "&Options", "CAP", "NUM", "OVR",
};

class InterfaceLanguageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        toolkit::testing::qtApplication();
        InitInterpreter(nullptr);
        // 1 is English and 0 French. The first collection is taken before any switch, so the start
        // has to be English.
        _set_lang(1);
        std::filesystem::create_directories(dir_ / "program");
        const std::string script = dir_.write("walk.kzs", "var n;\n").string();
        // The recent-file entry names the script, in either language.
        sameInBoth_ << QString::fromStdString("&1 " + script);
        app_ = std::make_unique<TMDIFileApp>(settingsForProgram(dir_ / "program"), std::vector<std::string>{script});
        app_->InitMainWindow();
        app_->show();
        // A fatal failure in SetUp keeps the test body from running, so no scan is made of a
        // half-started window.
        ASSERT_TRUE(QTest::qWaitFor([this] { return app_->started(); }, 5000));
    }
    void TearDown() override
    {
        // The reverse of the set-up order: the application is destroyed while the interpreter is
        // still open.
        app_.reset();
        CloseInterpreter();
        _set_lang(0);
    }

    // The texts of the main window (its menus, tool bar, docks and status bar), of the find box
    // and of every dialog that a command of the window opens.
    std::vector<ShownText> everyText()
    {
        // Replace rather than Find: Find leaves the replacement field hidden, and its texts would
        // escape the scan.
        app_->trigger(CommandId::Replace);
        std::vector<ShownText> texts = toolkit::testing::shownTexts({app_->frame(), app_->finder()});
        app_->finder()->hide();
        for (CommandId command : {CommandId::About, CommandId::TipOfTheDay, CommandId::InstallExtension,
                                  CommandId::UninstallExtension, CommandId::GotoLine}) {
            bool seen = false;
            // The command below returns once its dialog has closed. This timer fires inside the
            // dialog's own event loop, reads its texts and rejects it, which lets the trigger
            // return.
            QTimer::singleShot(0, [&texts, &seen] {
                auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (!dialog) return;
                seen = true;
                const auto shown = toolkit::testing::shownTexts({dialog});
                texts.insert(texts.end(), shown.begin(), shown.end());
                dialog->reject();
            });
            app_->trigger(command);
            EXPECT_TRUE(seen) << static_cast<int>(command);
        }
        return texts;
    }

    // Qt posts its widgets the news of a new translator: the switch ends once they have it.
    void switchTo(CommandId language)
    {
        app_->trigger(language);
        QCoreApplication::processEvents();
    }

    // One line per text, with the place it was found, for the failure message.
    static QString listed(const std::vector<ShownText>& texts)
    {
        QString list;
        for (const ShownText& shown : texts) list += shown.where + ": " + shown.text + "\n";
        return list;
    }

    platform::testing::TempDir dir_;
    // Members are initialised in the order of their declaration: dir_ has to stay above this line,
    // which uses its path.
    platform::testing::ScopedEnv documents_{"XDG_DOCUMENTS_DIR", (dir_ / "documents").string()};
    platform::testing::ScriptedUi ui_;
    std::unique_ptr<TMDIFileApp> app_;
    // A copy for each test, because SetUp adds the entry with that test's temporary path.
    QStringList sameInBoth_ = sameInBoth;
};

TEST_F(InterfaceLanguageTest, NoTextOfOneLanguageStaysAfterASwitchToTheOther)
{
    const auto english = everyText();
    // Two empty scans have no text in common, so without this check a scan that found nothing
    // would pass.
    ASSERT_GT(english.size(), 100u) << "the scan sees the menus and the dialogs";
    switchTo(CommandId::French);
    const auto french = everyText();
    EXPECT_TRUE(toolkit::testing::textsShownInBoth(english, french, sameInBoth_).empty())
        << listed(toolkit::testing::textsShownInBoth(english, french, sameInBoth_)).toStdString();
    switchTo(CommandId::English);
    // Compared with the French texts, not the first English ones: this catches French left behind
    // on the way back.
    const auto again = everyText();
    EXPECT_TRUE(toolkit::testing::textsShownInBoth(french, again, sameInBoth_).empty())
        << listed(toolkit::testing::textsShownInBoth(french, again, sameInBoth_)).toStdString();
}

}  // namespace
}  // namespace movalt::ide
