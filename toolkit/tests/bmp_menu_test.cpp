#include "toolkit/bmp_menu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStyleOptionMenuItem>
#include <QTest>

#include "platform/testing/temp_dir.h"
#include "toolkit/command_action.h"
#include "toolkit/testing/menu_pictures.h"
#include "toolkit/testing/qt_application.h"

using namespace movalt::toolkit;
using movalt::platform::testing::TempDir;

namespace {

// Distinct system colours, so that each probed pixel tells which one was drawn.
const QColor menuColour(200, 220, 240), menuText(10, 20, 30), selection(0, 0, 200), face(180, 180, 180),
    shadow(100, 100, 100), highlight(250, 250, 250), greyText(150, 150, 150), ink(0, 120, 0);

QPalette menuPalette()
{
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, menuColour);
    palette.setColor(QPalette::WindowText, menuText);
    palette.setColor(QPalette::Highlight, selection);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Button, face);
    palette.setColor(QPalette::Dark, shadow);
    palette.setColor(QPalette::Light, highlight);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, greyText);
    return palette;
}

QAction* command(QWidget* menu, const QString& text, int id)
{
    auto* action = new QAction(text, menu);
    setCommandId(action, id);
    menu->addAction(action);
    return action;
}

class BmpMenuTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        movalt::toolkit::testing::qtApplication();
        QApplication::setStyle(QStringLiteral("Fusion"));
    }
    void SetUp() override
    {
        movalt::toolkit::testing::writeCommandPicture(pictures.path(), 101, ink);
        movalt::toolkit::testing::writeCommandPicture(pictures.path(), 102, ink);
        movalt::toolkit::testing::writeCommandPicture(pictures.path(), 103, ink);
        movalt::toolkit::testing::writeCommandPicture(pictures.path(), 70001, ink);
        QImage tile(8, 8, QImage::Format_RGB32);
        tile.fill(QColor(255, 240, 200));
        tile.setPixel(0, 0, qRgb(255, 0, 255));
        tile.save(QString::fromStdString((pictures / "900.bmp").string()));
    }
    QImage rendered(QMenu& menu)
    {
        menu.setPalette(menuPalette());
        menu.resize(menu.sizeHint());
        return menu.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    TempDir pictures;
};

QColor at(const QImage& image, int x, int y) { return QColor(image.pixel(x, y)); }

}  // namespace

TEST_F(BmpMenuTest, RemappingRecordsEachEntryOnceWithItsKind)
{
    TBmpMenu painter(QString::fromStdString(pictures.path().string()));
    QMenuBar bar;
    QMenu* file = bar.addMenu("&File");
    QAction* open = command(file, "&Open...", 101);
    open->setShortcut(QKeySequence("Ctrl+O"));
    file->addSeparator();
    QMenu* recent = file->addMenu("&Recent");
    command(recent, "walk.c3d", 120);
    command(file, "E&xit", 104);
    auto* plain = new QAction("No command", file);
    file->addAction(plain);

    painter.RemapMenu(&bar, false);
    painter.RemapMenu(&bar, false);
    ASSERT_EQ(painter.menuItems().size(), 5u) << "File, Open, Recent, walk.c3d, Exit: once each";
    EXPECT_EQ(painter.imageCount(), 1) << "one picture for 101; 104 and 120 have none";
    EXPECT_EQ(painter.recordOf(&bar, file->menuAction())->command, menuBarSubmenuCommand);
    EXPECT_EQ(painter.recordOf(file, recent->menuAction())->command, popupSubmenuCommand);
    const TBmpMenuItem* openRecord = painter.recordOf(file, open);
    ASSERT_NE(openRecord, nullptr);
    EXPECT_EQ(openRecord->text, "&Open...\tCtrl+O");
    EXPECT_EQ(openRecord->image, 0);
    EXPECT_EQ(openRecord->position, 0u);
    EXPECT_EQ(painter.recordOf(file, file->actions().at(1)), nullptr) << "no background: plain separator";
    EXPECT_EQ(painter.recordOf(file, plain), nullptr) << "an action without command keeps the usual look";
    EXPECT_EQ(file->style(), bar.style());

    // A popup remapped on its own is the top level: its submenu entries count as menu-bar entries.
    TBmpMenu popupPainter(QString::fromStdString(pictures.path().string()));
    popupPainter.RemapMenu(file, false);
    EXPECT_EQ(popupPainter.recordOf(file, recent->menuAction())->command, menuBarSubmenuCommand);
    popupPainter.RemapMenu(recent, true);
}

