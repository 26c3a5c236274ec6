/*
 * Prints to PDF files through the real dialogs and judges the result by the number of pages, as
 * wrapped long lines need more paper than cut ones. The dialogs block, so the steps that answer
 * them are registered before each print or preview call.
 */
#include "ide/dialogs/print_commands.h"

#include <gtest/gtest.h>

#include <regex>

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

#include "engine/messages.h"
#include "ide/script_editor.h"
#include "platform/testing/temp_dir.h"
#include "toolkit/testing/modal_dialog.h"
#include "toolkit/testing/qt_application.h"

namespace movalt::ide {
namespace {

using platform::testing::readFile;
using platform::testing::TempDir;
using toolkit::testing::whenShown;

int pdfPageCount(const std::string& pdf)
{
    // Counts page objects. The last character class keeps out the "/Type /Pages" nodes, which
    // group pages and would raise the count.
    const std::regex page("/Type\\s*/Page[^s]");
    return static_cast<int>(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

class PrintCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        _set_lang(1);
        // Forty lines far wider than a page.
        QString text;
        // Each line holds 400 times one letter, and the letter changes from line to line.
        for (int i = 1; i <= 40; ++i)
            text += QStringLiteral("Print(\"%1\")\n").arg(QString(400, QChar('a' + i % 26)));
        editor_.setText(text);
    }

    // Prints through the print dialog, confirmed as the user would, into a PDF file.
    int printedPages(bool wrapText, const char* name)
    {
        const auto pdf = dir_ / name;
        // Format and file are set on the shared printer; the job copies them before its dialog
        // opens, so accepting the dialog unchanged prints to this file.
        commands_.printer().setOutputFormat(QPrinter::PdfFormat);
        commands_.printer().setOutputFileName(QString::fromStdString(pdf.string()));
        whenShown<QPrintDialog>([](QPrintDialog* dialog) { dialog->accept(); });
        EXPECT_TRUE(commands_.print(editor_, QStringLiteral("/data/long.kzs"), wrapText, nullptr));
        return pdfPageCount(readFile(pdf));
    }

    // Declared first and so destroyed last, after the editor and the print commands.
    TempDir dir_;
    // Built before the widgets below.
    QApplication& application_ = toolkit::testing::qtApplication();
    ScriptEditor editor_;
    PrintCommands commands_;
};

TEST_F(PrintCommandsTest, PrintDialogPrintsToTheChosenFileAndWrapsLongLinesWhenAsked)
{
    const int cut = printedPages(false, "cut.pdf");
    const int wrapped = printedPages(true, "wrapped.pdf");
    EXPECT_GE(cut, 1);
    // Only the wrap option differs between the two jobs, so the extra pages come from the wrapped
    // lines.
    EXPECT_GT(wrapped, cut);

    // Cancel prints nothing.
    commands_.printer().setOutputFileName(QString::fromStdString((dir_ / "cancelled.pdf").string()));
    whenShown<QPrintDialog>([](QPrintDialog* dialog) { dialog->reject(); });
    EXPECT_FALSE(commands_.print(editor_, QString(), false, nullptr));
    // The job already had this file name when the dialog was rejected, so a missing file shows
    // that printing never started.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "cancelled.pdf"));
}

TEST_F(PrintCommandsTest, PreviewShowsThePages)
{
    int pages = 0;
    whenShown<QPrintPreviewDialog>([&](QPrintPreviewDialog* dialog) {
        // The count is read while the dialog is open, because the dialog is gone once preview()
        // returns.
        pages = dialog->findChild<QPrintPreviewWidget*>()->pageCount();
        dialog->reject();
    });
    commands_.preview(editor_, QString(), true, nullptr);
    EXPECT_GT(pages, 1);
}

TEST(PrintTitle, UntitledDocumentsAreNamedAsTheLanguageSays)
{
    _set_lang(1);
    EXPECT_EQ(PrintCommands::untitled(), "Untitled");
}

}  // namespace
}  // namespace movalt::ide
