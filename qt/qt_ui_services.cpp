#include "qt/qt_ui_services.h"

#include <clocale>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDesktopServices>
#include <QGridLayout>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpacerItem>
#include <QStyle>
#include <QUrl>

#include "platform/message_box.h"
#include "qt/debug_dialog.h"
#include "qt/debug_options_dialog.h"
#include "qt/file_choosers.h"
#include "qt/pause_dialog.h"
#include "toolkit/event_pass.h"
#include "toolkit/gauge_window.h"
#include "toolkit/hyperlink_target.h"

namespace movalt::qtui {

namespace mb = platform::mb;

namespace {

QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QMessageBox::Icon iconOf(unsigned type)
{
    switch (type & mb::IconMask) {
    case mb::IconError: return QMessageBox::Critical;
    case mb::IconQuestion: return QMessageBox::Question;
    case mb::IconWarning: return QMessageBox::Warning;
    case mb::IconInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

struct Button {
    QMessageBox::StandardButton qt;
    int id;
};

std::vector<Button> buttonsOf(unsigned type)
{
    switch (type & mb::ButtonMask) {
    case mb::OkCancel: return {{QMessageBox::Ok, mb::IdOk}, {QMessageBox::Cancel, mb::IdCancel}};
    case mb::AbortRetryIgnore:
        return {{QMessageBox::Abort, mb::IdAbort}, {QMessageBox::Retry, mb::IdRetry},
                {QMessageBox::Ignore, mb::IdIgnore}};
    case mb::YesNoCancel:
        return {{QMessageBox::Yes, mb::IdYes}, {QMessageBox::No, mb::IdNo},
                {QMessageBox::Cancel, mb::IdCancel}};
    case mb::YesNo: return {{QMessageBox::Yes, mb::IdYes}, {QMessageBox::No, mb::IdNo}};
    case mb::RetryCancel: return {{QMessageBox::Retry, mb::IdRetry}, {QMessageBox::Cancel, mb::IdCancel}};
    default: return {{QMessageBox::Ok, mb::IdOk}};
    }
}

// The window manager writes the caption across the box's width, beside its icon and buttons: a
// short text ("Success") would make the box too narrow for its caption ("Compile Status").
void leaveRoomForCaption(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const int titleButtons = 4 * box.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const int room = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + titleButtons;
    grid->addItem(new QSpacerItem(room, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

}  // namespace

QtUiServices::QtUiServices(QWidget* mainWindow) : mainWindow_(mainWindow) {}

QWidget* QtUiServices::ownerWindow(platform::HostApplication* owner) const
{
    return owner ? mainWindow_ : nullptr;
}

int QtUiServices::messageBox(std::string_view text, std::string_view caption, unsigned type,
                             platform::HostApplication* owner)
{
    QMessageBox box(iconOf(type), toQString(caption), toQString(text), QMessageBox::NoButton,
                    ownerWindow(owner));
    const auto buttons = buttonsOf(type);
    for (const Button& button : buttons) box.addButton(button.qt);
    const size_t defaultIndex = (type & mb::DefaultButtonMask) >> 8;
    box.setDefaultButton(buttons[defaultIndex < buttons.size() ? defaultIndex : 0].qt);
    if (type & mb::Topmost) box.setWindowFlag(Qt::WindowStaysOnTopHint);
    leaveRoomForCaption(box);
    box.exec();
    const auto pressed = box.standardButton(box.clickedButton());
    for (const Button& button : buttons)
        if (button.qt == pressed) return button.id;
    // Closed with Escape or the title bar: Cancel where there is one, as the platform answers.
    for (const Button& button : buttons)
        if (button.id == mb::IdCancel) return mb::IdCancel;
    return buttons.size() == 1 ? buttons[0].id : mb::IdCancel;
}

bool QtUiServices::askString(std::string& value, std::string_view title, int maxLength,
                             platform::HostApplication* owner)
{
    return askPromptedString(value, title, {}, maxLength, owner);
}

bool QtUiServices::askPromptedString(std::string& value, std::string_view title,
                                     std::string_view prompt, int maxLength,
                                     platform::HostApplication* owner)
{
    return askInDialog(value, title, prompt, maxLength, nullptr, owner);
}

bool QtUiServices::askRestrictedString(std::string& value, std::string_view title, int maxLength,
                                       std::string_view allowed, platform::HostApplication* owner)
{
    const QRegularExpression only(QStringLiteral("[%1]*").arg(QRegularExpression::escape(toQString(allowed))));
    QRegularExpressionValidator validator(only);
    return askInDialog(value, title, {}, maxLength, &validator, owner);
}

bool QtUiServices::askInDialog(std::string& value, std::string_view title, std::string_view prompt, int maxLength,
                               const QValidator* validator, platform::HostApplication* owner)
{
    QInputDialog dialog(ownerWindow(owner));
    dialog.setWindowTitle(toQString(title));
    dialog.setLabelText(toQString(prompt));
    dialog.setTextValue(toQString(value));
    if (auto* edit = dialog.findChild<QLineEdit*>()) {
        edit->setMaxLength(std::max(maxLength, 0));
        edit->setValidator(validator);
    }
    if (dialog.exec() != QDialog::Accepted) return false;
    value = dialog.textValue().toStdString();
    return true;
}

void QtUiServices::pause(std::string_view caption, platform::HostApplication* owner)
{
    THideDialog dialog(ownerWindow(owner), toQString(caption));
    dialog.exec();
}

void QtUiServices::pumpMessages()
{
    QCoreApplication::processEvents();
}

void QtUiServices::pumpMessagesWhenDue()
{
    if (toolkit::eventPassDue()) QCoreApplication::processEvents();
}

void QtUiServices::hostCommand(int command)
{
    if (onCommand_) onCommand_(command);
}

void QtUiServices::showMainWindow(int showCommand)
{
    if (!mainWindow_) return;
    switch (showCommand) {
    case 0: mainWindow_->hide(); break;
    case 3: mainWindow_->showMaximized(); break;
    case 6: mainWindow_->showMinimized(); break;
    case 9: mainWindow_->showNormal(); break;
    default: mainWindow_->show(); break;
    }
}

bool QtUiServices::setClipboardText(std::string_view text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return false;
    clipboard->setText(toQString(text));
    return true;
}

bool QtUiServices::waitUntil(const std::function<bool()>& released)
{
    auto* application = QCoreApplication::instance();
    if (!application) return released();
    bool abandoned = false;
    const auto giveUp = [&abandoned] { abandoned = true; };
    const auto quitting = QObject::connect(application, &QCoreApplication::aboutToQuit, giveUp);
    QMetaObject::Connection lastWindow;
    if (auto* gui = qobject_cast<QGuiApplication*>(application))
        lastWindow = QObject::connect(gui, &QGuiApplication::lastWindowClosed, giveUp);
    while (!released() && !abandoned && !QCoreApplication::closingDown())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QObject::disconnect(quitting);
    QObject::disconnect(lastWindow);
    return released();
}

int QtUiServices::debugStepBar(platform::HostApplication* owner)
{
    TDebugDialog dialog(ownerWindow(owner));
    const int result = dialog.exec();
    return result > QDialog::Accepted ? result : 0;
}

bool QtUiServices::debugOptions(std::array<bool, 6>& options, platform::HostApplication* owner)
{
    TDebugProp dialog(ownerWindow(owner), options);
    return dialog.exec() == QDialog::Accepted;
}

std::unique_ptr<platform::ProgressView> QtUiServices::createProgressView(
    platform::HostApplication* app)
{
    return std::make_unique<toolkit::GaugeWindow>(ownerWindow(app));
}

platform::ScreenPoint QtUiServices::pointerPosition()
{
    if (!QGuiApplication::primaryScreen()) return {};
    const QPoint at = QCursor::pos();
    return {at.x(), at.y()};
}

bool QtUiServices::movePointer(platform::ScreenPoint to)
{
    if (!QGuiApplication::primaryScreen()) return false;
    const QPoint target(to.x, to.y);
    QCursor::setPos(target);
    // Some display servers ignore the request; only a pointer that is there has moved.
    return QCursor::pos() == target;
}

bool QtUiServices::chooseFiles(platform::FileChoice& choice, platform::HostApplication* owner)
{
    return runFileChooser(choice, ownerWindow(owner));
}

bool QtUiServices::openUrl(std::string_view target)
{
    const QUrl url = toolkit::linkTargetUrl(toQString(target));
    return url.isValid() && QDesktopServices::openUrl(url);
}

void keepNumbersInCLocale()
{
    std::setlocale(LC_NUMERIC, "C");
}

}  // namespace movalt::qtui
