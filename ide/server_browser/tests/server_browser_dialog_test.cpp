// The browser driven through its controls, over the server the build ships and over registrations
// that cannot give an object. The code it pastes is run by the run-time program.
#include "ide/server_browser/server_browser_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <fstream>

#include "engine/messages.h"
#include "ide/script_editor.h"
#include "platform/message_box.h"
#include "platform/testing/scripted_ui.h"
#include "platform/testing/temp_dir.h"
#include "runtime/tests/vantor_process.h"
#include "toolkit/testing/qt_application.h"

namespace movalt::ide {
namespace {

namespace rt = runtime::testing;

// The registry file that the build puts next to its programs. Tests that use it need the build's
// bin folder to be complete.
const std::filesystem::path shippedRegistry = std::filesystem::path(MOVALT_BINARY_DIR) / "bin" / "registry.ini";

// Controls are reached by number, as the dialog names its widgets "ctl-" plus the id. The memory
// belongs to the fixture and not to a dialog, so two dialogs opened in one test share it, while
// separate tests do not.
class ServerBrowserTest : public ::testing::Test {
protected:
    template <class Widget>
    static Widget* control(QDialog& dialog, int id)
    {
        // The widget type is part of the search: id 108 asked for as a QComboBox finds "ctl-108"
        // only if it is a combo box. The id is printed when nothing matches.
        auto* widget = dialog.findChild<Widget*>(QStringLiteral("ctl-%1").arg(id));
        EXPECT_NE(widget, nullptr) << id;
        return widget;
    }

    static void click(QDialog& dialog, int id) { QTest::mouseClick(control<QPushButton>(dialog, id), Qt::LeftButton); }

    static QStringList items(QComboBox* box)
    {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
        return texts;
    }

