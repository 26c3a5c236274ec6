#include "qt/text_pane.h"

#include <QFileDialog>
#include <QTextBlock>

#include "platform/atomic_file.h"

namespace movalt::qtui {

TextPane::TextPane(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setFont(QFont(QStringLiteral("Monospace")));
}

void TextPane::clear()
{
    QPlainTextEdit::clear();
}

void TextPane::replaceSelection(std::string_view text)
{
    // Script output is not something to undo.
    document()->setUndoRedoEnabled(false);
    QString inserted = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    inserted.remove(QLatin1Char('\r'));
    textCursor().insertText(inserted);
    document()->setUndoRedoEnabled(true);
    ensureCursorVisible();
}

void TextPane::setSelection(int start, int end)
{
    const int last = document()->characterCount() - 1;
    QTextCursor cursor = textCursor();
    cursor.setPosition(std::clamp(start, 0, last));
    cursor.setPosition(std::clamp(end, 0, last), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

int TextPane::lineCount() const
{
    return document()->blockCount();
}

int TextPane::lineLength(int line) const
{
    const QTextBlock block = document()->findBlockByNumber(line);
    return block.isValid() ? block.length() - 1 : 0;
}

void TextPane::clearModified()
{
    document()->setModified(false);
}

bool TextPane::write(const std::string& fileName)
{
    return platform::writeFileReplacing(fileName, toPlainText().toStdString());
}

void TextPane::saveAs()
{
    const QString name = QFileDialog::getSaveFileName(this, QString(),
                                                      QString::fromStdString(fileName_));
    if (name.isEmpty()) return;
    fileName_ = name.toStdString();
    write(fileName_);
}

}  // namespace movalt::qtui
