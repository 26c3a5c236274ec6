/*
 * Edits two optional event suffixes, each as a check box paired with a text field. Only the text
 * is stored: the box just enables or empties its field, and apply() reads nothing else. show()
 * does the reverse and derives the box from the stored suffix, both on load and after each apply.
 */
#include "designer/properties/events_page.h"

#include "designer/properties/property_fields.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>

namespace movalt::designer {

EventsPage::EventsPage(QWidget* parent) : PropertyPage(parent)
{
    auto* grid = new QGridLayout(this);
    auto pair = [this, grid](QCheckBox*& box, QLineEdit*& suffix, int boxId, const char* text) {
        // The box number fixes the layout: 101 gives row 0 and suffix field 103, 102 gives row 1
        // and field 104.
        const int row = boxId - 101;
        box = new QCheckBox(QString::fromLatin1(text), this);
        box->setObjectName(QStringLiteral("ctl-%1").arg(boxId));
        suffix = new QLineEdit(this);
        suffix->setObjectName(QStringLiteral("ctl-%1").arg(boxId + 2));
        // The suffix becomes part of the procedure's name in the generated library.
        acceptScriptNameOnly(*suffix, kEventSuffixMax);
        // textEdited and clicked fire for the user's actions but not for setText or setChecked, so
        // filling the page does not count as an edit.
        connect(suffix, &QLineEdit::textEdited, this, [this] { edited(); });
        connect(box, &QCheckBox::clicked, this, [this, suffix](bool checked) {
            suffix->setEnabled(checked);
            // The text must go with the tick, because apply() would otherwise store the suffix of
            // an unticked event.
            if (!checked) suffix->clear();
            edited();
        });
        grid->addWidget(box, row, 0);
        grid->addWidget(suffix, row, 1);
    };
    pair(onClick_, clickSuffix_, 101, "OnClick");
    pair(onChange_, changeSuffix_, 102, "OnChange");
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);
}

QString EventsPage::title() const
{
    return messageText(Text::Events);
}

void EventsPage::load(TMyControl* object)
{
    show(object);
}

void EventsPage::show(const TMyControl* object)
{
    // A button's click procedure is always made; the dialog has no events.
    const bool events = object && object->type != kDialog && object->type != kButton;
    onClick_->setEnabled(events);
    onChange_->setEnabled(events);
    // This local function hides the member of the same name for the rest of the body.
    auto show = [object](QCheckBox* box, QLineEdit* suffix, const std::optional<std::string>& value) {
        const bool shown = object && object->type != kDialog && value && !value->empty();
        suffix->setEnabled(shown);
        suffix->setText(shown ? QString::fromStdString(*value) : QString());
        box->setChecked(shown);
    };
    show(onClick_, clickSuffix_, object ? object->onClick : std::nullopt);
    show(onChange_, changeSuffix_, object ? object->onChange : std::nullopt);
}

bool EventsPage::apply(DialogDocument&, TMyControl& object)
{
    object.SetOnClick(fieldText(clickSuffix_->text(), kEventSuffixMax));
    object.SetOnChange(fieldText(changeSuffix_->text(), kEventSuffixMax));
    // Shows what the object holds after the setters, so a box ticked with no suffix typed does not
    // stay ticked on that account.
    show(&object);
    return true;
}

}  // namespace movalt::designer
