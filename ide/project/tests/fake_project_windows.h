/*
 * Stands in for the frame in the project tests, keeping its windows in memory. Opening a window
 * appends its caption to the order, stores its placement and makes it active, and a close that is
 * not refused empties all three. The remaining overrides store or count what they were asked, so a
 * test can set the state beforehand and read afterwards what the project code did.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ide/project/project_windows.h"

namespace movalt::ide::testing {

inline WindowPlacement at(int x, int y, int width, int height, bool zoomed = false, int line = 0,
                   std::vector<std::string> added = {})
{
    WindowPlacement placement;
    placement.x = x;
    placement.y = y;
    placement.width = width;
    placement.height = height;
    placement.zoomed = zoomed;
    placement.line = line;
    placement.addedFiles = std::move(added);
    return placement;
}

// The frame's windows as a list of captions with their placements.
class FakeWindows : public ProjectWindows {
public:
    bool closeAll() override
    {
        // Counted before the refusal, so a test can tell a refused close from one that was never
        // asked for.
        ++closes;
        if (refuseClose) return false;
        order.clear();
        placements.clear();
        active.clear();
        return true;
    }
    void setCaption(const std::string& text) override { caption = text; }
    std::vector<std::string> captions() const override { return order; }
    std::string activeCaption() const override { return active; }
    bool openDocument(const std::filesystem::path& file) override
    {
        // Succeeds without looking at the disk, so a missing file stays closed only if the caller
        // checked for it.
        open(file.string(), at(10, 10, 300, 200));
        return true;
    }
    void showMessageWindow() override { open(messageWindowCaption, at(0, 400, 600, 100)); }
    std::optional<WindowPlacement> placement(const std::string& caption) const override
    {
        const auto found = placements.find(caption);
        if (found == placements.end()) return std::nullopt;
        return found->second;
    }
    void restorePlacement(const std::string& caption, const WindowPlacement& placement) override
    {
        placements[caption] = placement;
    }
    void activate(const std::string& caption) override { active = caption; }
    void showView(int command) override { views.push_back(command); }
    void markBreakpoints() override { ++breakpointMarkings; }
    void setToolRoot(CppSettings& settings, const std::string& root) override
    {
        // Fills in a path derived from the root, so a test can see whether the project's own key
        // replaced it afterwards.
        settings.toolRoot = root;
        settings.includePath = root + "/include";
        toolRoots.push_back(root);
    }

    void open(const std::string& caption, const WindowPlacement& placement)
    {
        order.push_back(caption);
        placements[caption] = placement;
        active = caption;
    }

    // A caption put here without a placement acts as a window that projects do not keep, because
    // placement() finds nothing for it.
    std::vector<std::string> order;
    std::map<std::string, WindowPlacement> placements;
    std::string active;
    std::string caption;
    std::vector<int> views;
    std::vector<std::string> toolRoots;
    int closes = 0;
    int breakpointMarkings = 0;
    bool refuseClose = false;
};

}  // namespace movalt::ide::testing
