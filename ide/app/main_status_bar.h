#pragma once

#include <QStatusBar>

class QLabel;

namespace movalt::ide {

// The main window's status bar: three recessed fields, the error text (102), the caret's line
// (101) and the modified mark (100), and the Caps Lock, Num Lock and overtype indicators, each
// greyed while its mode is off. The hint of the command under the pointer shows in the error
// field's place while it lasts. The lock indicators follow the keyboard on their own.
class MainStatusBar : public QStatusBar {
    Q_OBJECT
public:
    static constexpr int errorField = 102;
    static constexpr int lineField = 101;
    static constexpr int modifiedField = 100;

    explicit MainStatusBar(QWidget* parent = nullptr);

    QString fieldText(int id) const;
    void setFieldText(int id, const QString& text);
    void setOvertype(bool on);
    bool capsLockShown() const;
    bool numLockShown() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showLocks(bool capsLock, bool numLock);

    QLabel* addField(int id, int characters, const QString& text);

    QLabel* error_;
    QLabel* line_;
    QLabel* modified_;
    QLabel* capsLock_;
    QLabel* numLock_;
    QLabel* overtype_;
};

}  // namespace movalt::ide
