#pragma once

#include <array>
#include <cstdint>

#include "engine/core/game_object.h"

namespace engine {

// Which collision layers meet: every pair of layers, unless the scene says otherwise. Symmetric.
class LayerMatrix {
public:
    LayerMatrix() { rows_.fill(~std::uint32_t{0}); }

    bool Collide(int a, int b) const { return ((rows_[Clamped(a)] >> Clamped(b)) & 1u) != 0; }
    // False when nothing changed.
    bool Set(int a, int b, bool collide) {
        if (Collide(a, b) == collide) return false;
        SetBit(Clamped(a), Clamped(b), collide);
        SetBit(Clamped(b), Clamped(a), collide);
        return true;
    }

private:
    static int Clamped(int layer) {
        return layer < 0 ? 0 : layer >= GameObject::kLayerCount ? GameObject::kLayerCount - 1 : layer;
    }
    void SetBit(int row, int column, bool on) {
        const std::uint32_t bit = std::uint32_t{1} << column;
        rows_[row] = on ? rows_[row] | bit : rows_[row] & ~bit;
    }

    std::array<std::uint32_t, GameObject::kLayerCount> rows_;
};

}  // namespace engine
