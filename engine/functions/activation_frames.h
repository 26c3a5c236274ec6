#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/tree/frame_slot.h"

class CArray;

namespace movalt::functions {

// The frames of one function's activations. The first activation (while none of the function runs)
// uses the function's own frame, which keeps its values from call to call, as a function's locals,
// parameters and result always have. Each recursive activation gets a frame of its own, whose
// variables start empty (a local declared with a structure type, as a new record of that type); its
// caller's frame stays where it is, so nothing is saved or restored.
//
// A frame holds the variables (the result, the parameters, the locals), then the values of the
// nodes, then a shadow slot per variable. A recursive frame that its activation leaves is kept for
// the next activation at that depth (a recursion goes up and down the same depths): the values of
// its nodes serve again, as a node's value serves from one evaluation to the next, and each
// variable's Number, Real or Bool goes to its shadow, to become the variable's next value instead
// of a new one. Frames beyond a bound of slots per function are let go when they end,
// so that a very deep recursion does not keep its memory.
class ActivationFrames {
public:
    // variables: the result, the parameters and the locals; nodes: the values of nodes. ownScalars:
    // the variables' Numbers, Reals and Bools are their own (a script function's, not a native's).
    void layOut(int32_t variables, int32_t nodes, bool ownScalars);
    bool laidOut() const noexcept { return own_ != nullptr; }
    // Node slot `node` belongs to a node that reads or assigns the variable in slot `variable`, and
    // so may hold that variable's value.
    void nodeNamesVariable(int32_t node, int32_t variable) { readers_[static_cast<size_t>(variable)].push_back(node); }
    // Where the shadow of variable slot i is: slot i + shadowOffset().
    int32_t shadowOffset() const noexcept { return shadowOffset_; }

    // What the slots of the function's nodes and variables point at: the running activation's frame.
    const tree::Frame* running() const noexcept { return &running_; }
    tree::Frame current() const noexcept { return running_; }
    // Whether the running activation is a recursive one, whose variables its end lets go of.
    bool runningRecursive() const noexcept { return running_ != own_.get(); }
    // When the variable in slot `variable` and the nodes of the running frame that name it (see
    // nodeNamesVariable) hold every reference to its value v, those nodes let go of it (as a fresh
    // frame's nodes hold nothing) and the answer is true; otherwise nothing changes. Any other holder
    // shows in v's count of references, so only those nodes are looked at. Inline as far as a value
    // held by the variable alone, as an assignment that leaves its own value empty leaves a call's
    // result.
    bool nodesLetGo(int32_t variable, const CType& v) noexcept
    {
        return v.references() == 1 || holdingNodesLetGo(variable, v);
    }

    // Variable slot `variable` is a local declared with the structure type of `prototype`, which a
    // recursive activation's frame starts as a new instance of, not empty.
    void startsAsStructure(int32_t variable, CArray& prototype) { structures_.emplace_back(variable, &prototype); }

