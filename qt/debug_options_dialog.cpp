#include "qt/debug_options_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace movalt::qtui {

namespace {

struct Caption {
    int id;
    const char* french;
    const char* english;
};

constexpr Caption captions[] = {
    {105, "Afficher les variables", "Show Variables"},
    {101, "Ouvrir la fenêtre de trace", "Open Trace Window"},
    {102, "Block (expression)", "Block (expression)"},
    {103, "Return", "Return"},
    {104, "Afficher les variables temporaires", "Show Temp. Variables"},
    {106, "Modifier le code pendant le débogage", "Mofify code during debuging session"},
};

}  // namespace

TDebugProp::TDebugProp(QWidget* parent, std::array<bool, 6>& options, bool english)
    : QDialog(parent), options_(options)
{
    setModal(true);
    setWindowTitle(english ? QStringLiteral("Debuger Options") : QStringLiteral("Options de Debogage"));
    auto* layout = new QVBoxLayout(this);
    group_ = new QGroupBox(english ? QStringLiteral("View") : QStringLiteral("Affichage"), this);
    group_->setObjectName(QStringLiteral("131"));
    auto* boxes = new QVBoxLayout(group_);
    for (size_t i = 0; i < options_.size(); ++i) {
        const Caption& caption = captions[i];
        auto* box = new QCheckBox(QString::fromUtf8(english ? caption.english : caption.french), group_);
        box->setObjectName(QString::number(caption.id));
        box->setChecked(options_[i]);
        boxes->addWidget(box);
    }
    layout->addWidget(group_);
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons_->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons_->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    buttons_->button(QDialogButtonBox::Cancel)->setText(english ? QStringLiteral("Cancel") : QStringLiteral("Annuler"));
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons_);
}

QCheckBox* TDebugProp::box(int id) const
{
    return findChild<QCheckBox*>(QString::number(id));
}

void TDebugProp::accept()
{
    for (size_t i = 0; i < options_.size(); ++i) options_[i] = box(boxIds[i])->isChecked();
    QDialog::accept();
}

}  // namespace movalt::qtui