TEST_F(BmpMenuTest, PicturesMissingExcludedAndOutOfRange)
{
    TBmpMenu painter(QString::fromStdString(pictures.path().string()));
    painter.ExcludeBitmap(102);
    painter.ExcludeBitmap(102);
    EXPECT_FALSE(painter.TryToLoadBmpResource(102)) << "excluded";
    EXPECT_FALSE(painter.TryToLoadBmpResource(555)) << "no such picture";
    EXPECT_TRUE(painter.TryToLoadBmpResource(101));
    EXPECT_FALSE(painter.TryToLoadBmpResource(101)) << "already loaded";
    painter.ExcludeBitmap(101);
    EXPECT_EQ(painter.FindImageItem(101), 0) << "excluding later keeps the picture";
    painter.IncludeBitmap(102);
    EXPECT_TRUE(painter.TryToLoadBmpResource(102));
    EXPECT_EQ(painter.FindImageItem(102), 1);

    // 70001 would alias command 4465 in a 16-bit image record, and load again at every remap.
    EXPECT_FALSE(painter.TryToLoadBmpResource(70001));
    EXPECT_EQ(painter.FindImageItem(70001 & 0xFFFF), -1);
    EXPECT_EQ(painter.imageCount(), 2);
    painter.AddImageItem(-1, 300);
    EXPECT_EQ(painter.FindImageItem(300), -1) << "a negative image is not recorded";
}

TEST_F(BmpMenuTest, SeparatorsAreDrawnOnlyOverABackground)
{
    TBmpMenu painter(QString::fromStdString(pictures.path().string()));
    QMenu menu;
    command(&menu, "&Open", 101);
    QAction* separator = menu.addSeparator();
    command(&menu, "&Save", 102);
    painter.RemapMenu(&menu, true);
    EXPECT_EQ(painter.recordOf(&menu, separator), nullptr);

    EXPECT_FALSE(painter.SetBackBitmap(901)) << "no such bitmap";
    EXPECT_TRUE(painter.SetBackBitmap(900));
    painter.RemapMenu(&menu, true);
    const TBmpMenuItem* record = painter.recordOf(&menu, separator);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->text, "--");
    EXPECT_EQ(record->command, separatorCommand);

    const QImage image = rendered(menu);
    const QRect r = menu.actionGeometry(separator);
    EXPECT_EQ(r.height(), 6);
    const int last = r.left() + r.width() - 3;
    EXPECT_EQ(at(image, r.left() + 2, r.top() + 2), shadow);
    EXPECT_EQ(at(image, last, r.top() + 2), shadow);
    EXPECT_EQ(at(image, r.left() + 2, r.top() + 3), highlight);
    EXPECT_EQ(at(image, last, r.top() + 3), highlight);
    EXPECT_NE(at(image, last + 1, r.top() + 2), shadow) << "the end point is left out";
    EXPECT_NE(at(image, r.left() + 2, r.top() + 4), highlight);
    // The tile's marked corner lies on the menu's 8-pixel grid whichever entry is drawn.
    for (int y = r.top(); y < r.top() + r.height(); ++y)
        for (int x = r.left(); x < r.left() + 2; ++x)
            EXPECT_EQ(at(image, x, y) == QColor(255, 0, 255), x % 8 == 0 && y % 8 == 0) << x << "," << y;

    EXPECT_FALSE(painter.SetBackBitmap(0));
    painter.RemapMenu(&menu, true);
    EXPECT_NE(painter.recordOf(&menu, separator), nullptr) << "an entry still drawn keeps its record";
}

