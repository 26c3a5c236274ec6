/*
 * Drives dialogs from a list of text actions, so that they can run without a user. The list comes
 * from an environment variable, directly or through a file, and is read once into a queue shared
 * by all dialogs. playActions takes one action per turn of the event loop, lets applyAction carry
 * it out on the window's widgets, found by object name, and schedules itself again while the
 * window is visible. Refused actions are reported on standard error and playing goes on.
 */
#include "extensions/skorva/test_actions.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSlider>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

#include "extensions/skorva/up_down_buttons.h"

namespace movalt::skorva {

namespace {

constexpr const char* variableName = "MOVALT_SKORVA_ACTIONS";

// Strips blanks, tabs and carriage returns, the last so that files with Windows line ends read the
// same; a text of nothing else becomes empty.
std::string trimmed(const std::string& text)
{
    const size_t start = text.find_first_not_of(" \t\r");
    if (start == std::string::npos) return {};
    return text.substr(start, text.find_last_not_of(" \t\r") - start + 1);
}

// Splits the text at line ends and semicolons, so an action's own text cannot contain a semicolon.
// A # drops only its own part: "# ok; cancel" still yields "cancel".
std::vector<std::string> readActions()
{
    const char* value = std::getenv(variableName);
    if (!value || !*value) return {};
    std::string text = value;
    // A leading @ names a file whose content takes the place of the value.
    if (text.front() == '@') {
        std::ifstream file(text.substr(1));
        if (!file) {
            std::fprintf(stderr, "skorva: cannot read the test actions of %s\n", text.c_str() + 1);
            return {};
        }
        std::ostringstream content;
        content << file.rdbuf();
        text = content.str();
    }
    std::vector<std::string> actions;
    std::string action;
    std::istringstream lines(text);
    while (std::getline(lines, action)) {
        std::istringstream parts(action);
        for (std::string part; std::getline(parts, part, ';');)
            if (const std::string one = trimmed(part); !one.empty() && one.front() != '#') actions.push_back(one);
    }
    return actions;
}

// Reports the refusal and returns false, so that callers can return its result directly.
bool refuse(const std::string& action, const char* why)
{
    std::fprintf(stderr, "skorva: test action \"%s\": %s\n", action.c_str(), why);
    std::fflush(stderr);
    return false;
}

bool clickButton(QDialog* window, const char* name, const std::string& action)
{
    auto* button = window->findChild<QAbstractButton*>(QString::fromLatin1(name));
    if (!button || !button->isEnabled()) return refuse(action, "the button is not there or not enabled");
    button->click();
    return true;
}

}  // namespace

bool testActionsRequested()
{
    // Being set is enough, even to an empty value; the answer is fixed at the first call.
    static const bool requested = std::getenv(variableName) != nullptr;
    return requested;
}

// Hands out the one queue itself, not a copy: what one dialog takes from it is gone for the next.
// The environment is read at the first call.
std::vector<std::string>& queuedActions()
{
    static std::vector<std::string> actions = readActions();
    return actions;
}

// Carries out one action of the form verb, target, rest, and returns false after reporting why it
// could not. Verbs for the whole window are handled first; the others need a visible and enabled
// control with the target's name, so one on a hidden page is refused.
bool applyAction(QDialog* window, const std::string& action)
{
    std::istringstream words(action);
    std::string verb, target;
    words >> verb;
    if (verb == "ok") return clickButton(window, "ctl-1", action);
    if (verb == "cancel") return clickButton(window, "ctl-2", action);
    if (verb == "next") return clickButton(window, "ctl-202", action);
    if (verb == "previous") return clickButton(window, "ctl-201", action);
    if (verb == "close") {
        window->close();
        return true;
    }
    // "text ctl-105 Hello world" gives the target "ctl-105" and the rest "Hello world", trimmed at
    // both ends.
    words >> target;
    std::string rest;
    std::getline(words, rest);
    rest = trimmed(rest);
    if (verb == "grab") {
        // Joined again so that a file name may contain a blank, as in "grab my shot.png".
        const std::string file = trimmed(target + " " + rest);
        if (!window->grab().save(QString::fromStdString(file))) return refuse(action, "the picture cannot be written");
        return true;
    }
    if (verb == "tab") {
        auto* tabs = window->findChild<QTabBar*>(QStringLiteral("tabs"));
        if (!tabs) return refuse(action, "the window has no tabs");
        const int tab = std::atoi(target.c_str());
        if (tab < 0 || tab >= tabs->count()) return refuse(action, "no such tab");
        tabs->setCurrentIndex(tab);
        // setCurrentIndex does not send this signal, which Qt emits for a mouse click on a tab, so
        // it is sent by hand for whoever listens to it.
        emit tabs->tabBarClicked(tab);
        return true;
    }
    QWidget* control = window->findChild<QWidget*>(QString::fromStdString(target));
    if (!control || !control->isVisible() || !control->isEnabled())
        return refuse(action, "no visible and enabled control of that name");
    const QString text = QString::fromStdString(rest);
    if (verb == "text") {
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            edit->setText(text);
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
            plain->setPlainText(text);
        } else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->isEditable()) {
            combo->setEditText(text);
        } else {
            return refuse(action, "the control takes no text");
        }
        return true;
    }
    if (verb == "click" || verb == "check") {
        auto* button = qobject_cast<QAbstractButton*>(control);
        if (!button) return refuse(action, "the control is no button");
        // Anything but "0" means checked, so a bare "check ctl-7" checks the box. A check clicks
        // only if the state differs, while a click ignores the rest.
        const bool wanted = rest != "0";
        if (verb == "click" || button->isChecked() != wanted) button->click();
        return true;
    }
    if (verb == "select") {
        const int row = std::atoi(rest.c_str());
        if (auto* combo = qobject_cast<QComboBox*>(control)) {
            combo->setCurrentIndex(row);
        } else if (auto* list = qobject_cast<QListWidget*>(control)) {
            list->setCurrentRow(row);
        } else {
            return refuse(action, "the control has no items");
        }
        return true;
    }
    if (verb == "slide") {
        auto* slider = qobject_cast<QSlider*>(control);
        if (!slider) return refuse(action, "the control is no slider");
        // The slider clamps the value to its range and signals only a real change.
        slider->setValue(std::atoi(rest.c_str()));
        return true;
    }
    if (verb == "up" || verb == "down") {
        // A number field's arrows are named after its id + 6000.
        const int id = target.rfind("ctl-", 0) == 0 ? std::atoi(target.c_str() + 4) : 0;
        // For "up ctl-105" the number 105 is cut out and "ctl-6105" is looked up, the name
        // PageWidgets gave the arrows.
        auto* arrows = dynamic_cast<UpDownButtons*>(window->findChild<QWidget*>(QStringLiteral("ctl-%1").arg(id + 6000)));
        if (!arrows) return refuse(action, "the control has no arrows");
        (verb == "up" ? arrows->up() : arrows->down())->click();
        return true;
    }
    return refuse(action, "unknown action");
}

// Schedules the next action for the window and returns at once. The timer has the window as its
// context, so it does not fire once the window is destroyed.
void playActions(QDialog* window)
{
    // The action may delete the window, and the pointer then turns null for the check after it.
    QPointer<QDialog> guard(window);
    QTimer::singleShot(0, window, [guard] {
        if (!guard || !guard->isVisible()) return;
        auto& actions = queuedActions();
        // Without this a dialog with no action left would wait for a user for ever.
        if (actions.empty()) {
            std::fprintf(stderr, "skorva: the test actions ran out: dialog \"%s\" cancelled\n",
                         guard->windowTitle().toUtf8().constData());
            std::fflush(stderr);
            guard->reject();
            return;
        }
        const std::string action = actions.front();
        // Removed before it is applied, since the action may open another dialog that draws from
        // the same queue while this call is still running.
        actions.erase(actions.begin());
        applyAction(guard, action);
        // Also after an OK or Cancel that did not close the window (no such button, or a refusal):
        // the next action, or the cancel when the queue runs out, must still come.
        if (guard && guard->isVisible()) playActions(guard);
    });
}

}  // namespace movalt::skorva
