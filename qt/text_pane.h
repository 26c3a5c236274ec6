#pragma once

#include <QPlainTextEdit>

#include "platform/edit_pane.h"

namespace movalt::qtui {

// The output and trace panes of the Qt programs: a plain-text editor that the engine writes into,
// with the file name it was last saved under.
class TextPane : public QPlainTextEdit, public platform::EditPane {
public:
    explicit TextPane(QWidget* parent = nullptr);

    void clear() override;
    void replaceSelection(std::string_view text) override;
    void setSelection(int start, int end) override;
    int lineCount() const override;
    int lineLength(int line) const override;
    void clearModified() override;
    void setFileName(const std::string& fileName) override { fileName_ = fileName; }
    const std::string& fileName() const { return fileName_; }
    bool write(const std::string& fileName) override;
    void saveAs() override;
    void copySelection() override { copy(); }

private:
    std::string fileName_;
};

}  // namespace movalt::qtui
