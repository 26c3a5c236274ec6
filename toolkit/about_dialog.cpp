/*
 * Builds the about box in its constructor: a grid layout sets the picture beside the program's
 * name and the links, with OK below, and the title and link texts are set in a function given to
 * followLanguage.
 */
#include "toolkit/about_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>

#include "toolkit/bitmap_control.h"
#include "toolkit/hlink_ctrl.h"
#include "toolkit/ui_text.h"

namespace movalt::toolkit {

TAboutDialog::TAboutDialog(const AboutContent& content, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlg-%1").arg(content.dialogId));

    auto* picture = new QPixmap(QStringLiteral(":/toolkit/about.bmp"));
    auto* place = new QWidget;
    place->setFixedSize(picture->size());
    // The control owns the pixmap (the last true), so it must come from the heap. It sits in no
    // layout, hence the fixed-size parent that keeps its room.
    new TBitmapControl(place, 1, picture, 0, 0, picture->width(), picture->height(), true, true);

    auto* name = new QLabel(content.name);
    name->setObjectName(QStringLiteral("ctl-%1").arg(content.nameId));
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    auto* mail = new THLinkCtrl(this, mailLinkId);
    auto* web = new THLinkCtrl(this, webLinkId);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->addWidget(place, 0, 0, 4, 1, Qt::AlignTop);
    layout->addWidget(name, 0, 1);
    layout->addWidget(mail, 1, 1);
    layout->addWidget(web, 2, 1);
    // Row 3 is empty and takes the spare height, so the links stay up beside the name.
    layout->setRowStretch(3, 1);
    layout->addWidget(buttons, 4, 0, 1, 2);
    layout->setColumnMinimumWidth(1, 200);

    // The title is captured by value, because content is only a reference.
    followLanguage(this, [this, title = content.title, mail, web] {
        setWindowTitle(uiText(title));
        mail->SetHyperLink(contactAddress, uiText({"Send us an e-mail", "Envoyer une question"}).toStdString(), false);
        web->SetHyperLink(webSite, uiText({"Visit our Web Site", "Page Web Movalt"}).toStdString(), false);
    });
}

}  // namespace movalt::toolkit
