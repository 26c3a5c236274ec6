#pragma once

#include "engine/functions/call.h"

class XVariable;

// A call of a native, which the parser makes where the callee is one: beside every call's paths, a
// direct form (see XUserFunction::Direct) of a native given one variable, as SizeOf(text), reads the
// variable's value where it lies.
class XNativeCall : public XCall {
public:
    explicit XNativeCall(XFunction* native) : XCall(native) {}

    void Calculate() override;
    // Also finds whether the only argument is a plain read of a variable.
    void Link() override;

private:
    // The steps of the general path around the direct form, without the evaluation of the argument's
    // node; false (nothing changed) when the general path must take the call.
    bool performDirectOfRead();

    const XVariable* readArgument_ = nullptr;
};
