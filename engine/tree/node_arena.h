#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/tree/expression.h"

// The nodes of one program: every node the parser makes lives here until the program is destroyed,
// also the nodes that a syntax error left unused.
class NodeArena {
public:
    template <class Node, class... Args>
    Node* make(Args&&... args)
    {
        auto node = std::make_unique<Node>(std::forward<Args>(args)...);
        Node* result = node.get();
        nodes_.push_back(std::move(node));
        return result;
    }
    size_t size() const noexcept { return nodes_.size(); }

private:
    std::vector<std::unique_ptr<Expression>> nodes_;
};
