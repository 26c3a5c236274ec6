#pragma once

#include <QDialog>

namespace movalt::toolkit {

class THLinkPage;

// The "Properties" sheet of a hyperlink: one page, "General", that shows the link; nothing in it
// can be changed.
class THLinkSheet : public QDialog {
public:
    explicit THLinkSheet(QWidget* parent);

    THLinkPage* page() const { return page_; }

private:
    THLinkPage* page_;
};

}  // namespace movalt::toolkit
