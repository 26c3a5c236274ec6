#pragma once

#include "toolkit/color_ref.h"

namespace movalt::toolkit {

// What a hyperlink label shows: not visited, visited or highlighted under the mouse, and the
// colour of each. A highlight remembers the state it covers and gives it back when it ends.
class HyperlinkState {
public:
    enum State { NotVisited = 0, Visited = 1, Highlighted = 2 };

    int state() const { return state_; }
    // Turns the highlight on or off; true when the state changed (the label must be redrawn).
    bool highlight(bool on);
    // A successful open: visited from now on, even under a highlight.
    void markVisited() { state_ = Visited; }
    ColorRef textColor() const;

    ColorRef linkColor = 0x00FF0000;
    ColorRef visitedColor = 0x00800080;
    ColorRef highlightColor = 0x000000FF;

private:
    int state_ = NotVisited;
    int stateBeforeHighlight_ = NotVisited;
};

}  // namespace movalt::toolkit
