#pragma once

// A RETURN's hand-over of a local's value to its function's result, inline: the RETURN's own paths
// run it, and so does a recursion's tail (see ReturnedCallTail) at every call.

#include "engine/functions/function.h"
#include "engine/functions/return_statement.h"
#include "engine/variables/variable_node.h"

[[gnu::always_inline]] inline void XReturn::handOverLocal(movalt::values::ValueRef<CType>& local)
{
    movalt::values::ValueRef<CType>& own = valueRef();
    movalt::values::ValueRef<CType>& result = function()->frames().current()[0];
    // An empty result takes the value, held alone, over whole from this node's value, which it
    // leaves empty: straight from the local then.
    if (!result) {
        if (own) own = nullptr;
        result = std::move(local);
        return;
    }
    own = std::move(local);
    function()->receiveResult(own);
}

[[gnu::always_inline]] inline void XReturn::handOverCallsString(movalt::values::ValueRef<CType>& callsValue)
{
    flags = ReturnFlag;
    markPosition();
    movalt::values::ValueRef<CType>& readValue = returnedLocal()->valueRef();
    if (readValue) readValue = nullptr;
    handOverLocal(callsValue);
}
