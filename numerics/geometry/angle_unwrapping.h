#pragma once

// Unwrapping of a series of angle triples, one call per frame, so that a joint angle that crosses
// +-180 degrees stays continuous. The state is process-wide and meant for one thread.

// Starts a new series. A jump between consecutive raw values of at least threshold (in magnitude)
// is taken as a wrap and removed by adding the whole number of steps nearest to it. The defaults,
// before the first call, are 1.57 and pi: a wrap of a full turn then adds or subtracts 2 pi. A step
// that is not a positive finite number turns the unwrapping off.
void InitCardan(double threshold, double step);

// Unwraps one triple in place: the first triple of a series is left as it is; each later one gets
// the offsets accumulated over the series.
void CheckCardan(double* ang);