TEST_F(BmpMenuTest, MarksPicturesAndEmbossing)
{
    TBmpMenu painter(QString::fromStdString(pictures.path().string()));
    QMenu menu;
    QAction* open = command(&menu, "&Open", 101);
    QAction* grid = command(&menu, "&Grid", 110);
    grid->setCheckable(true);
    grid->setChecked(true);
    auto* units = new QActionGroup(&menu);
    QAction* metric = command(&menu, "&Metric", 111);
    metric->setCheckable(true);
    metric->setActionGroup(units);
    metric->setChecked(true);
    QAction* snap = command(&menu, "&Snap", 102);
    snap->setCheckable(true);
    snap->setChecked(true);
    QAction* locked = command(&menu, "&Locked", 103);
    locked->setEnabled(false);
    painter.RemapMenu(&menu, true);
    const QImage image = rendered(menu);

    auto boxOf = [&](QAction* action) {
        const QRect r = menu.actionGeometry(action);
        return QRect(r.left(), r.top(), r.height(), r.height());
    };
    const int offset = (boxOf(open).width() - menuImageSize) / 2;

    // A picture on the face colour, in a box framed in the menu colour.
    QRect box = boxOf(open);
    EXPECT_EQ(at(image, box.left(), box.top()), menuColour);
    EXPECT_EQ(at(image, box.left() + offset, box.top() + offset), face);
    EXPECT_EQ(at(image, box.left() + offset + 7, box.top() + offset + 7), ink);

    // A check mark in a sunken box over the checkerboard.
    box = boxOf(grid).adjusted(1, 1, -1, -1);
    EXPECT_EQ(at(image, box.left(), box.top()), shadow);
    EXPECT_EQ(at(image, box.right(), box.bottom()), highlight);
    const QPoint mark(box.left() + offset + 5, box.top() + offset + 5);
    for (const MenuPixel& p : checkmarkPixels(mark.x(), mark.y()))
        EXPECT_EQ(at(image, p.x, p.y), menuText) << p.x << "," << p.y;
    const QColor board1 = at(image, mark.x(), mark.y()), board2 = at(image, mark.x() + 1, mark.y());
    EXPECT_TRUE((board1 == highlight && board2 == face) || (board1 == face && board2 == highlight));

    // A radio dot for an exclusive group.
    box = boxOf(metric).adjusted(1, 1, -1, -1);
    const QPoint dot(box.left() + offset + 5, box.top() + offset + 5);
    EXPECT_EQ(at(image, dot.x() + 3, dot.y() + 3), menuText);
    EXPECT_EQ(at(image, dot.x() + 3, dot.y()), menuText);
    EXPECT_NE(at(image, dot.x(), dot.y()), menuText) << "round, not square";

    // A checked picture: sunken box, the checkerboard through its transparent parts.
    box = boxOf(snap);
    EXPECT_EQ(at(image, box.left(), box.top()), shadow);
    EXPECT_EQ(at(image, box.right(), box.bottom()), highlight);
    const QColor clear1 = at(image, box.left() + offset, box.top() + offset);
    const QColor clear2 = at(image, box.left() + offset + 1, box.top() + offset);
    EXPECT_TRUE((clear1 == highlight && clear2 == face) || (clear1 == face && clear2 == highlight));
    EXPECT_EQ(at(image, box.left() + offset + 7, box.top() + offset + 7), ink);

    // A disabled picture embossed: shadow ink, highlight one pixel down and right of it.
    box = boxOf(locked);
    const QPoint picture(box.left() + offset, box.top() + offset);
    EXPECT_EQ(at(image, picture.x() + 7, picture.y() + 7), shadow);
    EXPECT_EQ(at(image, picture.x() + 14, picture.y() + 14), highlight);
    EXPECT_EQ(at(image, picture.x() + 14, picture.y() + 5), face);
    EXPECT_EQ(at(image, picture.x(), picture.y()), face);
}

