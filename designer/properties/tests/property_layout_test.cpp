/*
 * Checks that the labels, buttons and fields of the property sheet and of the dialog properties
 * window have room for their texts, in English and in French. Both tests build the window under
 * one language, hand it to a shared helper that measures the child widgets, and start again with a
 * new window for the other language.
 */
#include "designer/properties/dialog_properties_dialog.h"
#include "sheet_fixture.h"

#include "../../tests/sample_documents.h"

#include <QLabel>

#include <cstdlib>

namespace movalt::designer {
namespace {

using testing::SheetTest;
using Page = PropertySheet::Page;

// Every visible label, button and field of the window shows whole: within the window and at least
// as wide as its text needs. The picture goes to $MOVALT_SCREENSHOTS/<name>.png when that is set,
// for a person to look at.
void expectNothingCutOff(QWidget& window, const QString& name)
{
    // Sizes and positions are read below, so the layout has to settle first.
    window.adjustSize();
    QApplication::processEvents();
    for (QWidget* child : window.findChildren<QWidget*>()) {
        // Fields hidden for the shown kind are skipped, since isVisibleTo asks whether the child
        // would show along with the window.
        if (!child->isVisibleTo(&window) || !(qobject_cast<QLabel*>(child) || qobject_cast<QAbstractButton*>(child)
                                              || qobject_cast<QLineEdit*>(child)))
            continue;
        SCOPED_TRACE(child->objectName().toStdString() + " " + name.toStdString());
        // A child's own position is relative to its parent, which may be nested, hence the mapping
        // to the window.
        const QRect inWindow(child->mapTo(&window, QPoint(0, 0)), child->size());
        EXPECT_TRUE(window.rect().contains(inWindow));
        EXPECT_GE(child->width(), child->minimumSizeHint().width());
    }
    if (const char* folder = std::getenv("MOVALT_SCREENSHOTS"))
        window.grab().save(QString::fromLocal8Bit(folder) + "/" + name + ".png");
}

TEST_F(SheetTest, EveryPageOfEveryKindShowsItsFieldsWhole)
{
    DialogDocument document = testing::documentWithEveryKind();
    for (Language language : {Language::English, Language::French}) {
        open(document, language);
        const QString suffix = language == Language::English ? "-en" : "-fr";
        std::vector<TMyControl*> objects{&document.dialog};
        for (const auto& control : document.controls()) objects.push_back(control.get());
        for (TMyControl* object : objects) {
            sheet->showObject(object);
            for (Page page : {Page::MainPage, Page::AttributesPage, Page::EventsPage}) {
                sheet->setActivePage(page);
                expectNothingCutOff(*sheet, QStringLiteral("sheet-%1-%2%3")
                                                .arg(QString::fromStdString(object->GetTypeName()))
                                                .arg(page + 1)
                                                .arg(suffix));
            }
        }
        // Deleting the sheet at once leaves the next language to start from a new one.
        delete sheet.data();
    }
}

TEST(DialogPropertiesLayout, ShowsItsFieldsWholeInBothLanguages)
{
    toolkit::testing::qtApplication();
    DialogDocument document = testing::documentWithEveryKind();
    for (Language language : {Language::English, Language::French}) {
        // Set before the dialog is built, so that its texts are already in this language when
        // measured.
        platform::setInterfaceLanguage(language);
        DialogPropertiesDialog dialog(nullptr, document);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        expectNothingCutOff(dialog, language == Language::English ? "dialog-en" : "dialog-fr");
    }
    platform::setInterfaceLanguage(Language::French);
}

}  // namespace
}  // namespace movalt::designer
