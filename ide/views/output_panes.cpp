/*
 * Creates panes on demand and keeps the engine's output targets in step with them. create() ties a
 * pane's destruction to the engine and announces the pane; its callers then store it in a
 * QPointer, which turns null when the pane goes, and register it with the engine where needed.
 */
#include "ide/views/output_panes.h"

#include "engine/messages.h"
#include "engine/output_window.h"

namespace movalt::ide {

OutputPanes::OutputPanes(QObject* parent) : QObject(parent) {}

OutputPanes::~OutputPanes()
{
    // The panes are not deleted here and the connections from create() end with this object, so
    // the engine is detached now.
    if (trace_) SetDebugOutputWindow(nullptr);
    if (output_) SetOutputWindow(nullptr, -1);
}

OutEditFile& OutputPanes::create(OutEditFile::Kind kind, const QString& caption)
{
    const int number = kind == OutEditFile::Kind::Trace ? OutEditFile::traceNumber : nextNumber_++;
    auto* pane = new OutEditFile(kind, number);
    pane->setWindowTitle(caption);
    pane->setAttribute(Qt::WA_DeleteOnClose);
    // The engine must not write into a pane that the user closed.
    connect(pane, &QObject::destroyed, this, [kind, number] {
        // The OutEditFile part is already gone when destroyed is emitted, hence the captured
        // copies; the number keeps an older pane's closing from detaching the current output.
        if (kind == OutEditFile::Kind::Trace)
            SetDebugOutputWindow(nullptr);
        else if (kind == OutEditFile::Kind::Output && GetOutput() && GetCurrentIndex() == number)
            SetOutputWindow(nullptr, -1);
    });
    emit paneCreated(pane);
    return *pane;
}

OutEditFile& OutputPanes::ensureMessageWindow()
{
    if (!message_) {
        message_ = &create(OutEditFile::Kind::Message, QStringLiteral("Message"));
        if (messageFont_) message_->setTextFont(*messageFont_);
    }
    return *message_;
}

void OutputPanes::setMessageFont(const QFont& font)
{
    messageFont_ = font;
    if (message_) message_->setTextFont(font);
}

OutEditFile& OutputPanes::ensureTraceWindow()
{
    if (!trace_) {
        trace_ = &create(OutEditFile::Kind::Trace, QString::fromUtf8(engine::message(engine::Message::TraceWindow)));
        SetDebugOutputWindow(trace_);
    }
    return *trace_;
}

OutEditFile& OutputPanes::createOutputWindow(const QString& title)
{
    ++outputsCreated_;
    // Titled windows count too: an untitled one after one titled window is number 2.
    const QString caption = title.isEmpty() ? QString::asprintf(engine::message(engine::Message::OutputWindow), outputsCreated_) : title;
    output_ = &create(OutEditFile::Kind::Output, caption);
    SetOutputWindow(output_, output_->number());
    return *output_;
}

void OutputPanes::registerOutputForRun() const
{
    if (output_)
        SetOutputWindow(output_, output_->number());
    else
        SetOutputWindow(nullptr, -1);
}

}  // namespace movalt::ide
