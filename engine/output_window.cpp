#include "engine/output_window.h"

#include <string>

#include "engine/host_link.h"
#include "platform/text.h"

using movalt::platform::EditPane;

namespace {

constexpr size_t titleSize = 260;

std::string outputTitle;
EditPane* outputPane = nullptr;
int outputIndex = 0;
EditPane* tracePane = nullptr;

}  // namespace

void CreateOut(const char* title)
{
    if (!GetAppPointer()) return;
    outputTitle = movalt::platform::boundedText(title ? title : "", titleSize - 1);
    movalt::engine::sendHostCommand(CM_OUTPUT_OPEN);
}

void CloseOut()
{
    movalt::engine::sendHostCommand(CM_OUTPUT_CLOSE);
}

const char* GetOutTitle()
{
    return outputTitle.c_str();
}

void SetOutputWindow(EditPane* pane, int number)
{
    outputPane = pane;
    outputIndex = number;
}

bool GetOutput()
{
    return outputPane != nullptr;
}

int GetCurrentIndex()
{
    return outputIndex;
}

void SetDebugOutputWindow(EditPane* pane)
{
    tracePane = pane;
}

void InsertBuffer(const char* text)
{
    if (!text || !outputPane) return;
    outputPane->replaceSelection(text);
    outputPane->clearModified();
}

void InsertDebugBuffer(const char* text)
{
    if (!text || !tracePane) return;
    tracePane->replaceSelection(text);
    tracePane->replaceSelection("\r\n");
    tracePane->clearModified();
}

void ClearOutput()
{
    if (outputPane) outputPane->clear();
}

void SaveOutput(const char* fileName)
{
    if (!outputPane) return;
    if (fileName && *fileName) {
        outputPane->setFileName(fileName);
        outputPane->write(fileName);
    } else {
        outputPane->saveAs();
    }
}

void CopyOutput()
{
    if (!outputPane) return;
    int sum = 0;
    for (int line = 0; line < outputPane->lineCount(); ++line)
        sum += outputPane->lineLength(line) + 2;
    outputPane->setSelection(0, sum - 2);
    outputPane->copySelection();
    outputPane->setSelection(sum, sum);
}
