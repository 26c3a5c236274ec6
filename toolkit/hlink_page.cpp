#include "toolkit/hlink_page.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>

#include "toolkit/hlink_ctrl.h"
#include "toolkit/ui_text.h"

namespace movalt::toolkit {

THLinkPage::THLinkPage(QWidget* parent)
    : QWidget(parent), description_(new QPlainTextEdit(this)), address_(new QLineEdit(this))
{
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_FileLinkIcon).pixmap(32, 32));
    description_->setObjectName(QStringLiteral("ctl-%1").arg(descriptionId));
    description_->setReadOnly(true);
    description_->setFixedHeight(description_->fontMetrics().lineSpacing() * 2 + 12);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("ctl-%1").arg(addressLabelId));
    address_->setObjectName(QStringLiteral("ctl-%1").arg(addressId));
    address_->setReadOnly(true);

    auto* layout = new QGridLayout(this);
    layout->addWidget(icon, 0, 0, Qt::AlignTop);
    layout->addWidget(description_, 0, 1);
    layout->addWidget(line, 1, 0, 1, 2);
    layout->addWidget(label, 2, 0);
    layout->addWidget(address_, 2, 1);
    layout->setRowStretch(3, 1);
    setMinimumWidth(360);
    followLanguage(this, [this, label] {
        setWindowTitle(uiText({"General", "Général"}));
        label->setText(uiText({"Address (URL):", "Adresse (URL) :"}));
    });
}

void THLinkPage::setLink(const THLinkCtrl& link)
{
    description_->setPlainText(QString::fromStdString(link.GetHyperLinkDescription()));
    address_->setText(QString::fromStdString(link.GetActualHyperLink()));
}

}  // namespace movalt::toolkit
