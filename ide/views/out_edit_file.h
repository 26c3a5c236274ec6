#pragma once

#include "qt/text_pane.h"

namespace movalt::ide {

// A read-only pane of the development environment: an output window that a script writes into,
// the message window (compiler and documentation text) or the trace window (debugger trace).
class OutEditFile : public qtui::TextPane {
    Q_OBJECT
public:
    enum class Kind { Output, Message, Trace };

    // The trace window's number; the others count from 0 across the program.
    static constexpr int traceNumber = -1;

    OutEditFile(Kind kind, int number, QWidget* parent = nullptr);

    Kind kind() const noexcept { return kind_; }
    int number() const noexcept { return number_; }

    // The face and size of the whole text; tab stops stay every fifth of an inch.
    void setTextFont(const QFont& font);
    // Adds a line of text at the end.
    void appendLine(const QString& line);
    // Adds text at the end as it comes, line breaks and all (a line may come in pieces).
    void appendText(const QString& text);
    // Selects line n (1-based): the whole line, or only its start.
    void selectLine(int n, bool wholeLine);
    // Error lines in red and warning lines in blue, both bold and italic, when there are any.
    void colourMessages();
    // A documentation text: its first line grey and italic, its third blue and bold.
    void colourHeader();

signals:
    // A double click on line n (1-based).
    void lineActivated(int n);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    Kind kind_;
    int number_;
};

}  // namespace movalt::ide
