#include "toolkit/hyperlink_state.h"

namespace movalt::toolkit {

bool HyperlinkState::highlight(bool on)
{
    if (on == (state_ == Highlighted)) return false;
    if (on) {
        stateBeforeHighlight_ = state_;
        state_ = Highlighted;
    } else {
        state_ = stateBeforeHighlight_;
    }
    return true;
}

ColorRef HyperlinkState::textColor() const
{
    switch (state_) {
    case Visited: return visitedColor;
    case Highlighted: return highlightColor;
    default: return linkColor;
    }
}

}  // namespace movalt::toolkit
