#include "ide/app/main_status_bar.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>

#include "ide/app/lock_keys.h"

namespace movalt::ide {

MainStatusBar::MainStatusBar(QWidget* parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("wnd-32040"));
    error_ = addField(errorField, 70, {});
    line_ = addField(lineField, 10, QStringLiteral("Line"));
    modified_ = addField(modifiedField, 8, {});
    capsLock_ = addField(0, 4, QStringLiteral("CAP"));
    capsLock_->setObjectName(QStringLiteral("caps-lock"));
    numLock_ = addField(0, 4, QStringLiteral("NUM"));
    numLock_->setObjectName(QStringLiteral("num-lock"));
    overtype_ = addField(0, 4, QStringLiteral("OVR"));
    overtype_->setObjectName(QStringLiteral("overtype"));
    setOvertype(false);
    const LockKeys locks = lockKeysOfTheDisplay().value_or(LockKeys{});
    showLocks(locks.capsLock, locks.numLock);
    // Every key, wherever it goes, may change a lock; so may the user elsewhere while the program
    // is in the background.
    qApp->installEventFilter(this);
}

bool MainStatusBar::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ApplicationActivate) {
        // The display's state is the one after the key; the key's own is the one before it.
        std::optional<LockKeys> locks = lockKeysOfTheDisplay();
        if (!locks && type != QEvent::ApplicationActivate)
            locks = lockKeysOf(static_cast<const QKeyEvent*>(event)->nativeModifiers());
        if (locks) showLocks(locks->capsLock, locks->numLock);
    }
    return QStatusBar::eventFilter(watched, event);
}

void MainStatusBar::showLocks(bool capsLock, bool numLock)
{
    capsLock_->setEnabled(capsLock);
    numLock_->setEnabled(numLock);
}

bool MainStatusBar::capsLockShown() const
{
    return capsLock_->isEnabled();
}

bool MainStatusBar::numLockShown() const
{
    return numLock_->isEnabled();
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
