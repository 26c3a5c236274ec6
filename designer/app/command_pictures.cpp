#include "designer/app/command_pictures.h"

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

// Boxes of the arrangement pictures: grey boxes and the line they were put against.
QIcon arrangement(std::initializer_list<QRect> boxes, QLine line = {})
{
    return drawn([&](QPainter& painter) {
        for (const QRect& box : boxes) {
            painter.fillRect(box, QColor(160, 160, 160));
            painter.setPen(QColor(60, 60, 60));
            painter.drawRect(box.adjusted(0, 0, -1, -1));
        }
        if (!line.isNull()) {
            painter.setPen(QPen(QColor(220, 0, 0), 1));
            painter.drawLine(line);
        }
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

QIcon commandPicture(CommandId command)
{
    using C = CommandId;
    const auto deco = [](int kind, DesignRect rect) {
        return control(kDeco, rect, [kind](TMyControl& c) { static_cast<TMyDeco&>(c).decoKind = kind; });
    };
    switch (command) {
    case C::New: return standard(QStyle::SP_FileIcon);
    case C::Open: return standard(QStyle::SP_DialogOpenButton);
    case C::Save: return standard(QStyle::SP_DialogSaveButton);
    case C::SaveAs: return standard(QStyle::SP_DriveFDIcon);
    case C::Edit: return standard(QStyle::SP_FileDialogDetailedView);
    case C::Test: return standard(QStyle::SP_MediaPlay);
    case C::CreateLibrary: return standard(QStyle::SP_FileDialogNewFolder);
    case C::Pointer: return standard(QStyle::SP_ArrowUp);
    case C::ToolHorizontalLine: return deco(5, {2, 10, 16, 2});
    case C::ToolVerticalLine: return deco(6, {10, 2, 2, 16});
    case C::ToolFrame: return deco(7, {3, 3, 14, 14});
    case C::ToolRectangle: return deco(3, {3, 3, 14, 14});
    case C::Delete: return standard(QStyle::SP_DialogDiscardButton);
    case C::Duplicate: return arrangement({QRect(2, 2, 10, 8), QRect(8, 9, 10, 8)});
    case C::AlignLeft: return arrangement({QRect(3, 3, 10, 5), QRect(3, 11, 15, 5)}, QLine(2, 1, 2, 18));
    case C::AlignRight: return arrangement({QRect(7, 3, 10, 5), QRect(2, 11, 15, 5)}, QLine(17, 1, 17, 18));
    case C::AlignTop: return arrangement({QRect(3, 3, 5, 10), QRect(11, 3, 5, 15)}, QLine(1, 2, 18, 2));
    case C::AlignBottom: return arrangement({QRect(3, 7, 5, 10), QRect(11, 2, 5, 15)}, QLine(1, 17, 18, 17));
    case C::SpreadVertical: return arrangement({QRect(5, 1, 10, 4), QRect(5, 8, 10, 4), QRect(5, 15, 10, 4)});
    case C::SpreadHorizontal: return arrangement({QRect(1, 5, 4, 10), QRect(8, 5, 4, 10), QRect(15, 5, 4, 10)});
    case C::CentreHorizontal: return arrangement({QRect(5, 6, 10, 8)}, QLine(10, 0, 10, 19));
    case C::CentreVertical: return arrangement({QRect(6, 5, 8, 10)}, QLine(0, 10, 19, 10));
    case C::GrowWidth: return arrangement({QRect(1, 3, 18, 5), QRect(1, 11, 18, 5)});
    case C::ShrinkWidth: return arrangement({QRect(5, 3, 10, 5), QRect(5, 11, 10, 5)});
    case C::GrowHeight: return arrangement({QRect(3, 1, 5, 18), QRect(11, 1, 5, 18)});
    case C::ShrinkHeight: return arrangement({QRect(3, 5, 5, 10), QRect(11, 5, 5, 10)});
    default: break;
    }
    const ToolChoice tool = toolOf(command);
    return tool.type > 0 ? controlPicture(tool.type) : QIcon();
}

}  // namespace movalt::designer
