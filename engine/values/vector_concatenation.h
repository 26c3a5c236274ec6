#pragma once

#include "engine/values/cfvector.h"
#include "engine/values/civector.h"

extern "C" {
// A new vector (the caller adopts it) holding a's elements followed by b's; a null argument counts as
// an empty vector. The mixed form gives an FVector, b's integers converted.
CFVector* _AddFVector(const CFVector* a, const CFVector* b);
CIVector* _AddIVector(const CIVector* a, const CIVector* b);
CFVector* _AddFIVector(const CFVector* a, const CIVector* b);
}
