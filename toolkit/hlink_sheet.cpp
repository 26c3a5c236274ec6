#include "toolkit/hlink_sheet.h"

#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "toolkit/hlink_page.h"
#include "toolkit/ui_text.h"

namespace movalt::toolkit {

THLinkSheet::THLinkSheet(QWidget* parent) : QDialog(parent), page_(new THLinkPage)
{
    auto* tabs = new QTabWidget(this);
    tabs->addTab(page_, QString());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
    followLanguage(this, [this, tabs] {
        setWindowTitle(uiText({"Properties", "Propriétés"}));
        tabs->setTabText(0, page_->windowTitle());
    });
}

}  // namespace movalt::toolkit
