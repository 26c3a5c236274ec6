#include "platform/testing/scripted_ui.h"

#include "platform/message_box.h"

namespace movalt::platform::testing {

ScriptedUi::ScriptedUi()
{
    installUi(this);
}

ScriptedUi::~ScriptedUi()
{
    installUi(nullptr);
}

int ScriptedUi::messageBox(std::string_view text, std::string_view caption, unsigned type,
                           HostApplication* owner)
{
    boxes.push_back({std::string(text), std::string(caption), type, owner != nullptr});
    if (boxAnswers.empty()) return mb::defaultAnswer(type);
    const int answer = boxAnswers.front();
    boxAnswers.pop_front();
    return answer;
}

bool ScriptedUi::askString(std::string& value, std::string_view title, int maxLength,
                           HostApplication*)
{
    questions.emplace_back(title);
    if (stringAnswers.empty()) return true;
    StringAnswer answer = stringAnswers.front();
    stringAnswers.pop_front();
    if (answer.ok) {
        value = answer.value;
        if (maxLength >= 0 && value.size() > static_cast<size_t>(maxLength)) value.resize(maxLength);
    }
    return answer.ok;
}

void ScriptedUi::pause(std::string_view caption, HostApplication*)
{
    pauses.emplace_back(caption);
}

void ScriptedUi::hostCommand(int command)
{
    commands.push_back(command);
    if (onCommand) onCommand(command);
}

bool ScriptedUi::waitUntil(const std::function<bool()>& released)
{
    if (released()) return true;
    ++waits;
    if (onWait) onWait();
    return released();
}

int ScriptedUi::debugStepBar(HostApplication*)
{
    ++stepBars;
    if (stepBarAnswers.empty()) return 0;
    const int answer = stepBarAnswers.front();
    stepBarAnswers.pop_front();
    return answer;
}

bool ScriptedUi::debugOptions(std::array<bool, 6>& options, HostApplication*)
{
    ++debugOptionsShown;
    if (debugOptionsAnswers.empty()) return false;
    const auto answer = debugOptionsAnswers.front();
    debugOptionsAnswers.pop_front();
    if (answer) options = *answer;
    return answer.has_value();
}

std::unique_ptr<ProgressView> ScriptedUi::createProgressView(HostApplication*)
{
    auto view = std::make_unique<FakeProgressView>();
    view->failCreate = progressCreateFails;
    view->onScreen = progressOnScreen;
    progress = view.get();
    return view;
}

}  // namespace movalt::platform::testing
