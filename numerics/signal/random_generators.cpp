#include "numerics/signal/random_generators.h"

#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace {

constexpr int32_t modulus = 2147483647;  // 2^31 - 1
constexpr int32_t multiplier = 16807;
// modulus = multiplier * quotient + remainder, so that the product fits 32 bits (Schrage).
constexpr int32_t quotient = 127773;
constexpr int32_t remainder = 2836;
constexpr int32_t ran0Mask = 123459876;
constexpr int tableSize = 32;
constexpr int32_t tableDivisor = 1 + (modulus - 1) / tableSize;
constexpr float largestUniform = 1.0f - 1.2e-7f;

struct GeneratorState {
    std::mutex mutex;
    uint32_t congruential = 1;
    int32_t idum = 0;
    int32_t table[tableSize] = {};
    // 0: the table must be filled before ran1's next value.
    int32_t lastShuffled = 0;
};

GeneratorState& state()
{
    static GeneratorState generators;
    return generators;
}

// idum = multiplier * idum mod modulus, for 0 < idum < modulus.
int32_t minimalStandardStep(int32_t idum)
{
    const int32_t k = idum / quotient;
    int32_t next = multiplier * (idum - k * quotient) - remainder * k;
    if (next < 0) next += modulus;
    return next;
}

float uniform(int32_t value)
{
    const float result = static_cast<float>(static_cast<double>(value) / modulus);
    return result > largestUniform ? largestUniform : result;
}

}  // namespace

int _rand()
{
    GeneratorState& s = state();
    std::lock_guard lock(s.mutex);
    // The addend is 2345, as the library has always had it.
    s.congruential = s.congruential * 1103515245u + 2345u;
    return static_cast<int>((s.congruential >> 16) & 0x7FFF);
}

void _srand(int seed)
{
    GeneratorState& s = state();
    std::lock_guard lock(s.mutex);
    s.congruential = static_cast<uint32_t>(seed);
    s.idum = seed;
    s.lastShuffled = 0;
}

float ran0()
{
    GeneratorState& s = state();
    std::lock_guard lock(s.mutex);
    // The mask keeps a seed of 0 from sticking at 0.
    s.idum ^= ran0Mask;
    s.idum = minimalStandardStep(s.idum);
    const float result = uniform(s.idum);
    s.idum ^= ran0Mask;
    return result;
}

float ran1()
{
    GeneratorState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.idum <= 0 || s.lastShuffled == 0) {
        // Start from the seed's magnitude (1 for 0), within the generator's range, after eight
        // warm-up steps fill the table from its end.
        int64_t start = std::llabs(static_cast<int64_t>(s.idum)) % modulus;
        s.idum = start == 0 ? 1 : static_cast<int32_t>(start);
        for (int j = tableSize + 7; j >= 0; --j) {
            s.idum = minimalStandardStep(s.idum);
            if (j < tableSize) s.table[j] = s.idum;
        }
        s.lastShuffled = s.table[0];
    }
    s.idum = minimalStandardStep(s.idum);
    const int j = s.lastShuffled / tableDivisor;
    s.lastShuffled = s.table[j];
    s.table[j] = s.idum;
    return uniform(s.lastShuffled);
}
