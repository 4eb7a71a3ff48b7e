#include "engine/core/random.h"

namespace engine {

float Random::Range(float min, float max) {
    // 24 random bits give every float step of [0, 1], both ends included.
    const float unit = static_cast<float>(generator_() >> 8) / static_cast<float>((1u << 24) - 1u);
    return min + (max - min) * unit;
}

int Random::Range(int min, int max) {
    if (min == max) return min;
    if (min < max) return std::uniform_int_distribution<int>(min, max - 1)(generator_);
    return std::uniform_int_distribution<int>(max + 1, min)(generator_);
}

}  // namespace engine
