#pragma once

#include <functional>

#include <QObject>

namespace movalt::ide {

// F1 in a dialog or a menu of the program opens the help; the key goes no further.
class HelpKeyFilter : public QObject {
    Q_OBJECT
public:
    explicit HelpKeyFilter(std::function<void()> openHelp, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> openHelp_;
};

}  // namespace movalt::ide
