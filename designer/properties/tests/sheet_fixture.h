#pragma once

#include "designer/properties/property_sheet.h"
#include "platform/testing/scripted_ui.h"
#include "toolkit/testing/qt_application.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace movalt::designer::testing {

// A property sheet on the screen over a document, with the user's answers scripted; it records
// the changes the document tells its views.
class SheetTest : public ::testing::Test, public DocumentView {
public:
    // Opens the sheet in the interface language given.
    void open(DialogDocument& document, Language language = Language::English)
    {
        toolkit::testing::qtApplication();
        platform::setInterfaceLanguage(language);
        // The document goes first, at the end of the test's body; it tells its views nothing then.
        document.addView(this);
        sheet = new PropertySheet(nullptr, document);
        sheet->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    }
    void TearDown() override
    {
        delete sheet.data();
        platform::setInterfaceLanguage(Language::French);
    }

    // The widget of that control id on the page: the ids repeat from page to page.
    template <typename Widget>
    Widget* field(PropertySheet::Page page, int id) const
    {
        QWidget* shown = sheet->findChild<QTabWidget*>()->widget(page);
        auto* widget = shown->findChild<Widget*>(QStringLiteral("ctl-%1").arg(id));
        EXPECT_NE(widget, nullptr) << "no control " << id << " on page " << page;
        return widget;
    }
    QLineEdit* edit(PropertySheet::Page page, int id) const { return field<QLineEdit>(page, id); }
    QAbstractButton* button(PropertySheet::Page page, int id) const { return field<QAbstractButton>(page, id); }
    QPushButton* sheetButton(const char* name) const { return sheet->findChild<QPushButton*>(name); }

    // Replaces the field's text as the user would: select everything and type.
    static void retype(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }
    // A click on the button, on its indicator for a check box or a radio button, whose label may
    // leave the middle of a wide button empty.
    static void click(QAbstractButton* button)
    {
        QPoint at = button->rect().center();
        QStyleOptionButton option;
        option.initFrom(button);
        if (qobject_cast<QCheckBox*>(button))
            at = button->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, button).center();
        else if (qobject_cast<QRadioButton*>(button))
            at = button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button).center();
        QTest::mouseClick(button, Qt::LeftButton, {}, at);
    }
    void apply() const { click(sheetButton("sheet-apply")); }
    void documentChanged(DocumentChange change) override { changes.push_back(change); }

    platform::testing::ScriptedUi ui;
    QPointer<PropertySheet> sheet;
    std::vector<DocumentChange> changes;
};

}  // namespace movalt::designer::testing