TEST_F(BmpMenuTest, SelectedEntryIsRaised)
{
    TBmpMenu painter(QString::fromStdString(pictures.path().string()));
    QMenu menu;
    QAction* open = command(&menu, "&Open", 101);
    command(&menu, "&Close", 104);
    painter.RemapMenu(&menu, true);
    menu.setActiveAction(open);
    const QImage image = rendered(menu);
    const QRect r = menu.actionGeometry(open);
    EXPECT_EQ(at(image, r.left(), r.top()), highlight);
    EXPECT_EQ(at(image, r.left() + r.height() - 1, r.bottom()), shadow);
    EXPECT_EQ(at(image, r.right() - 2, r.top() + 1), selection) << "the text part takes the selection colour";
}

TEST_F(BmpMenuTest, TypedMnemonicExecutesTheEntryNearestTheBottom)
{
    TBmpMenu painter(QString::fromStdString(pictures.path().string()));
    QMenu menu;
    QAction* open = command(&menu, "&Open", 101);
    command(&menu, "&Print", 105);
    command(&menu, "&Save", 106);
    QAction* options = command(&menu, "&Options", 107);
    painter.RemapMenu(&menu, true);

    int32_t result = 0;
    ASSERT_TRUE(painter.FindKeyboardShortcut("o", &menu, result));
    EXPECT_EQ(result, 0x00020003);
    EXPECT_FALSE(painter.FindKeyboardShortcut("z", &menu, result));

    QSignalSpy openSpy(open, &QAction::triggered), optionsSpy(options, &QAction::triggered);
    menu.popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    QTest::keyClick(&menu, Qt::Key_O);
    EXPECT_EQ(optionsSpy.count(), 1);
    EXPECT_EQ(openSpy.count(), 0);
    EXPECT_FALSE(menu.isVisible());
}

TEST_F(BmpMenuTest, TooltipsComeFromTheRecordTexts)
{
    TBmpMenu painter(QString::fromStdString(pictures.path().string()));
    QMenuBar bar;
    QMenu* file = bar.addMenu("&File");
    QAction* open = command(file, "&Open...", 101);
    open->setShortcut(QKeySequence("Ctrl+O"));
    painter.RemapMenu(&bar, false);
    char buffer[64];
    EXPECT_EQ(painter.PreGetHintText(&bar, 101, buffer, sizeof buffer, THintText::Tooltip), 13);
    EXPECT_STREQ(buffer, "Open (Ctrl+O)");
    EXPECT_EQ(painter.PreGetHintText(&bar, 101, buffer, 12, THintText::Tooltip), 4);
    EXPECT_STREQ(buffer, "Open");
    EXPECT_EQ(painter.PreGetHintText(&bar, 101, buffer, sizeof buffer, THintText::Status), 0);
    EXPECT_EQ(painter.PreGetHintText(nullptr, 101, buffer, sizeof buffer, THintText::Tooltip), 0);
    EXPECT_EQ(painter.PreGetHintText(&bar, 999, buffer, sizeof buffer, THintText::Tooltip), 0);
    painter.hintShortcut = false;
    painter.PreGetHintText(&bar, 101, buffer, sizeof buffer, THintText::Tooltip);
    EXPECT_STREQ(buffer, "Open");
}

