#pragma once

#include <array>

#include <QDialog>

class QCheckBox;
class QDialogButtonBox;
class QGroupBox;

namespace movalt::qtui {

// "Debuger Options": the debugger's six trace options as check boxes (ids 105 show variables,
// 101 open a trace window, 102 blocks, 103 returns, 104 temporary values, 106 code changes during
// debugging). OK (1) stores the boxes into the options; cancel (2) does not.
class TDebugProp : public QDialog {
public:
    // The box id of each option, in the options' order.
    static constexpr int boxIds[6] = {105, 101, 102, 103, 104, 106};

    TDebugProp(QWidget* parent, std::array<bool, 6>& options);
    QCheckBox* box(int id) const;
    QGroupBox* group() const { return group_; }
    QDialogButtonBox* buttons() const { return buttons_; }

    void accept() override;

private:
    std::array<bool, 6>& options_;
    QGroupBox* group_;
    QDialogButtonBox* buttons_;
};

}  // namespace movalt::qtui
