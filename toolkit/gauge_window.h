#pragma once

#include <cstdint>
#include <string>

#include <QDialog>

#include "platform/progress_view.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace movalt::toolkit {

// The window of the progress dialog: a label above a bar and a Cancel button, laid out again
// whenever the user resizes it.
class GaugeWindow : public QDialog, public platform::ProgressView {
public:
    // Control ids as the dialog has always numbered them.
    static constexpr int cancelId = 18001;
    static constexpr int labelId = 18003;
    static constexpr int barId = 18004;

    explicit GaugeWindow(QWidget* parent);

    bool create() override;
    void show() override;
    void setRange(int maximum) override;
    void setValue(int value) override;
    void setCaption(const std::string& caption) override;
    void setLabel(const std::string& label) override;
    void setCancelVisible(bool visible) override;
    void processOneMessage() override;
    bool hasScreenPosition() const override { return true; }
    platform::WindowRect frame() const override;
    platform::WindowRect clientRect() const override;
    void setFrame(const platform::WindowRect& frame) override;
    platform::ScreenSize screenSize() const override;

    QProgressBar* bar() const { return bar_; }
    QLabel* label() const { return label_; }
    QPushButton* cancelButton() const { return cancel_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();

    QProgressBar* bar_;
    QLabel* label_;
    QPushButton* cancel_;
    int maximum_ = 100;
    // How much of the bar the value shown fills, in pixels; -1 before the first value.
    int64_t shownLength_ = -1;
    std::string caption_;
    std::string labelText_;
};

}  // namespace movalt::toolkit