    // Selects an entry as a user would. Qt emits activated only for user interaction, so
    // setCurrentIndex alone would not reach a slot connected to that signal, and it is emitted by
    // hand.
    static void choose(QDialog& dialog, int comboId, const QString& text)
    {
        auto* box = control<QComboBox>(dialog, comboId);
        const int index = box->findText(text);
        // This ASSERT leaves the helper, not the calling test, which goes on with the old
        // selection after the failure is recorded.
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    // Qt needs the application object before the first widget is made. Holding it as a member
    // guarantees that for every test body.
    QApplication& application_ = toolkit::testing::qtApplication();
    ServerBrowserMemory memory_;
};

TEST_F(ServerBrowserTest, PastedWrappersOfTheShippedServerRunInTheRunTimeProgram)
{
    ScriptEditor script;
    // The main window's paste command, as it reaches a script.
    const auto pasteIntoScript = [&script] { script.replaceSelectedText(QApplication::clipboard()->text() + "\n"); };
    // Paste works in two steps: button 112 puts the code on the clipboard, then the dialog calls
    // this function, which reads the clipboard. The clipboard must therefore be filled before the
    // call.
    ServerBrowserDialog dialog(automation::ServerRegistry({shippedRegistry}), memory_, pasteIntoScript);
    dialog.show();

    auto* servers = control<QComboBox>(dialog, 108);
    EXPECT_TRUE(servers->currentText().endsWith(QStringLiteral(" |Movalt.Workbook|"))) << servers->currentText().toStdString();
    // Inspecting creates the object and fills the lists. The hidden message label shows that it
    // succeeded.
    click(dialog, 104);
    EXPECT_FALSE(dialog.findChild<QLabel*>(QStringLiteral("message"))->isVisibleTo(&dialog));
    // The suggested prefix comes from the ProgID: Movalt.Workbook gives "mov", which then starts
    // the names of the generated functions.
    EXPECT_EQ(control<QLineEdit>(dialog, 113)->text(), QStringLiteral("mov"));
    const QStringList properties = items(control<QComboBox>(dialog, 111));
    EXPECT_TRUE(properties.contains(QStringLiteral("Name")) && properties.contains(QStringLiteral("Workbooks")));
    // Before a property is chosen the label holds just the number of properties. Afterwards it
    // holds position and number.
    EXPECT_EQ(control<QLabel>(dialog, 110)->text(), QString::number(properties.size()));
    EXPECT_EQ(items(control<QComboBox>(dialog, 106)), QStringList{QStringLiteral("Quit")});
    // The third count: every function that the type information describes.
    EXPECT_EQ(control<QLabel>(dialog, 116)->text(), QStringLiteral("1"));
    EXPECT_TRUE(dialog.code().contains(QStringLiteral("Function movInit_Movalt_Workbook()")));

    // The declaration and starter, then one property's and one method's wrapper, each at the caret.
    click(dialog, 112);
    EXPECT_EQ(QApplication::clipboard()->text(), dialog.code());
    choose(dialog, 111, QStringLiteral("Name"));
    // The position counts from 1, so index 0 of 5 properties would read "1/5".
    EXPECT_EQ(control<QLabel>(dialog, 110)->text(), QStringLiteral("%1/%2").arg(properties.indexOf("Name") + 1).arg(properties.size()));
    EXPECT_TRUE(dialog.code().contains(QStringLiteral("Function movGetName()")));
    click(dialog, 112);
    choose(dialog, 106, QStringLiteral("Quit"));
    EXPECT_TRUE(dialog.code().contains(QStringLiteral("Procedure movQuit()")));
    click(dialog, 112);
    // Each paste replaces the remembered code, so this is the wrapper of Quit and not all three
    // pastes together.
    EXPECT_EQ(dialog.pastedCode(), dialog.code());

    platform::testing::TempDir folder;
    // Binary mode keeps the line ends of the generated code as they are. The wrappers come first
    // and the main procedure that calls them is added after them.
    std::ofstream(folder.path() / "browsed.kzs", std::ios::binary)
        << script.text().toStdString()
        << "\nPROCEDURE Main()\n"
           "  PRINT \"before: \", movGetName(), ENDL;\n"
           "  PRINT \"started: \", movInit_Movalt_Workbook(), ENDL;\n"
           "  PRINT \"name: \", movGetName(), ENDL;\n"
           "  movQuit();\n"
           "END;\n";
    // The program runs with an environment of its own, so settings in the user's home do not
    // change the result.
    rt::IsolatedHome home;
    const rt::ProgramRun run =
        rt::runProgram(rt::vantorProgram(), {{"--console", "browsed.kzs"}, folder.path(), home.environment()});
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    // The getter is called before the object exists and must give NIL rather than stop the
    // program. After the start function returns TRUE the same getter reaches the live object.
    EXPECT_EQ(run.output, "before: NIL\nstarted: TRUE\nname: Movalt Workbook\n") << script.text().toStdString();

    // Setting the variable to a file name saves a picture of the dialog; without it nothing is
    // written.
    if (const char* shot = std::getenv("MOVALT_SCREENSHOT")) dialog.grab().save(QString::fromLocal8Bit(shot));
}

TEST_F(ServerBrowserTest, RegistrationsThatGiveNoObjectAreReportedInTheDialog)
{
    _set_lang(1);
    platform::testing::TempDir folder;
    const auto file = folder.path() / "registry.ini";
    // This file exists but cannot be loaded, which is a different failure from the path in the
    // first case, where there is no file.
    std::ofstream(folder.path() / "notes.txt") << "not a library";
    struct Case {
        const char* progId;
        const char* classId;
        std::filesystem::path library;
    };
    const Case cases[] = {
        {"Lab.Missing", "{0B7A3C1E-2D44-4F10-9A21-5C3E7D8F9001}", folder.path() / "libmissing.so"},
        {"Lab.Text", "{0B7A3C1E-2D44-4F10-9A21-5C3E7D8F9002}", folder.path() / "notes.txt"},
        // A real library that has no server entry point.
        {"Lab.Plain", "{0B7A3C1E-2D44-4F10-9A21-5C3E7D8F9003}", std::filesystem::path(MOVALT_BINARY_DIR) / "bin" / "libtrellum.so"},
    };
    // The description holds quotes and the bar that separates the parts of an entry. Registration
    // must accept it, and the entry must still be readable.
    for (const Case& c : cases)
        ASSERT_TRUE(automation::registerServer(
            file, {c.progId, *automation::ClassId::parse(c.classId), c.library, "Say \"hi\" | bye"}));

    ServerBrowserDialog dialog(automation::ServerRegistry({file}), memory_);
    auto* servers = control<QComboBox>(dialog, 108);
    ASSERT_EQ(servers->count(), 3);
    auto* message = dialog.findChild<QLabel*>(QStringLiteral("message"));
    // One dialog serves all three cases, so nothing from one failed inspection may remain for the
    // next. The loop relies on the list having the same order as the cases.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].progId);
        // The bar in the description becomes a space, which with its two neighbours makes the
        // three spaces before "bye". The bars left are those around the ProgID.
        EXPECT_EQ(servers->itemText(i).toStdString(), QStringLiteral("Say \"hi\"   bye |%1|").arg(cases[i].progId).toStdString());
        servers->setCurrentIndex(i);
        click(dialog, 104);
        EXPECT_TRUE(message->isVisibleTo(&dialog));
        EXPECT_TRUE(message->text().startsWith(QStringLiteral("Unable to create %1: ").arg(cases[i].progId)))
            << message->text().toStdString();
        // The facts about the server are shown even when no object can be made, so the user can
        // see which library was tried.
        EXPECT_TRUE(control<QPlainTextEdit>(dialog, 103)->toPlainText().contains(QString::fromStdString(cases[i].library.string())));
        // With no object there are no methods to choose and no code to paste, so both controls are
        // disabled.
        EXPECT_FALSE(control<QComboBox>(dialog, 106)->isEnabled());
        EXPECT_FALSE(control<QPushButton>(dialog, 112)->isEnabled());
        EXPECT_TRUE(control<QLabel>(dialog, 116)->text().isEmpty());
        EXPECT_TRUE(dialog.code().isEmpty());
    }

