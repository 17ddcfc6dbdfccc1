#pragma once

#include <array>
#include <cstdint>

namespace engine {

// Which object layers collide, as the group and mask bits the broadphase filters on:
// an object's group is the bit of its layer, its mask the layers it meets.
class PhysicsLayerMatrix {
public:
    static constexpr int kLayerCount = 32;

    PhysicsLayerMatrix() { masks_.fill(~std::uint32_t{0}); }

    void SetIgnore(int layerA, int layerB, bool ignore) {
        SetBit(layerA, layerB, !ignore);
        SetBit(layerB, layerA, !ignore);
    }
    [[nodiscard]] bool Ignores(int layerA, int layerB) const { return (masks_[layerA] & Bit(layerB)) == 0; }
    [[nodiscard]] static int GroupOf(int layer) { return static_cast<int>(Bit(layer)); }
    [[nodiscard]] int MaskOf(int layer) const { return static_cast<int>(masks_[layer]); }

private:
    [[nodiscard]] static std::uint32_t Bit(int layer) { return std::uint32_t{1} << static_cast<unsigned>(layer); }
    void SetBit(int row, int layer, bool collide) {
        masks_[row] = collide ? (masks_[row] | Bit(layer)) : (masks_[row] & ~Bit(layer));
    }

    std::array<std::uint32_t, kLayerCount> masks_{};
};

}  // namespace engine
