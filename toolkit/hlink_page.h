#pragma once

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;

namespace movalt::toolkit {

class THLinkCtrl;

// The "General" page of a hyperlink's properties: its description and its address, read-only.
class THLinkPage : public QWidget {
public:
    static constexpr int descriptionId = 1005;
    static constexpr int addressLabelId = 1006;
    static constexpr int addressId = 1007;

    explicit THLinkPage(QWidget* parent = nullptr);

    // Shows that link's description and target.
    void setLink(const THLinkCtrl& link);

private:
    QPlainTextEdit* description_;
    QLineEdit* address_;
};

}  // namespace movalt::toolkit
