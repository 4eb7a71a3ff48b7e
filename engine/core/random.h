#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The engine's one seedable random-number generator.
class Random {
public:
    explicit Random(std::uint32_t seed = 5489u) : generator_(seed) {}

    void Seed(std::uint32_t seed) { generator_.seed(seed); }

    // A float in [min, max], both ends included.
    float Range(float min, float max);
    // An integer in [min, max): the upper bound is never returned. With the bounds reversed
    // (min > max) the result lies in (max, min]: the second bound is still the one left out, so
    // Range(4, -4) gives -3 to 4. Equal bounds return that bound.
    int Range(int min, int max);
    // A float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937 generator_;
};

}  // namespace engine
