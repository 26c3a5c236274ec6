#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui_services.h"

namespace movalt::platform::testing {

// A progress dialog that only remembers what it was told.
class FakeProgressView : public ProgressView {
public:
    bool create() override { return !failCreate; }
    void show() override { shown = true; }
    void setRange(int maximum) override { range = maximum; }
    void setValue(int newValue) override { value = newValue; }
    void setCaption(const std::string& text) override { caption = text; }
    void setLabel(const std::string& text) override { label = text; }
    void setCancelVisible(bool visible) override { cancelVisible = visible; }
    void processOneMessage() override { ++messagesProcessed; }
    bool hasScreenPosition() const override { return onScreen; }
    WindowRect frame() const override { return windowFrame; }
    WindowRect clientRect() const override { return {0, 0, windowFrame.width, windowFrame.height}; }
    void setFrame(const WindowRect& newFrame) override { windowFrame = newFrame; }
    ScreenSize screenSize() const override { return screen; }

    void pressCancel() { cancelPressed(); }

    bool failCreate = false;
    bool onScreen = true;
    bool shown = false;
    bool cancelVisible = true;
    int range = 0;
    int value = 0;
    int messagesProcessed = 0;
    std::string caption;
    std::string label;
    WindowRect windowFrame{100, 100, 300, 120};
    ScreenSize screen{1024, 768};
};

// User services for tests: records every box, question, pause and command, and answers with what
// the test queued (the default button and the proposal when nothing is queued).
class ScriptedUi : public UiServices {
public:
    struct Box {
        std::string text;
        std::string caption;
        unsigned type;
        bool owned;
    };
    struct StringAnswer {
        bool ok;
        std::string value;
    };

    // Installs itself for the lifetime of the object.
    ScriptedUi();
    ~ScriptedUi() override;

    int messageBox(std::string_view text, std::string_view caption, unsigned type,
                   HostApplication* owner) override;
    bool askString(std::string& value, std::string_view title, int maxLength,
                   HostApplication* owner) override;
    // Records the prompt, then answers as askString.
    bool askPromptedString(std::string& value, std::string_view title, std::string_view prompt, int maxLength,
                           HostApplication* owner) override
    {
        prompts.emplace_back(prompt);
        return askString(value, title, maxLength, owner);
    }
    void pause(std::string_view caption, HostApplication* owner) override;
    void pumpMessages() override { ++pumps; }
    void hostCommand(int command) override;
    void showMainWindow(int showCommand) override { windowStates.push_back(showCommand); }
    bool setClipboardText(std::string_view text) override
    {
        clipboard = text;
        return true;
    }
    // Runs onWait until released; a wait that onWait does not end is abandoned (false).
    bool waitUntil(const std::function<bool()>& released) override;
    // Answer from the queues; 0 (closed) and cancelled when they are empty.
    int debugStepBar(HostApplication* owner) override;
    bool debugOptions(std::array<bool, 6>& options, HostApplication* owner) override;
    std::unique_ptr<ProgressView> createProgressView(HostApplication* app) override;
    ScreenPoint pointerPosition() override { return pointer; }
    // Moves the pointer unless the test made it immovable.
    bool movePointer(ScreenPoint to) override
    {
        if (!pointerMovable) return false;
        pointer = to;
        return true;
    }
    void showPointer(bool visible) override { pointerVisibility.push_back(visible); }
    void setPointerShape(PointerShape shape) override { pointerShapes.push_back(shape); }
    // Records the chooser and answers from fileChoiceAnswers: cancelled when it is empty or the
    // answer is nullopt.
    bool chooseFiles(FileChoice& choice, HostApplication* owner) override
    {
        fileChoices.push_back(choice);
        fileChoiceOwned.push_back(owner != nullptr);
        if (fileChoiceAnswers.empty()) return false;
        auto answer = std::move(fileChoiceAnswers.front());
        fileChoiceAnswers.pop_front();
        if (!answer) return false;
        choice.chosen = std::move(*answer);
        return true;
    }

    // Records the target and answers with openUrlAnswer.
    bool openUrl(std::string_view target) override
    {
        openedUrls.emplace_back(target);
        return openUrlAnswer;
    }

    std::vector<Box> boxes;
    std::deque<int> boxAnswers;
    std::vector<std::string> questions;  // titles
    std::vector<std::string> prompts;  // of the prompted questions
    std::deque<StringAnswer> stringAnswers;
    std::vector<std::string> pauses;
    std::vector<int> commands;
    std::function<void(int)> onCommand;
    std::vector<int> windowStates;
    std::string clipboard;
    int pumps = 0;
    std::function<void()> onWait;
    int waits = 0;
    std::deque<int> stepBarAnswers;
    int stepBars = 0;
    // An answer confirms with those options; nullopt cancels.
    std::deque<std::optional<std::array<bool, 6>>> debugOptionsAnswers;
    int debugOptionsShown = 0;
    std::vector<FileChoice> fileChoices;
    std::vector<bool> fileChoiceOwned;
    std::deque<std::optional<std::vector<std::string>>> fileChoiceAnswers;
    std::vector<std::string> openedUrls;
    bool openUrlAnswer = true;

    // Settings of the next progress views, and the last one made (owned by the gauge).
    bool progressCreateFails = false;
    bool progressOnScreen = true;
    FakeProgressView* progress = nullptr;

    // The mouse pointer: where it is, whether it can be moved, and what it was told.
    ScreenPoint pointer;
    bool pointerMovable = true;
    std::vector<bool> pointerVisibility;
    std::vector<PointerShape> pointerShapes;
};

}  // namespace movalt::platform::testing
