#include "designer/app/about_dialog.h"

#include "toolkit/hlink_ctrl.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>

namespace movalt::designer {

namespace {

// Neutral addresses: the makers' own are not part of the program.
constexpr const char* kMailTarget = "mailto:support@example.org";
constexpr const char* kWebTarget = "https://example.org/";

}  // namespace

TAboutDialog::TAboutDialog(QWidget* parent, Language language) : QDialog(parent)
{
    const bool english = language == Language::English;
    setWindowTitle(english ? "About" : "A Propos");
    auto* picture = new QLabel;
    picture->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    picture->setAlignment(Qt::AlignTop);
    auto* name = new QLabel(kProductName);
    name->setObjectName("ctl-111");
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    auto* mail = new toolkit::THLinkCtrl(this, 101);
    mail->SetHyperLink(kMailTarget, english ? "Send us an e-mail" : "Envoyer une question", false);
    auto* web = new toolkit::THLinkCtrl(this, 102);
    web->SetHyperLink(kWebTarget, english ? "Visit our Web Site" : "Page Web Movalt", false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->addWidget(picture, 0, 0, 3, 1);
    layout->addWidget(name, 0, 1);
    layout->addWidget(mail, 1, 1);
    layout->addWidget(web, 2, 1);
    layout->addWidget(buttons, 3, 0, 1, 2);
    layout->setColumnMinimumWidth(1, 220);
}

}  // namespace movalt::designer
