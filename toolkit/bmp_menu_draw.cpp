// Drawing and measuring of the bitmap menus' entries.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyleOptionMenuItem>

#include "toolkit/bmp_menu.h"
#include "toolkit/draw_3d.h"

namespace movalt::toolkit {

namespace {

// The system colours the entries are drawn in, taken from the menu's palette.
struct MenuColours {
    // Text and selection colours come from the Active group whatever group the palette is set to,
    // and greyText from Disabled, so the drawing code chooses by the entry's state alone.
    QColor menu, menuText, selection, selectionText, face, shadow, highlight, greyText;
    explicit MenuColours(const QPalette& p)
        : menu(p.color(QPalette::Window)),
          menuText(p.color(QPalette::Active, QPalette::WindowText)),
          selection(p.color(QPalette::Active, QPalette::Highlight)),
          selectionText(p.color(QPalette::Active, QPalette::HighlightedText)),
          face(p.color(QPalette::Button)),
          shadow(p.color(QPalette::Dark)),
          highlight(p.color(QPalette::Light)),
          greyText(p.color(QPalette::Disabled, QPalette::WindowText))
    {
    }
};

// The entry being drawn: the one under its rectangle.
const QAction* actionOf(const QStyleOptionMenuItem& option, const QWidget* menu)
{
    // The centre avoids the shared edges of neighbouring entries. Where no entry lies there the
    // result is null, for which recordOf finds nothing.
    if (const auto* bar = qobject_cast<const QMenuBar*>(menu))
        return bar->actionAt(option.rect.center());
    if (const auto* popup = qobject_cast<const QMenu*>(menu))
        return popup->actionAt(option.rect.center());
    return nullptr;
}

// Whether option is what the menu made for action: its text up to the shortcut.
bool optionShows(const QStyleOptionMenuItem& option, const QAction* action)
{
    const QChar tab(QLatin1Char('\t'));
    // Cutting at the tab makes an option text "&Open\tCtrl+O" match an action whose text is just
    // "&Open".
    return option.text.section(tab, 0, 0) == action->text().section(tab, 0, 0);
}

// The 8x8 brush of alternating pixels that a checked picture lies on.
QBrush checkerboard(const QColor& highlight, const QColor& face)
{
    // The side is even, so the pixels go on alternating where one tile meets the next; (0,0) is
    // highlight and (1,0) is face.
    QImage pattern(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pattern.setPixel(x, y, ((x + y) % 2 == 0 ? highlight : face).rgb());
    return QBrush(pattern);
}

// Underlines under mnemonics appear as the application style shows them elsewhere.
int mnemonicFlag(const QStyleOptionMenuItem& option)
{
    // With either flag the '&' itself is not drawn; only the underline differs.
    return QApplication::style()->styleHint(QStyle::SH_UnderlineShortcut, &option) ? Qt::TextShowMnemonic
                                                                                  : Qt::TextHideMnemonic;
}

// The height of a plain menu line: the text and the margins that menus keep around it.
int menuLineHeight(const QFontMetrics& metrics) { return metrics.height() + 4; }

}  // namespace

// The entry being measured, found by its text: a menu asks for sizes while it lays itself out,
// before anything can be found by place. Entries with the same text measure the same.
const TBmpMenuItem* TBmpMenu::measuredRecord(const QStyleOptionMenuItem& option, const QWidget* menu) const
{
    if (menu == nullptr)
        return nullptr;
    const bool separator = option.menuItemType == QStyleOptionMenuItem::Separator;
    for (const QAction* action : menu->actions()) {
        // Separators match on their kind alone. For other entries the search goes on past a match
        // without a record, as a later entry with the same text may have one.
        if (action->isSeparator() != separator || (!separator && !optionShows(option, action)))
            continue;
        if (const TBmpMenuItem* record = recordOf(menu, action))
            return record;
    }
    return nullptr;
}

bool TBmpMenu::MeasureItem(const QStyleOptionMenuItem& option, const QWidget* menu, QSize& size) const
{
    const TBmpMenuItem* record = measuredRecord(option, menu);
    if (record == nullptr)
        return false;
    // The two fixed sizes come before the font is used: a separator's text is a marker that is not
    // shown, and an empty text has nothing to measure.
    if (record->command == separatorCommand) {
        size = {separatorEntrySize.width, separatorEntrySize.height};
        return true;
    }
    if (record->text.empty()) {
        size = {emptyEntrySize.width, emptyEntrySize.height};
        return true;
    }
    const QFontMetrics metrics(option.font);
    const QString text = QString::fromStdString(record->text);
    if (qobject_cast<const QMenuBar*>(menu) != nullptr) {
        size = metrics.size(Qt::TextSingleLine | Qt::TextShowMnemonic, text);
        return true;
    }
    // The tab is expanded here, so this first width covers label and shortcut together in one run.
    const int width = metrics.size(Qt::TextExpandTabs, text).width();
    const MenuEntrySize entry = measurePopupEntry(width, static_cast<int>(text.size()), menuLineHeight(metrics));
    // Qt's menus leave no room beside an owner-drawn entry for the margins that the drawing keeps
    // around its text: the entry asks for them, or the end of its text is cut.
    const int insets = 1 + popupTextLeftInset + popupTextRightInset;
    int wanted = entry.width + insets;
    const MenuTextParts parts = splitMenuText(record->text);
    if (parts.split) {
        // The label and its shortcut stay apart by two characters, whatever the tab expanded to.
        const QString label = QString::fromStdString(std::string(parts.label));
        const int shortcut = metrics.horizontalAdvance(QString::fromStdString(std::string(parts.shortcut)));
        const int apart = 2 * metrics.averageCharWidth();
        // entry.height stands for the width of the square picture box. Say box 23, insets 10,
        // label 60, gap 12 and shortcut 40: that makes 145, and 105 is returned when the menu adds
        // the 40 for its shortcut column itself.
        wanted = std::max(wanted, entry.height + insets + metrics.size(Qt::TextShowMnemonic, label).width() + apart +
                                      shortcut);
        // A menu lines its shortcuts up in a column of its own that it adds to every entry.
        if (option.text.contains(QLatin1Char('\t'))) wanted -= shortcut;
    }
    size = {wanted, entry.height};
    return true;
}

bool TBmpMenu::DrawItem(QPainter& painter, const QStyleOptionMenuItem& option, const QWidget* menu) const
{
    // While painting, the entry is found by place, so entries with the same text are told apart,
    // which measuredRecord does not do. Returning false before the painter is touched leaves the
    // entry wholly to the application style.
    const QAction* action = actionOf(option, menu);
    const TBmpMenuItem* record = recordOf(menu, action);
    if (record == nullptr)
        return false;
    const MenuColours colours(option.palette);
    const QRect r = option.rect;
    painter.save();
    // The background goes down first; the entry painters then leave out their plain fills, which
    // would cover it.
    if (hasBackBitmap())
        drawBackground(painter, r, colours.menu);

    if (record->command == separatorCommand) {
        // A dark line with a light one right below it makes a groove, kept two pixels clear of
        // both ends.
        FillSolidRect(&painter, r.left() + 2, r.top() + 2, r.width() - 4, 1, colours.shadow);
        FillSolidRect(&painter, r.left() + 2, r.top() + 3, r.width() - 4, 1, colours.highlight);
    } else if (qobject_cast<const QMenuBar*>(menu) != nullptr) {
        drawMenuBarEntry(painter, option, *record);
    } else {
        const auto* popup = qobject_cast<const QMenu*>(menu);
        drawPopupEntry(painter, option, *record, popup != nullptr && popup->defaultAction() == action);
    }
    painter.restore();
    return true;
}

// Needs a background to be set, since the offset is a remainder by the bitmap's width and height
// and a null pixmap has zero for both.
void TBmpMenu::drawBackground(QPainter& painter, const QRect& rect, const QColor& menuColour) const
{
    // Shows through wherever the bitmap is transparent.
    painter.fillRect(rect, menuColour);
    // The tiles keep their grid at the menu's origin whichever entry is drawn.
    const QPoint offset(rect.left() % background_.width(), rect.top() % background_.height());
    // With a tile 64 high, an entry whose top is at 150 starts 22 rows into the tile (150 % 64),
    // just where the entry above it left off.
    painter.drawTiledPixmap(rect, background_, offset);
}

void TBmpMenu::drawMenuBarEntry(QPainter& painter, const QStyleOptionMenuItem& option,
                                const TBmpMenuItem& record) const
{
    const MenuColours colours(option.palette);
    const bool enabled = (option.state & QStyle::State_Enabled) != 0;
    // A disabled entry does not react to selection: it is neither shifted nor filled with the
    // selection colour.
    const bool pressed = enabled && (option.state & QStyle::State_Selected) != 0;
    const QRect r = option.rect;
    QRect t = r;
    QColor textColour = colours.menuText;
    if (bar3d) {
        // Only the text area moves, by two pixels right and one down; the frame at the end is
        // drawn around the unmoved r, after the fills and text so that they do not cover it.
        if (pressed)
            t.translate(2, 1);
        if (!hasBackBitmap())
            painter.fillRect(t, colours.menu);
    } else if (pressed) {
        painter.fillRect(t, colours.selection);
        textColour = colours.selectionText;
    } else if (!hasBackBitmap()) {
        painter.fillRect(t, colours.menu);
    }
    painter.setFont(option.font);
    painter.setPen(enabled ? textColour : colours.greyText);
    painter.drawText(t, Qt::AlignCenter | Qt::TextSingleLine | mnemonicFlag(option),
                     QString::fromStdString(record.text));
    if (bar3d && pressed)
        Draw3dRect(&painter, r, colours.shadow, colours.highlight);
}

// Paints in layers that rely on their order: the fills, then the picture or the mark in the square
// box at the left, then the text, and last the submenu arrow.
void TBmpMenu::drawPopupEntry(QPainter& painter, const QStyleOptionMenuItem& option, const TBmpMenuItem& record,
                              bool isDefault) const
{
    const MenuColours colours(option.palette);
    const bool enabled = (option.state & QStyle::State_Enabled) != 0;
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    const bool checked = option.checkType != QStyleOptionMenuItem::NotCheckable && option.checked;
    // Negative image values and indexes beyond the image list both mean no picture, so the access
    // to images_ below stays in range.
    const bool hasPicture = record.image >= 0 && static_cast<size_t>(record.image) < images_.size();
    const QRect r = option.rect;
    QRect box(r.left(), r.top(), r.height(), r.height());
    QRect t = r;
    t.setLeft(box.right() + 2);

    if (selected) {
        // With a picture or a mark the selection colour stops short of the box, which shows the
        // selection by its frame or keeps its mark readable; without either it covers the whole
        // entry.
        if (hasPicture || checked) {
            painter.fillRect(t, colours.selection);
            if (checked)
                painter.fillRect(box, colours.menu);
        } else {
            painter.fillRect(r, colours.selection);
        }
    } else if (hasPicture || checked) {
        if (!hasBackBitmap())
            painter.fillRect(t, colours.menu);
        // The pattern stays one pixel inside the box and leaves the edge to the frame drawn later.
        if (checked)
            painter.fillRect(box.adjusted(1, 1, -1, -1), checkerboard(colours.highlight, colours.face));
    } else if (!hasBackBitmap()) {
        painter.fillRect(r, colours.menu);
    }
    const QColor textColour = selected ? colours.selectionText : colours.menuText;

    // Centres the picture: a box 23 wide and a 19 pixel picture give 2. An odd remainder goes to
    // the right and bottom.
    const int xOff = (box.width() - menuImageSize) / 2;
    const int yOff = (box.height() - menuImageSize) / 2;
    if (hasPicture) {
        if (checked)
            Draw3dRect(&painter, box, colours.shadow, colours.highlight);
        else if (selected && enabled)
            Draw3dRect(&painter, box, colours.highlight, colours.shadow);
        else
            Draw3dRect(&painter, box, colours.menu, colours.menu);
        const QRect place(box.left() + xOff, box.top() + yOff, menuImageSize, menuImageSize);
        const QImage& image = images_[static_cast<size_t>(record.image)];
        if (checked) {
            // Drawn with its transparency, so the checkerboard, or the plain fill of a selected
            // entry, shows around the picture.
            painter.drawImage(place.topLeft(), image);
        } else {
            // The picture is laid on the face colour first because DrawDisabledButton drops the
            // alpha and takes pixels of other colours for ink; transparent areas would otherwise
            // count as part of the picture.
            QImage onFace(image.size(), QImage::Format_ARGB32);
            onFace.fill(colours.face);
            QPainter(&onFace).drawImage(0, 0, image);
            if (enabled)
                painter.drawImage(place.topLeft(), onFace);
            else
                DrawDisabledButton(painter, place, onFace, option.palette);
        }
    } else if (checked) {
        // xOff was computed from the full box, so the shrink moves the mark by one: in a box 23
        // wide at left 0 it starts at 1 + 2 + 5 = 8, and the 7 pixel dot covers 8 to 14, centred
        // on 11.
        box.adjust(1, 1, -1, -1);
        Draw3dRect(&painter, box, colours.shadow, colours.highlight);
        if (option.checkType == QStyleOptionMenuItem::Exclusive)
            DrawRadioDot(painter, box.left() + xOff + 5, box.top() + yOff + 5, colours.menuText);
        else
            DrawCheckmark(painter, box.left() + xOff + 5, box.top() + yOff + 5, colours.menuText);
    }

    QFont font = option.font;
    if (isDefault)
        font.setWeight(QFont::Bold);
    painter.setFont(font);
    const QString text = QString::fromStdString(record.text);
    const QFontMetrics metrics(font);
    // The texts are aligned to the top, so moving the top centres them: an entry 23 high and a
    // font 15 high give 4. The metrics are those of the font in use, bold for the default entry.
    t.setTop(t.top() + (t.height() - metrics.height()) / 2);
    t.adjust(popupTextLeftInset, 0, -popupTextRightInset, 0);
    const int shown = mnemonicFlag(option);
    const MenuTextParts parts = splitMenuText(record.text);
    auto drawTexts = [&](const QRect& in, const QColor& colour) {
        painter.setPen(colour);
        if (parts.split) {
            painter.drawText(in, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | shown,
                             QString::fromStdString(std::string(parts.label)));
            // Label and shortcut are drawn in the same rectangle from opposite sides; nothing here
            // keeps them from meeting but the width that MeasureItem asked for.
            painter.drawText(in, Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine | shown,
                             QString::fromStdString(std::string(parts.shortcut)));
        } else {
            painter.drawText(in, Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs | shown, text);
        }
    };
    if (!enabled && !selected) {
        // The light copy goes first, so the grey text drawn over it leaves just a light edge to
        // the lower right of the label.
        drawTexts(t.adjusted(1, 1, -1, -1), colours.highlight);
        drawTexts(t, colours.greyText);
    } else if (!enabled) {
        // On the selection colour a disabled text is drawn once in the menu colour, without the
        // light copy.
        drawTexts(t, colours.menu);
    } else {
        drawTexts(t, textColour);
    }

    // The application style draws the arrow of an entry that opens a submenu.
    if (option.menuItemType == QStyleOptionMenuItem::SubMenu) {
        // Copying into the base type keeps the state, palette and rectangle and leaves the
        // menu-specific fields behind. In an entry from 0 to 199 the arrow gets 185 to 196, three
        // pixels from the right end.
        QStyleOption arrow = option;
        arrow.rect = QRect(r.right() - 14, r.top(), 12, r.height());
        arrow.palette.setColor(QPalette::ButtonText, enabled ? textColour : colours.greyText);
        QApplication::style()->drawPrimitive(QStyle::PE_IndicatorArrowRight, &arrow, &painter);
    }
}

void TBmpMenu::DrawCheckmark(QPainter& painter, int x, int y, const QColor& colour) const
{
    // Filling single pixels keeps the shape exact and leaves the painter's pen and brush as they
    // were.
    for (const MenuPixel& pixel : checkmarkPixels(x, y))
        painter.fillRect(pixel.x, pixel.y, 1, 1, colour);
}

void TBmpMenu::DrawRadioDot(QPainter& painter, int x, int y, const QColor& colour) const
{
    painter.save();
    painter.setPen(colour);
    painter.setBrush(colour);
    // An outline one pixel wide adds a pixel to the drawn size, so the rectangle is reduced to 6
    // by 6 for a dot of 7 by 7.
    painter.drawEllipse(QRect(x, y, 7, 7).adjusted(0, 0, -1, -1));
    painter.restore();
}

void TBmpMenu::DrawDisabledButton(QPainter& painter, const QRect& rect, const QImage& picture,
                                  const QPalette& palette) const
{
    const MenuColours colours(palette);
    // The mask removes the alpha byte, so that only the colours are compared.
    const QRgb face = colours.face.rgb() & RGB_MASK;
    const QRgb highlight = colours.highlight.rgb() & RGB_MASK;
    // The ink is whatever is neither face nor highlight coloured.
    QImage embossed(rect.size(), QImage::Format_RGB32);
    // A new image has undefined pixels and the loop below sets only ink and its light edge, so the
    // rest must be filled here.
    embossed.fill(colours.face);
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    auto isInk = [&](int x, int y) {
        // Positions outside the picture are not ink. This covers the first row and column, where
        // the test for the light edge asks for -1, and a rectangle larger than the picture.
        if (x < 0 || y < 0 || x >= source.width() || y >= source.height())
            return false;
        const QRgb pixel = source.pixel(x, y) & RGB_MASK;
        return pixel != face && pixel != highlight;
    };
    // Ink at (5,5) gives shadow there and highlight at (6,6). If (6,6) is ink as well it becomes
    // shadow, because ink is tested first; the light colour therefore shows only along the lower
    // right edges.
    for (int y = 0; y < embossed.height(); ++y) {
        for (int x = 0; x < embossed.width(); ++x) {
            if (isInk(x, y))
                embossed.setPixel(x, y, colours.shadow.rgb());
            else if (isInk(x - 1, y - 1))
                embossed.setPixel(x, y, colours.highlight.rgb());
        }
    }
    painter.drawImage(rect.topLeft(), embossed);
}

}  // namespace movalt::toolkit