    // The frame of a new recursive activation, which enter makes the running one. Inline as far as
    // a frame kept from an earlier activation at that depth, which is what a recursion mostly finds.
    tree::Frame push()
    {
        if (depth_ < keptFrames_) [[likely]]
            return recursive_[depth_++].get();
        return pushNew();
    }
    void enter(tree::Frame frame) noexcept { running_ = frame; }
    // Ends the innermost recursive activation, whose caller's frame the caller has entered again:
    // the ended frame's variables are emptied, into their shadows when keepValues (see
    // tree::assignIntoEmpty). Inline: every recursive call ends here.
    [[gnu::always_inline]] void pop(bool keepValues = true) noexcept
    {
        std::unique_ptr<values::ValueRef<CType>[]>& ended = recursive_[--depth_];
        if (!keepValues || depth_ >= keptDepth_) [[unlikely]] {
            letGo(ended, keepValues);
            return;
        }
        tree::Frame frame = ended.get();
        tree::Frame shadows = frame + shadowOffset();
        // Read once: the stores below could alias the members as far as the compiler knows.
        const int32_t variables = variables_;
        const bool ownScalars = ownScalars_;
        const auto end = [&](int32_t i) {
            values::ValueRef<CType>& slot = frame[i];
            const CType* v = slot.get();
            if (!v) return;
            // A script's parameter or local holds a Number, Real or Bool of its own (a holder takes a
            // copy): the ended frame's nodes may still hold it, but they take their values anew before
            // anything reads them. A result, and a native's values, may be held elsewhere.
            // A String is kept only when, once the ended frame's nodes that name the variable have let
            // go of it, nothing else holds it: nothing then sees it change into the next value. One
            // that the variable holds alone already (a result, a local that its assignment left
            // unread) needs no look at the nodes.
            if ((scalar(*v) && (v->references() == 1 || (ownScalars && i > 0))) ||
                (v->TypeCode() == CType::StringCode && (v->references() == 1 || readersLetGo(frame, i, *v))))
                shadows[i] = std::move(slot);
            else
                slot = nullptr;
        };
        // The first variables one by one (the result's slot is always there): each has branches of
        // its own, which follow that variable's kind in the functions of a recursion, where a loop's
        // would mix all variables and end at a count that changes from one function to the next.
        end(0);
        if (variables > 1) end(1);
        if (variables > 2) end(2);
        for (int32_t i = 3; i < variables; ++i) end(i);
    }
    // The nodes of the running frame take the values that the ended frame `ended` left in them,
    // except those in the slots `held`, as when every activation shared the nodes' values: what
    // the debugger shows of a node is the value of its last evaluation. The values move: were the
    // two frames to share them, the next activation at that depth would change in place a value that
    // the waiting activation still holds (a call's result waiting for the other operand). The ended
    // frame must then be popped without keeping its values.
    void carryNodeValues(tree::Frame ended, const std::vector<int32_t>& held);
    // The other way: a new activation's nodes start from copies of the values that the waiting
    // activation's nodes hold, so that a node left before it takes a value of its own (a block left
    // through RETURN) still shows its last value. Copies, not shared values, for the reason above.
    void copyNodeValues(tree::Frame from, tree::Frame to);

private:
    // The most slots that the recursive frames kept for the next activations hold in all (4 MiB).
    static constexpr size_t keptSlots = 512 * 1024;
    size_t size() const noexcept { return static_cast<size_t>(2 * variables_ + nodes_); }
    // nodesLetGo of a value held by more than the variable.
    bool holdingNodesLetGo(int32_t variable, const CType& v) noexcept;
    // push when no frame is kept at that depth, or when the function has locals declared with a
    // structure type, whose frames push takes here, so that the others' pay nothing for them.
    tree::Frame pushNew();
    // Puts a new instance of its structure into each slot of structures_ in frame.
    void startStructures(tree::Frame frame);
    // pop of a frame that keeps nothing for the next activation at its depth: its variables are
    // emptied when it stays (keepValues false), else it goes, past the bound of kept slots.
    void letGo(std::unique_ptr<values::ValueRef<CType>[]>& ended, bool keepValues) noexcept;
    static bool scalar(const CType& v) noexcept
    {
        const int32_t code = v.TypeCode();
        return code == CType::NumberCode || code == CType::RealCode || code == CType::BoolCode;
    }
    // The nodes that name variable slot `variable` in an ended frame let go of its value v, which the
    // variable does not hold alone; true when it then does. Inline in pop as far as a variable that
    // no node names.
    bool readersLetGo(tree::Frame frame, int32_t variable, const CType& v) const noexcept
    {
        const std::vector<int32_t>& readers = readers_[static_cast<size_t>(variable)];
        if (!readers.empty()) [[unlikely]]
            letReadersGo(frame, readers, v);
        return v.references() == 1;
    }
    // The nodes of readers in frame let go of v.
    static void letReadersGo(tree::Frame frame, const std::vector<int32_t>& readers, const CType& v) noexcept;

    tree::Frame running_ = nullptr;
    std::unique_ptr<values::ValueRef<CType>[]> own_;
    std::vector<std::unique_ptr<values::ValueRef<CType>[]>> recursive_;
    // For each variable slot, the node slots that may hold its value (see nodeNamesVariable).
    std::vector<std::vector<int32_t>> readers_;
    // The locals declared with a structure type, by slot (see startsAsStructure).
    std::vector<std::pair<int32_t, CArray*>> structures_;
    size_t depth_ = 0;
    // The depths whose frames are kept: those below the bound of kept slots (see keptSlots).
    size_t keptDepth_ = 0;
    // Of those, the depths reached so far, whose frames are made: push takes them as they are (none
    // for a function with locals declared with a structure type).
    size_t keptFrames_ = 0;
    int32_t variables_ = 0;
    int32_t nodes_ = 0;
    int32_t shadowOffset_ = 0;
    bool ownScalars_ = false;
};

}  // namespace movalt::functions
