/*
 * Each print or preview runs on a printout of its own that starts with the shared printer's
 * choices. Only a confirmed print dialog copies its choices back; the page setup dialog edits the
 * shared printer directly.
 */
#include "ide/dialogs/print_commands.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "engine/messages.h"
#include "ide/script_editor.h"
#include "ide/script_printout.h"

namespace movalt::ide {

namespace {

// What a job takes over from the shared printer, and what the print dialog hands back.
void copyChoices(const QPrinter& from, QPrinter& to)
{
    // The name goes first: setting a valid printer name switches QPrinter to native output, so the
    // format copied after it is the one that stays.
    to.setPrinterName(from.printerName());
    to.setOutputFormat(from.outputFormat());
    to.setOutputFileName(from.outputFileName());
    to.setPageLayout(from.pageLayout());
    to.setCopyCount(from.copyCount());
    to.setCollateCopies(from.collateCopies());
    to.setColorMode(from.colorMode());
    to.setDuplex(from.duplex());
    to.setPageOrder(from.pageOrder());
    to.setPrintRange(from.printRange());
    to.setFromTo(from.fromPage(), from.toPage());
}

}  // namespace

// Constructor and destructor are defined here because the header only declares QPrinter, and
// unique_ptr needs the complete type to delete it.
PrintCommands::PrintCommands() = default;
PrintCommands::~PrintCommands() = default;

QPrinter& PrintCommands::printer()
{
    // The printer is made on first use and the same one is returned from then on.
    if (!printer_)
        printer_ = std::make_unique<QPrinter>();
    return *printer_;
}

QString PrintCommands::untitled() { return QString::fromUtf8(engine::message(engine::Message::Untitled)); }

std::unique_ptr<ScriptPrintout> PrintCommands::printoutFor(const QString& title, bool preview, bool wrapText)
{
    auto printout = std::make_unique<ScriptPrintout>(title.isEmpty() ? untitled() : title, preview);
    copyChoices(printer(), *printout);
    printout->setWrapMode(wrapText ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
    return printout;
}

bool PrintCommands::print(ScriptEditor& editor, const QString& title, bool wrapText, QWidget* parent)
{
    const auto printout = printoutFor(title, false, wrapText);
    QPrintDialog dialog(printout.get(), parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Reached only after OK, so a cancelled dialog leaves the shared choices as they were.
    copyChoices(*printout, printer());
    return printout->print(&editor) >= 0;
}

void PrintCommands::preview(ScriptEditor& editor, const QString& title, bool wrapText, QWidget* parent)
{
    // The printout lives until the dialog closes, as the paint handler refers to it. Choices made
    // in the preview are not copied back.
    const auto printout = printoutFor(title, true, wrapText);
    QPrintPreviewDialog dialog(printout.get(), parent);
    // The preview draws on the printout itself, switched to a preview for the time of the dialog.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&](QPrinter*) { printout->print(&editor); });
    dialog.exec();
}

void PrintCommands::setUpPrinter(QWidget* parent)
{
    QPageSetupDialog dialog(&printer(), parent);
    dialog.exec();
}

}  // namespace movalt::ide
