#include "qt/debug_dialog.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

namespace movalt::qtui {

TDebugDialog::TDebugDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Debug"));
    setModal(true);
    struct Glyph {
        int id;
        QStyle::StandardPixmap icon;
        const char* tip;
    };
    const Glyph glyphs[] = {
        {101, QStyle::SP_ArrowRight, "Step"},
        {102, QStyle::SP_MediaSeekForward, "Run to the next breakpoint"},
        {103, QStyle::SP_MediaPlay, "Run"},
        {104, QStyle::SP_ArrowDown, "Step and close"},
    };
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    for (const Glyph& glyph : glyphs) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::number(glyph.id));
        button->setIcon(style()->standardIcon(glyph.icon));
        button->setToolTip(QString::fromLatin1(glyph.tip));
        button->setFixedSize(24, 24);
        const int id = glyph.id;
        connect(button, &QToolButton::clicked, this, [this, id] { done(id); });
        layout->addWidget(button);
    }
}

QToolButton* TDebugDialog::button(int id) const
{
    return findChild<QToolButton*>(QString::number(id));
}

}  // namespace movalt::qtui
