#pragma once

#include <optional>

#include <QFont>
#include <QObject>
#include <QPointer>

#include "ide/views/out_edit_file.h"

namespace movalt::ide {

// The program's panes: one message window, one trace window and the output windows that scripts
// open, created on demand. The holder shows each new pane (as a window of its own, a tab...) and
// destroys it when the user closes it; the engine forgets a pane that goes away.
class OutputPanes : public QObject {
    Q_OBJECT
public:
    explicit OutputPanes(QObject* parent = nullptr);
    ~OutputPanes() override;

    OutEditFile* messageWindow() const { return message_; }
    OutEditFile* traceWindow() const { return trace_; }
    // The most recently created output window.
    OutEditFile* lastOutputWindow() const { return output_; }

    // The message window, created when there is none.
    OutEditFile& ensureMessageWindow();
    // The trace window, created (and given to the engine for its trace lines) when there is none.
    OutEditFile& ensureTraceWindow();
    // A new output window, captioned with title or "Output Window %d", made the engine's output.
    OutEditFile& createOutputWindow(const QString& title);
    // Gives the engine the last output window (or none) for the script about to run.
    void registerOutputForRun() const;
    // The message window's text font: the code editors' (now and for a message window to come).
    void setMessageFont(const QFont& font);

signals:
    // A new pane for the holder to show; its window title is set.
    void paneCreated(movalt::ide::OutEditFile* pane);

private:
    OutEditFile& create(OutEditFile::Kind kind, const QString& caption);

    QPointer<OutEditFile> message_;
    QPointer<OutEditFile> trace_;
    QPointer<OutEditFile> output_;
    std::optional<QFont> messageFont_;
    int nextNumber_ = 0;
    int outputsCreated_ = 0;
};

}  // namespace movalt::ide
