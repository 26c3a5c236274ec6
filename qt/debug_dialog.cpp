#include "qt/debug_dialog.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

#include "toolkit/ui_text.h"

namespace movalt::qtui {

TDebugDialog::TDebugDialog(QWidget* parent) : QDialog(parent)
{
    setModal(true);
    struct Glyph {
        int id;
        QStyle::StandardPixmap icon;
        toolkit::UiText tip;
    };
    static constexpr Glyph glyphs[] = {
        {101, QStyle::SP_ArrowRight, {"Step", "Pas à pas"}},
        {102, QStyle::SP_MediaSeekForward, {"Run to the next breakpoint", "Aller au prochain point d'arrêt"}},
        {103, QStyle::SP_MediaPlay, {"Run", "Exécuter"}},
        {104, QStyle::SP_ArrowDown, {"Step and close", "Pas à pas et fermer"}},
    };
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    for (const Glyph& glyph : glyphs) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::number(glyph.id));
        button->setIcon(style()->standardIcon(glyph.icon));
        button->setFixedSize(24, 24);
        const int id = glyph.id;
        connect(button, &QToolButton::clicked, this, [this, id] { done(id); });
        layout->addWidget(button);
    }
    toolkit::followLanguage(this, [this] {
        setWindowTitle(toolkit::uiText({"Debug", "Débogage"}));
        for (const Glyph& glyph : glyphs) button(glyph.id)->setToolTip(toolkit::uiText(glyph.tip));
    });
}

QToolButton* TDebugDialog::button(int id) const
{
    return findChild<QToolButton*>(QString::number(id));
}

}  // namespace movalt::qtui
