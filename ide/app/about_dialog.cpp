#include "ide/app/about_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include "toolkit/bitmap_control.h"
#include "toolkit/hlink_ctrl.h"

namespace movalt::ide {

TAboutDialog::TAboutDialog(bool english, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlg-103"));
    setWindowTitle(english ? tr("About Movalt") : QStringLiteral("A propos de Movalt"));
    auto* layout = new QVBoxLayout(this);

    auto* picture = new QPixmap(QStringLiteral(":/commands/about.bmp"));
    auto* place = new QWidget;
    place->setFixedSize(picture->size());
    new toolkit::TBitmapControl(place, 1, picture, 0, 0, picture->width(), picture->height(), true, true);
    layout->addWidget(place, 0, Qt::AlignHCenter);

    auto* version = new QLabel(QString::asprintf("%s %d.%d.%d", "Movalt", 4, 6, 0));
    version->setObjectName(QStringLiteral("ctl-103"));
    version->setAlignment(Qt::AlignHCenter);
    layout->addWidget(version);

    auto* mail = new toolkit::THLinkCtrl(this, 101);
    mail->SetHyperLink(contactAddress, english ? "Send us an e-mail" : "Envoyer une question", false);
    auto* web = new toolkit::THLinkCtrl(this, 102);
    web->SetHyperLink(webSite, english ? "Visit our Web Site" : "Page Web Movalt", false);
    for (auto* link : {mail, web}) {
        link->setAlignment(Qt::AlignHCenter);
        layout->addWidget(link);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

}  // namespace movalt::ide
