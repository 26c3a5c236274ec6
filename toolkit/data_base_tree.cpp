/*
 * Keeps the links of the browser's tree consistent: after a child is added, removed or sorted,
 * each child's row equals its index in the parent's vector, which the item model needs to build
 * its indexes.
 */
#include "toolkit/data_base_tree.h"

#include <algorithm>

#include "platform/text.h"

namespace movalt::toolkit {

DataBaseNode* DataBaseNode::append(std::unique_ptr<DataBaseNode> child)
{
    child->parent = this;
    child->row = static_cast<int>(children.size());
    children.push_back(std::move(child));
    return children.back().get();
}

void DataBaseNode::remove(const DataBaseNode* child)
{
    const auto found = std::find_if(children.begin(), children.end(), [&](const auto& c) { return c.get() == child; });
    if (found == children.end()) return;
    // erase destroys the child and its whole subtree, so pointers into it end here. Removing row 1
    // of four turns rows 2 and 3 into 1 and 2.
    for (auto later = children.erase(found); later != children.end(); ++later) --(*later)->row;
}

void DataBaseNode::sortChildren()
{
    std::stable_sort(children.begin(), children.end(), [](const auto& a, const auto& b) {
        return platform::compareNoCase(a->label, b->label) < 0;
    });
    int index = 0;
    for (auto& child : children) {
        child->row = index++;
        if (child->folder) child->sortChildren();
    }
}

}  // namespace movalt::toolkit
