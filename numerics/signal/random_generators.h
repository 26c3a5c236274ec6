#pragma once

// The library's random generators, one state for the process: a linear congruential generator
// (_rand, 0 .. 32767) and the uniform generators ran0 and ran1 of Park and Miller's minimal
// standard family (ran1 with a shuffle table), all seeded together by _srand. Safe to call from
// several threads.
extern "C" {
int _rand();
// Seeds both generators with seed: the same seed gives the same sequences again.
void _srand(int seed);
}

// Uniform in (0, 1): never 0, never above 0.9999999.
float ran0();
float ran1();
