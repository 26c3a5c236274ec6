#include "designer/core/library_generator.h"
#include "designer/core/pnk_file.h"
#include "designer/properties/dialog_properties_dialog.h"
#include "runtime/tests/vantor_process.h"
#include "sheet_fixture.h"

#include "../../tests/sample_documents.h"

#include "toolkit/testing/modal_dialog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>

#include <fstream>

namespace movalt::designer {
namespace {

namespace rt = movalt::runtime::testing;
using platform::testing::readFile;
using testing::SheetTest;
using Page = PropertySheet::Page;

constexpr const char* kMarker = "INJECTED";

// The code of a library with its string literals and comments taken out, as the script reader
// sees it: literals between single or double quotes without escapes, "//" up to the line's end
// (a lone carriage return ends a line too), "/*" up to "*/". A literal that a line end reaches is
// reported, since the reader would take the rest of it for code.
std::string codeOnly(const std::string& library)
{
    std::string code;
    for (size_t at = 0; at < library.size();) {
        char c = library[at];
        if (c == '\'' || c == '"') {
            size_t end = library.find_first_of(std::string(1, c) + "\r\n", at + 1);
            if (end == std::string::npos || library[end] != c) return "UNTERMINATED LITERAL";
            code += " S ";
            at = end + 1;
        } else if (library.compare(at, 2, "//") == 0) {
            at = library.find_first_of("\r\n", at);
        } else if (library.compare(at, 2, "/*") == 0) {
            at = library.find("*/", at);
            if (at != std::string::npos) at += 2;
        } else {
            code += c;
            ++at;
        }
    }
    return code;
}

using PropertiesRoundTrip = SheetTest;

// The user types the title and a comment of three lines in the dialog's properties, asks for the
// OK and Cancel buttons and leaves with OK.
void whenShownForDialogProperties(const QString& title)
{
    toolkit::testing::whenShown<DialogPropertiesDialog>([title](DialogPropertiesDialog* dialog) {
        SheetTest::retype(dialog->findChild<QLineEdit*>("ctl-101"), title);
        auto* comment = dialog->findChild<QPlainTextEdit*>("ctl-103");
        comment->clear();
        comment->setFocus();
        QTest::keyClicks(comment, "Note");
        QTest::keyClick(comment, Qt::Key_Return);
        QTest::keyClicks(comment, "PRINT \"INJECTED\";");
        QTest::keyClick(comment, Qt::Key_Return);
        QTest::keyClicks(comment, "// end");
        SheetTest::retype(dialog->findChild<QLineEdit*>("ctl-106"), "Ev");
        SheetTest::click(dialog->findChild<QCheckBox*>("ctl-105"));
        SheetTest::click(dialog->findChild<QPushButton*>("ctl-1"));
    });
}

// Texts that try to end their literal or comment and add a statement reach the library only as
// texts, and everything set through the dialogs survives the file and runs.
TEST_F(PropertiesRoundTrip, HostileTextsSetThroughTheDialogsStayTexts)
{
    rt::IsolatedHome home;
    const std::filesystem::path folder = home.path() / "dialogs";
    std::filesystem::create_directories(folder);
    DialogDocument document = testing::documentWithEveryKind();
    document.path = (folder / "every.pnk").string();
    const QString title = QStringLiteral("Gait 'A' \"B\" '); PRINT \"INJECTED\"; //");

    toolkit::testing::qtApplication();
    whenShownForDialogProperties(title);
    platform::setInterfaceLanguage(Language::English);
    ASSERT_TRUE(editDialogProperties(nullptr, document));
    ASSERT_EQ(document.dialog.caption, title.toStdString());
    ASSERT_TRUE(document.dialog.okCancel);

    open(document);
    TMyControl& text = *document.controls()[1];
    sheet->showObject(&text);
    retype(edit(Page::MainPage, 110), "x'); PRINT \"INJECTED\"; //");
    apply();
    TMyControl& link = *document.controls()[9];
    ASSERT_EQ(link.type, kUrl);
    sheet->showObject(&link);
    // A line break pasted into the caption.
    QGuiApplication::clipboard()->setText(QStringLiteral("see\nPRINT \"INJECTED\";"));
    edit(Page::MainPage, 110)->setFocus();
    edit(Page::MainPage, 110)->selectAll();
    QTest::keyClick(edit(Page::MainPage, 110), Qt::Key_V, Qt::ControlModifier);
    apply();
    sheet->setActivePage(Page::AttributesPage);
    retype(edit(Page::AttributesPage, 122), "https://example.org/'+\"'); PRINT \"INJECTED\";");
    apply();
    TMyControl& number = *document.controls()[2];
    sheet->showObject(&number);
    retype(edit(Page::AttributesPage, 102), "-8");
    apply();
    sheet->setActivePage(Page::EventsPage);
    sheet->showObject(&text);
    click(button(Page::EventsPage, 101));
    retype(edit(Page::EventsPage, 103), "Go'); x");
    apply();
    ASSERT_EQ(text.onClick, "Gox");

    std::string error;
    const std::string written = writeDialogFile(document);
    ASSERT_TRUE(saveDialogFile(document, *document.path, error)) << error;
    DialogDocument opened;
    ASSERT_TRUE(readDialogFile(*document.path, opened, error)) << error;
    EXPECT_EQ(writeDialogFile(opened), written);
    EXPECT_EQ(opened.dialog.caption, title.toStdString());
    EXPECT_EQ(opened.dialog.comment, "Note\nPRINT \"INJECTED\";\n// end");

    std::string libraryPath;
    ASSERT_TRUE(resolveLibraryPath(opened, false, libraryPath, error)) << error;
    ASSERT_TRUE(writeLibrary(opened, libraryPath, LibraryOptions{}, error)) << error;
    const std::string library = readFile(libraryPath);
    EXPECT_NE(library.find(kMarker), std::string::npos);
    EXPECT_EQ(codeOnly(library).find(kMarker), std::string::npos) << library;
    EXPECT_EQ(codeOnly(library).find("PRINT"), std::string::npos) << library;

    std::ofstream(folder / "run.kzs", std::ios::binary) << "#include \"every.kzh\"\n"
                                                            "PROCEDURE Main()\n"
                                                            "  PRINT \"result \", EvRunDialog(), ENDL;\n"
                                                            "  PRINT EvDialBuffer[1], ENDL;\n"
                                                            "END;\n";
    std::ofstream(folder / "run.actions", std::ios::binary) << "ok\n";
    auto environment = home.environment();
    environment.emplace_back("MOVALT_SKORVA_ACTIONS", "@" + (folder / "run.actions").string());
    const rt::ProgramRun run = rt::runProgram(rt::vantorProgram(), {{"--console", "run.kzs"}, folder, environment});
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    EXPECT_EQ(run.output, "result 1\n-8\n") << run.errors;
}

}  // namespace
}  // namespace movalt::designer
