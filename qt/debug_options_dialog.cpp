#include "qt/debug_options_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "toolkit/ui_text.h"

namespace movalt::qtui {

namespace {

struct Caption {
    int id;
    toolkit::UiText text;
};

constexpr Caption captions[] = {
    {105, {"Show Variables", "Afficher les variables"}},
    {101, {"Open Trace Window", "Ouvrir la fenêtre de trace"}},
    {102, {"Block (expression)", "Block (expression)"}},
    {103, {"Return", "Return"}},
    {104, {"Show Temp. Variables", "Afficher les variables temporaires"}},
    {106, {"Mofify code during debuging session", "Modifier le code pendant le débogage"}},
};

}  // namespace

TDebugProp::TDebugProp(QWidget* parent, std::array<bool, 6>& options) : QDialog(parent), options_(options)
{
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    group_ = new QGroupBox(this);
    group_->setObjectName(QStringLiteral("131"));
    auto* boxes = new QVBoxLayout(group_);
    for (size_t i = 0; i < options_.size(); ++i) {
        const Caption& caption = captions[i];
        auto* box = new QCheckBox(group_);
        box->setObjectName(QString::number(caption.id));
        box->setChecked(options_[i]);
        boxes->addWidget(box);
    }
    layout->addWidget(group_);
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons_->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons_->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons_);
    toolkit::followLanguage(this, [this] {
        setWindowTitle(toolkit::uiText({"Debuger Options", "Options de Debogage"}));
        group_->setTitle(toolkit::uiText({"View", "Affichage"}));
        for (const Caption& caption : captions) box(caption.id)->setText(toolkit::uiText(caption.text));
    });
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
