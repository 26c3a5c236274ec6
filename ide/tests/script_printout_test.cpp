/*
 * Prints scripts to PDF files in a temporary folder and checks the number that print returns: the
 * pages made, 0 for an empty text and -1 when the output cannot be written.
 */
#include "ide/script_printout.h"

#include <gtest/gtest.h>

#include <regex>

#include "ide/script_editor.h"
#include "platform/testing/temp_dir.h"
#include "toolkit/testing/qt_application.h"

namespace movalt::ide {
namespace {

using platform::testing::readFile;
using platform::testing::TempDir;

// The number of page objects in a PDF that Qt wrote.
int pdfPageCount(const std::string& pdf)
{
    // The node that lists the pages has the type /Pages, so a following s is ruled out; "/Type
    // /Page" and "/Type/Page" both count.
    const std::regex page("/Type\\s*/Page[^s]");
    return static_cast<int>(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

class ScriptPrintoutTest : public ::testing::Test {
protected:
    void SetUp() override { toolkit::testing::qtApplication(); }

    int printToPdf(const QString& text, bool preview, const std::filesystem::path& pdf)
    {
        ScriptEditor editor;
        editor.setText(text);
        ScriptPrintout printout(QStringLiteral("trial.kzs"), preview);
        printout.setOutputFormat(QPrinter::PdfFormat);
        printout.setOutputFileName(QString::fromStdString(pdf.string()));
        return printout.print(&editor);
    }

    TempDir dir_;
};

TEST_F(ScriptPrintoutTest, LongScriptPrintsOnSeveralPages)
{
    QString text;
    for (int i = 1; i <= 200; ++i)
        text += QStringLiteral("x = %1\n").arg(i);
    const auto pdf = dir_ / "out.pdf";
    const int pages = printToPdf(text, false, pdf);
    EXPECT_GT(pages, 1);
    const std::string content = readFile(pdf);
    // rfind from position 0 can match only at the start, so this asks whether the file opens with
    // the PDF signature.
    ASSERT_EQ(content.rfind("%PDF", 0), 0u);
    EXPECT_EQ(pdfPageCount(content), pages);

    // A preview leaves the header out but keeps its room, so its pages break alike.
    EXPECT_EQ(printToPdf(text, true, dir_ / "preview.pdf"), pages);
}

TEST_F(ScriptPrintoutTest, EmptyTextHasNoPage)
{
    EXPECT_EQ(printToPdf(QString(), false, dir_ / "empty.pdf"), 0);
}

TEST_F(ScriptPrintoutTest, UnwritableOutputIsAnError)
{
    // /proc is the kernel's own file system, where no folder can be made, so the path fails for
    // root as well.
    EXPECT_EQ(printToPdf(QStringLiteral("x\n"), false, "/proc/no/out.pdf"), -1);
}

}  // namespace
}  // namespace movalt::ide
