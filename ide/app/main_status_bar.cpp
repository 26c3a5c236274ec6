#include "ide/app/main_status_bar.h"

#include <QFontMetrics>
#include <QLabel>

namespace movalt::ide {

MainStatusBar::MainStatusBar(QWidget* parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("wnd-32040"));
    error_ = addField(errorField, 70, {});
    line_ = addField(lineField, 10, QStringLiteral("Line"));
    modified_ = addField(modifiedField, 8, {});
    overtype_ = addField(0, 4, QStringLiteral("OVR"));
    overtype_->setObjectName(QStringLiteral("overtype"));
    setOvertype(false);
}

QLabel* MainStatusBar::addField(int id, int characters, const QString& text)
{
    auto* field = new QLabel(text, this);
    field->setObjectName(QStringLiteral("gadget-%1").arg(id));
    field->setFrameShape(QFrame::Panel);
    field->setFrameShadow(QFrame::Sunken);
    field->setMinimumWidth(fontMetrics().averageCharWidth() * characters);
    field->setMargin(1);
    // The error text fills the bar's free part, where a command's hint takes its place for a
    // moment; as a permanent field it would leave the hints no room.
    if (id == errorField)
        addWidget(field, 1);
    else
        addPermanentWidget(field);
    return field;
}

QString MainStatusBar::fieldText(int id) const
{
    switch (id) {
    case errorField: return error_->text();
    case lineField: return line_->text();
    case modifiedField: return modified_->text();
    default: return {};
    }
}

void MainStatusBar::setFieldText(int id, const QString& text)
{
    switch (id) {
    case errorField: error_->setText(text); break;
    case lineField: line_->setText(text); break;
    case modifiedField: modified_->setText(text); break;
    default: break;
    }
}

void MainStatusBar::setOvertype(bool on)
{
    overtype_->setEnabled(on);
}

}  // namespace movalt::ide
