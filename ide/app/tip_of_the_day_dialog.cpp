/*
 * Shows one tip at a time from a tips reader that the dialog owns, with a start-up box and buttons
 * for the next tip and for closing. The constructor ends by fetching a tip, so opening the dialog
 * already moves the position in the file, as each press of the next button does. Title and body
 * come from the file as they are, while the captions are set in the callback given to
 * followLanguage.
 */
#include "ide/app/tip_of_the_day_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "toolkit/ui_text.h"

namespace movalt::ide {

TTipOfTheDayDialog::TTipOfTheDayDialog(const std::filesystem::path& tipsFile, QWidget* parent)
    : QDialog(parent), tips_(tipsFile)
{
    setObjectName(QStringLiteral("dlg-11000"));

    // The tip sits on white in a framed box, its title in blue.
    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("ctl-11001"));
    frame->setFrameShape(QFrame::Box);
    // A frame does not fill its own background by default, so the white set below would not show
    // without this.
    frame->setAutoFillBackground(true);
    QPalette white = frame->palette();
    white.setColor(QPalette::Window, Qt::white);
    frame->setPalette(white);
    title_ = new QLabel;
    title_->setObjectName(QStringLiteral("ctl-11003"));
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPixelSize(16);
    titleFont.setBold(true);
    title_->setFont(titleFont);
    // A label left to guess the format would render an entry that looks like HTML; plain text
    // shows its tags as characters.
    title_->setTextFormat(Qt::PlainText);
    QPalette blue = title_->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    title_->setPalette(blue);
    body_ = new QLabel;
    body_->setObjectName(QStringLiteral("ctl-11004"));
    body_->setWordWrap(true);
    body_->setTextFormat(Qt::PlainText);
    body_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    body_->setMinimumSize(360, 120);
    auto* tipLayout = new QVBoxLayout(frame);
    tipLayout->addWidget(title_);
    tipLayout->addWidget(body_, 1);

    atStartup_ = new QCheckBox;
    atStartup_->setObjectName(QStringLiteral("ctl-11013"));
    atStartup_->setChecked(tips_.showAtStartup());
    // clicked comes from the user and not from setChecked, so filling the box from the file does
    // not write the file.
    connect(atStartup_, &QCheckBox::clicked, this, [this](bool on) { tips_.setShowAtStartup(on); });
    auto* next = new QPushButton;
    next->setObjectName(QStringLiteral("ctl-11012"));
    connect(next, &QPushButton::clicked, this, &TTipOfTheDayDialog::showNextTip);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->addButton(next, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(atStartup_);
    bottom->addWidget(buttons, 1);
    layout->addLayout(bottom);
    toolkit::followLanguage(this, [this, next] {
        using toolkit::uiText;
        setWindowTitle(uiText({"Tip of the day", "Astuce du jour"}));
        atStartup_->setText(uiText({"Show tips at start-up", "Afficher au d\u00e9marrage"}));
        next->setText(uiText({"&Next tip", "Astuce &suivante"}));
    });
    showNextTip();
}

void TTipOfTheDayDialog::showNextTip()
{
    // The call also moves the position on and saves it, so it is made once for each tip shown. An
    // empty tip clears both labels.
    const Tip tip = tips_.next();
    title_->setText(QString::fromStdString(tip.title));
    body_->setText(QString::fromStdString(tip.body));
}

QString TTipOfTheDayDialog::title() const { return title_->text(); }
QString TTipOfTheDayDialog::body() const { return body_->text(); }

}  // namespace movalt::ide
