#pragma once

#include "ide/project/project_windows.h"

class QMdiSubWindow;

namespace movalt::ide {

class TMDIFileApp;
class TMovaltEditFile;

// The main window's windows as projects see them, by caption: the document windows (their files'
// paths), the message window ("Message") and the other panes (their titles).
class FrameProjectWindows : public ProjectWindows {
public:
    explicit FrameProjectWindows(TMDIFileApp& app) : app_(app) {}

    bool closeAll() override;
    void setCaption(const std::string& caption) override;
    std::vector<std::string> captions() const override;
    std::string activeCaption() const override;
    bool openDocument(const std::filesystem::path& file) override;
    void showMessageWindow() override;
    std::optional<WindowPlacement> placement(const std::string& caption) const override;
    void restorePlacement(const std::string& caption, const WindowPlacement& placement) override;
    void activate(const std::string& caption) override;
    void showView(int command) override;
    void markBreakpoints() override;
    void setToolRoot(CppSettings& settings, const std::string& root) override;

private:
    // The window of that caption, in that case or in any case.
    QMdiSubWindow* windowOf(const std::string& caption, bool anyCase) const;

    TMDIFileApp& app_;
};

}  // namespace movalt::ide