    // A typed identifier becomes a string literal in the code, so only a ProgID is taken.
    servers->setCurrentText(QStringLiteral("x |Lab.Text\"); Quit(\"|"));
    click(dialog, 104);
    EXPECT_EQ(message->text(), QStringLiteral("Not a ProgID: Lab.Text\"); Quit(\""));
    EXPECT_TRUE(dialog.code().isEmpty());
}

TEST_F(ServerBrowserTest, TextsAreFrenchInFrenchAndEnglishInEnglish)
{
    struct Case {
        int id;
        const char* english;
        const char* french;
    };
    const Case cases[] = {{102, "Search", "Rechercher"}, {104, "Inspect", "Inspecter"}, {109, "Help", "Aide"},
                          {112, "Paste", "Coller"},      {117, "Name...", "Nom"},       {124, "Name", "Nom"},
                          {133, "Prefix", "Préfixe"}};
    const automation::ServerRegistry registry({shippedRegistry});
    // Language 0 is French and 1 is English. It is set before the dialog is built, and each pass
    // builds a new one.
    for (int language : {0, 1}) {
        _set_lang(language);
        ServerBrowserDialog dialog(registry, memory_);
        for (const Case& c : cases) {
            const QString expected = QString::fromUtf8(language == 1 ? c.english : c.french);
            // Some captions belong to buttons and others to labels, and the ids do not tell which.
            // The button is tried first because control would record a failure for a wrong type.
            if (auto* button = dialog.findChild<QPushButton*>(QStringLiteral("ctl-%1").arg(c.id)))
                EXPECT_EQ(button->text(), expected) << c.id;
            else
                EXPECT_EQ(control<QLabel>(dialog, c.id)->text(), expected) << c.id;
        }
        EXPECT_EQ(dialog.findChild<QGroupBox*>(QStringLiteral("ctl-141"))->title(), language == 1 ? "Search" : "Rechercher");
        // A member without code says so in the program's language.
        click(dialog, 104);
        // The index lies far beyond the properties of the server, so there is no wrapper to show
        // and the code field holds a message.
        dialog.showProperty(10000);
        EXPECT_EQ(dialog.code(), language == 1 ? "No code available" : "Aucun code disponible");
    }
    // The last pass already ends in English; this line keeps later tests right if the order of the
    // languages changes.
    _set_lang(1);
}

TEST_F(ServerBrowserTest, FiltersAndServerTextAreRememberedBetweenOpenings)
{
    // The inner block destroys the first dialog before the second opens, so what the second shows
    // can have come only through memory_.
    const automation::ServerRegistry registry({shippedRegistry});
    {
        ServerBrowserDialog dialog(registry, memory_);
        control<QCheckBox>(dialog, 114)->setChecked(false);
        control<QCheckBox>(dialog, 115)->setChecked(false);
        click(dialog, 102);
        // With both filters off the search lists nothing. The text set next is therefore typed
        // text and not a selected entry, and it must be remembered all the same.
        EXPECT_EQ(control<QComboBox>(dialog, 108)->count(), 0);
        control<QComboBox>(dialog, 108)->setCurrentText(QStringLiteral("Movalt.Workbook"));
    }
    ServerBrowserDialog dialog(registry, memory_);
    EXPECT_FALSE(control<QCheckBox>(dialog, 114)->isChecked());
    EXPECT_FALSE(control<QCheckBox>(dialog, 115)->isChecked());
    EXPECT_EQ(control<QComboBox>(dialog, 108)->currentText(), QStringLiteral("Movalt.Workbook"));
}

TEST_F(ServerBrowserTest, NameFindsAServerByItsLibraryAndInspectsIt)
{
    platform::testing::ScriptedUi ui;
    ServerBrowserDialog dialog(automation::ServerRegistry({shippedRegistry}), memory_);
    auto* servers = control<QComboBox>(dialog, 108);
    // This text names no server, so the checks below can pass only if the find itself changes the
    // selection.
    servers->setCurrentText(QStringLiteral("something else"));

    // One answer for each of the three clicks; the flag is true for OK and false for Cancel. The
    // first text is in capitals, which must still match the library's lower-case name.
    ui.stringAnswers = {{true, "LIBMOVALT-WORKBOOK"}, {true, "nothing"}, {false, ""}};
    click(dialog, 117);
    EXPECT_EQ(ui.questions, std::vector<std::string>{"Find Name or DLL Server"});
    EXPECT_TRUE(servers->currentText().endsWith(QStringLiteral("|Movalt.Workbook|")));
    // Button 104 was not clicked, so filled properties prove that a successful find also inspects
    // the server.
    EXPECT_GT(control<QComboBox>(dialog, 111)->count(), 0);

    click(dialog, 117);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Unable to find : nothing");
    EXPECT_EQ(ui.boxes[0].caption, "Find server");
    EXPECT_EQ(ui.boxes[0].type, platform::mb::IconInformation);
    // The text is remembered even when it finds nothing.
    EXPECT_EQ(memory_.findText, "nothing");

    // Cancel changes nothing.
    click(dialog, 117);
    EXPECT_EQ(ui.boxes.size(), 1u);
    // The lists of the earlier inspection survive both the failed find and the cancelled one.
    EXPECT_GT(control<QComboBox>(dialog, 111)->count(), 0);
}

}  // namespace
}  // namespace movalt::ide
