#pragma once

#include <QString>
#include <Qsci/qsciprinter.h>

class QsciScintillaBase;

namespace movalt::ide {

// Prints an editor's text with the header "<title> - page n of m" on every page, except in a
// preview. The header's room is kept in a preview too, so both break pages at the same lines.
class ScriptPrintout : public QsciPrinter {
public:
    ScriptPrintout(QString title, bool preview, PrinterMode mode = ScreenResolution);

    // Prints the whole text to this printer's output; the number of pages, 0 for an empty text,
    // or -1 when the output could not be opened.
    int print(QsciScintillaBase* editor);

    void formatPage(QPainter& painter, bool drawing, QRect& area, int pageNumber) override;

private:
    bool printOn(QsciScintillaBase* editor);

    QString title_;
    bool preview_;
    int pageCount_ = 0;
};

}  // namespace movalt::ide
