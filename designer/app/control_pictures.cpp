#include "designer/app/control_pictures.h"

#include "designer/window/control_painter.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace movalt::designer {

namespace {

constexpr int kSize = 20;

PaintContext smallContext()
{
    PaintContext context;
    context.font = QApplication::font();
    context.font.setPixelSize(7);
    context.palette = QApplication::palette();
    context.scrollBarWidth = 6;
    return context;
}

QIcon drawn(const std::function<void(QPainter&)>& draw)
{
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    draw(painter);
    return QIcon(pixmap);
}

// A control of the kind as the document window draws it, fitted into the picture.
QIcon control(int32_t type, DesignRect rect, const std::function<void(TMyControl&)>& set = {})
{
    auto made = makeControl(type, 0, rect);
    made->caption = std::string();
    if (set) set(*made);
    return drawn([&](QPainter& painter) { paintControl(painter, *made, smallContext()); });
}

QIcon text(const QString& letters, QColor colour, bool underline)
{
    return drawn([&](QPainter& painter) {
        QFont font = QApplication::font();
        font.setPixelSize(10);
        font.setBold(true);
        font.setUnderline(underline);
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, letters);
    });
}

QIcon standard(QStyle::StandardPixmap which) { return QApplication::style()->standardIcon(which); }

}  // namespace

QIcon controlPicture(int32_t type)
{
    switch (type) {
    case kEdit: return drawn([](QPainter& painter) {
            painter.fillRect(1, 5, 18, 10, Qt::white);
            painter.setPen(QColor(100, 100, 100));
            painter.drawRect(1, 5, 17, 9);
            painter.setPen(Qt::black);
            painter.drawLine(4, 7, 4, 12);
        });
    case kStatic: return text("Aa", Qt::black, false);
    case kNumber: return control(kNumber, {1, 5, 11, 10}, [](TMyControl& c) { static_cast<TMyNumber&>(c).value = 1; });
    case kRadio: return control(kRadio, {10, 10, 1, 1}, [](TMyControl& c) { static_cast<TMyRadio&>(c).checked = true; });
    case kCheckBox: return control(kCheckBox, {10, 10, 1, 1}, [](TMyControl& c) { static_cast<TMyCheckBox&>(c).checked = true; });
    case kGroupBox: return control(kGroupBox, {2, 4, 16, 13});
    case kButton: return control(kButton, {1, 5, 18, 11});
    case kComboBox: return control(kComboBox, {1, 5, 18, 10}, [](TMyControl& c) { static_cast<TMyComboBox&>(c).comboStyle = 1; });
    case kListBox: return control(kListBox, {2, 2, 16, 16});
    case kUrl: return text("www", QColor(0, 0, 255), true);
    case kSlider: return control(kSlider, {1, 2, 18, 16});
    case kGauge: return control(kGauge, {1, 5, 18, 10}, [](TMyControl& c) { static_cast<TMyGauge&>(c).horizontal = true; });
    case kDeco: return control(kDeco, {3, 3, 14, 14}, [](TMyControl& c) { static_cast<TMyDeco&>(c).decoKind = 7; });
    case kImage: return standard(QStyle::SP_FileDialogContentsView);
    case kMovie: return standard(QStyle::SP_MediaPlay);
    case kDialog: return standard(QStyle::SP_TitleBarNormalButton);
    default: return {};
    }
}

}  // namespace movalt::designer
