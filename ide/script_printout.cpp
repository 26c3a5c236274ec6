#include "ide/script_printout.h"

#include <algorithm>

#include <QCoreApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <Qsci/qsciscintillabase.h>

namespace movalt::ide {

ScriptPrintout::ScriptPrintout(QString title, bool preview, PrinterMode mode)
    : QsciPrinter(mode), title_(std::move(title)), preview_(preview)
{
}

int ScriptPrintout::print(QsciScintillaBase* editor)
{
    if (editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH) == 0)
        return 0;
    // The header names the page count, known only once the text has been laid out: a first
    // pass lays it out on an identical page that is thrown away.
    QTemporaryDir scratch;
    ScriptPrintout layout(title_, preview_);
    layout.setOutputFormat(QPrinter::PdfFormat);
    layout.setOutputFileName(scratch.filePath(QStringLiteral("layout.pdf")));
    layout.setPageLayout(pageLayout());
    layout.setResolution(resolution());
    layout.setMagnification(magnification());
    layout.setWrapMode(wrapMode());
    if (!scratch.isValid() || !layout.printOn(editor))
        return -1;
    pageCount_ = layout.pageCount_;
    return printOn(editor) ? pageCount_ : -1;
}

bool ScriptPrintout::printOn(QsciScintillaBase* editor)
{
    // QsciPrinter's own printRange() reports success even when its output could not be opened.
    QPainter painter;
    if (!painter.begin(this))
        return false;
    return printRange(editor, painter);
}

void ScriptPrintout::formatPage(QPainter& painter, bool drawing, QRect& area, int pageNumber)
{
    pageCount_ = std::max(pageCount_, pageNumber);
    const QFontMetrics metrics(painter.font(), painter.device());
    const int headerHeight = metrics.height() * 2;
    if (drawing && !preview_) {
        const QString header = QCoreApplication::translate("ScriptPrintout", "%1 - page %2 of %3").arg(title_).arg(pageNumber).arg(pageCount_);
        painter.drawText(area.left(), area.top() + metrics.ascent(), header);
    }
    area.setTop(area.top() + headerHeight);
}

}  // namespace movalt::ide