TEST_F(BmpMenuTest, EntryTextsChangeWithinTheirRecord)
{
    TBmpMenu painter(QString::fromStdString(pictures.path().string()));
    QMenu menu;
    QAction* undo = command(&menu, "&Undo", 24321);
    auto* plain = new QAction("Plain", &menu);
    menu.addAction(plain);
    painter.RemapMenu(&menu, true);

    EXPECT_TRUE(painter.SetMenuItemText(&menu, 0, "&Undo"));
    EXPECT_FALSE(painter.SetMenuItemText(&menu, 1, "x")) << "not owner-drawn";
    EXPECT_FALSE(painter.SetMenuItemText(&menu, 5, "x")) << "no such entry";
    const std::string longest(127, 'a'), tooLong(128, 'b');
    EXPECT_FALSE(painter.SetMenuItemText(&menu, 0, tooLong.c_str())) << "longer than its record";
    EXPECT_EQ(painter.recordOf(&menu, undo)->text, "&Undo");
    EXPECT_TRUE(painter.SetMenuItemText(&menu, 0, longest.c_str()));
    EXPECT_EQ(painter.recordOf(&menu, undo)->text, longest);

    EXPECT_TRUE(painter.SetMenuItemText(&menu, 0, nullptr));
    QStyleOptionMenuItem option;
    option.text = undo->text();
    option.font = menu.font();
    QSize size;
    ASSERT_TRUE(painter.MeasureItem(option, &menu, size));
    EXPECT_EQ(size, QSize(100, 22)) << "an empty entry";
    EXPECT_EQ(menu.actionGeometry(undo).height(), 22);

    undo->setText("&Undo Typing");
    EXPECT_EQ(painter.recordOf(&menu, undo)->text, "&Undo Typing") << "the record follows the action";
    undo->setText(QString(200, QLatin1Char('u')));
    EXPECT_EQ(painter.recordOf(&menu, undo)->text.size(), maxMenuTextBytes) << "read cut to the record";
}

TEST_F(BmpMenuTest, RecordsOfVanishedMenusAndEntriesArePurged)
{
    TBmpMenu painter(QString::fromStdString(pictures.path().string()));
    QMenuBar bar;
    QMenu* file = bar.addMenu("&File");
    command(file, "&Open", 101);
    QMenu* view = bar.addMenu("&View");
    command(view, "&Zoom", 130);
    painter.RemapMenu(&bar, false);
    ASSERT_EQ(painter.menuItems().size(), 4u);

    delete view;
    painter.RemapMenu(&bar, false);
    EXPECT_EQ(painter.menuItems().size(), 2u) << "the View menu and its entry in the bar are gone";
    for (const auto& item : painter.menuItems())
        EXPECT_NE(item->text, "&View");
}

TEST_F(BmpMenuTest, MenusReturnToTheApplicationStyleWhenThePainterGoes)
{
    QMenu menu;
    command(&menu, "&Open", 101);
    {
        TBmpMenu painter(QString::fromStdString(pictures.path().string()));
        painter.RemapMenu(&menu, true);
        EXPECT_NE(menu.style(), QApplication::style());
    }
    EXPECT_EQ(menu.style(), QApplication::style());
    rendered(menu);
}

TEST_F(BmpMenuTest, MenuBarEntriesAreFlatAndLookPressedWhenOpen)
{
    TBmpMenu painter(QString::fromStdString(pictures.path().string()));
    QMenuBar bar;
    bar.setPalette(menuPalette());
    QMenu* file = bar.addMenu("&File");
    command(file, "&Open", 101);
    QMenu* view = bar.addMenu("&View");
    command(view, "&Zoom", 130);
    painter.RemapMenu(&bar, false);
    bar.resize(300, bar.sizeHint().height());
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    bar.setActiveAction(file->menuAction());
    const QImage image = bar.grab().toImage().convertToFormat(QImage::Format_RGB32);
    file->hide();

    const QRect pressed = bar.actionGeometry(file->menuAction());
    EXPECT_EQ(at(image, pressed.left(), pressed.top()), shadow);
    EXPECT_EQ(at(image, pressed.left(), pressed.bottom() - 1), shadow);
    EXPECT_EQ(at(image, pressed.right(), pressed.bottom()), highlight);
    EXPECT_EQ(at(image, pressed.right(), pressed.top()), highlight);
    const QRect flat = bar.actionGeometry(view->menuAction());
    EXPECT_EQ(at(image, flat.left(), flat.top()), menuColour);
    EXPECT_EQ(at(image, flat.right(), flat.bottom()), menuColour);

    // Without the 3-D look the open entry takes the selection colour.
    painter.bar3d = false;
    bar.setActiveAction(file->menuAction());
    const QImage selected = bar.grab().toImage().convertToFormat(QImage::Format_RGB32);
    file->hide();
    EXPECT_EQ(at(selected, pressed.left(), pressed.top()), selection);
    EXPECT_EQ(at(selected, pressed.right(), pressed.bottom()), selection);
}

