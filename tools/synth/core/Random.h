#pragma once
// A small seeded generator so that every build makes the same bytes.
#include <cstdint>

namespace pr::synth {

/// SplitMix64: fast, well mixed and fully determined by its seed.
///
/// Draw each number in a statement of its own: the order in which a call's
/// arguments (or the two sides of a `+`) are evaluated is the compiler's
/// choice, and another compiler or processor would draw them the other way.
class Random {
public:
    explicit Random(std::uint64_t seed) : state(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    /// Uniform in [0, 1).
    double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    /// Uniform in [-1, 1).
    double bipolar() { return uniform() * 2.0 - 1.0; }
    /// Uniform in [lo, hi).
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    /// Uniform integer in [0, n).
    int below(int n) { return static_cast<int>(uniform() * n); }
    /// True with the given probability.
    bool chance(double p) { return uniform() < p; }

private:
    std::uint64_t state;
};

}  // namespace pr::synth
