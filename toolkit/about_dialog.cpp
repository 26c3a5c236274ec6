#include "toolkit/about_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>

#include "toolkit/bitmap_control.h"
#include "toolkit/hlink_ctrl.h"

namespace movalt::toolkit {

TAboutDialog::TAboutDialog(const AboutContent& content, bool english, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlg-%1").arg(content.dialogId));
    setWindowTitle(content.title);

    auto* picture = new QPixmap(QStringLiteral(":/toolkit/about.bmp"));
    auto* place = new QWidget;
    place->setFixedSize(picture->size());
    new TBitmapControl(place, 1, picture, 0, 0, picture->width(), picture->height(), true, true);

    auto* name = new QLabel(content.name);
    name->setObjectName(QStringLiteral("ctl-%1").arg(content.nameId));
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    auto* mail = new THLinkCtrl(this, mailLinkId);
    mail->SetHyperLink(contactAddress, english ? "Send us an e-mail" : "Envoyer une question", false);
    auto* web = new THLinkCtrl(this, webLinkId);
    web->SetHyperLink(webSite, english ? "Visit our Web Site" : "Page Web Movalt", false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->addWidget(place, 0, 0, 4, 1, Qt::AlignTop);
    layout->addWidget(name, 0, 1);
    layout->addWidget(mail, 1, 1);
    layout->addWidget(web, 2, 1);
    layout->setRowStretch(3, 1);
    layout->addWidget(buttons, 4, 0, 1, 2);
    layout->setColumnMinimumWidth(1, 200);
}

}  // namespace movalt::toolkit
