#pragma once

#include <memory>

#include <QString>

class QPrinter;
class QWidget;

namespace movalt::ide {

class ScriptEditor;
class ScriptPrintout;

// Printing of the editors: one printer whose choices (printer, page, output file) last for the
// process, the print dialog, the preview and the page setup. The wrap-text option breaks long
// lines on the page instead of cutting them.
class PrintCommands {
public:
    PrintCommands();
    ~PrintCommands();

    // The printer's choices, shared by every print.
    QPrinter& printer();

    // The print dialog, then the editor's text with the header "<title> - page n of m" on each
    // page. False when the user cancelled or the output could not be written.
    bool print(ScriptEditor& editor, const QString& title, bool wrapText, QWidget* parent);
    // The preview of the same pages, without the header.
    void preview(ScriptEditor& editor, const QString& title, bool wrapText, QWidget* parent);
    // The page setup dialog of the printer.
    void setUpPrinter(QWidget* parent);

    // The title of a document without a file name.
    static QString untitled();

private:
    std::unique_ptr<ScriptPrintout> printoutFor(const QString& title, bool preview, bool wrapText);

    std::unique_ptr<QPrinter> printer_;
};

}  // namespace movalt::ide