TEST_F(BmpMenuTest, TheDefaultEntryIsBold)
{
    TBmpMenu painter(QString::fromStdString(pictures.path().string()));
    QMenu menu;
    QAction* about = command(&menu, "&About", 130);
    QAction* help = command(&menu, "&Help", 131);
    painter.RemapMenu(&menu, true);
    auto entry = [&](QAction* action) {
        const QImage image = rendered(menu);
        return image.copy(menu.actionGeometry(action));
    };
    const QImage plainAbout = entry(about), plainHelp = entry(help);
    menu.setDefaultAction(about);
    EXPECT_NE(entry(about), plainAbout);
    EXPECT_EQ(entry(help), plainHelp);
}

TEST_F(BmpMenuTest, EntriesAreWideEnoughForTheirWholeTextAndShortcut)
{
    struct Entry {
        const char* text;
        const char* shortcut;
        bool checkable;
    } const entries[] = {
        {"Load Extensions at startup", "", true},
        {"Status bar", "", true},
        {"Ajouter une Ligne Horizontale", "", false},
        {"Shrink to smallest (Height)", "", false},
        {"&About...", "F1", false},
        {"Compile", "F9", false},
    };
    // The columns of an entry's text where anything is drawn, from the end of its picture box.
    auto inkColumns = [](const QMenu& menu, const QImage& image) {
        const QRect r = menu.actionGeometry(menu.actions().at(0));
        std::vector<int> columns;
        for (int x = r.left() + r.height() + 2; x <= r.right(); ++x)
            for (int y = r.top(); y <= r.bottom(); ++y)
                if (at(image, x, y) != menuColour) {
                    columns.push_back(x);
                    break;
                }
        return columns;
    };
    for (const Entry& entry : entries) {
        for (int points : {8, 9, 10, 12}) {
            SCOPED_TRACE(std::string(entry.text) + " at " + std::to_string(points) + " points");
            // Alone in its menu, the entry alone sets the menu's width.
            TBmpMenu painter(QString::fromStdString(pictures.path().string()));
            QMenu menu;
            menu.setFont(QFont(QStringLiteral("DejaVu Sans"), points));
            QAction* action = command(&menu, QString::fromUtf8(entry.text), 140);
            action->setShortcut(QKeySequence(QString::fromUtf8(entry.shortcut)));
            action->setCheckable(entry.checkable);
            painter.RemapMenu(&menu, true);
            const std::vector<int> ink = inkColumns(menu, rendered(menu));
            // Far wider than it asked to be, nothing of it can be cut; a shortcut only moves right.
            menu.setFixedWidth(menu.sizeHint().width() + 300);
            const QImage wide = menu.grab().toImage().convertToFormat(QImage::Format_RGB32);
            const std::vector<int> wideInk = inkColumns(menu, wide);

            ASSERT_FALSE(ink.empty());
            EXPECT_EQ(ink.size(), wideInk.size()) << "no column of the text is cut or drawn over";
            if (*entry.shortcut == 0) {
                EXPECT_EQ(ink, wideInk);
                continue;
            }
            // The widest run of empty columns separates the label from its shortcut.
            int gap = 0;
            for (size_t c = 1; c < ink.size(); ++c) gap = std::max(gap, ink[c] - ink[c - 1] - 1);
            EXPECT_GE(gap, QFontMetrics(menu.font()).averageCharWidth()) << "the shortcut stays apart from the label";
        }
    }
}
