#pragma once

#include <cassert>
#include <initializer_list>

namespace engine {

// Bit masks of object layers (0 to 31) for ray casts and the like.
struct LayerMask {
    static constexpr int kEverything = ~0;
    static constexpr int kNothing = 0;

    [[nodiscard]] static constexpr int Of(int layer) {
        assert(layer >= 0 && layer < 32 && "a layer is 0 to 31");
        return static_cast<int>(1u << static_cast<unsigned>(layer));
    }
    [[nodiscard]] static constexpr int Of(std::initializer_list<int> layers) {
        int mask = kNothing;
        for (int layer : layers) mask |= Of(layer);
        return mask;
    }
    [[nodiscard]] static constexpr bool Contains(int mask, int layer) { return (mask & Of(layer)) != 0; }
};

}  // namespace engine
