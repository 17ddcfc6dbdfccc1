#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Mesh.h"
#include "engine/Vector2.h"

// Turns the path of the PathCreator on its object into a strip mesh: a road of `roadWidth`
// along the curve, the points `spacing` apart, its texture repeated along its length (the
// material's vertical texture scale) so that the markings keep their size however long the
// road is. The strip lies in the object's x-y plane and faces -z, as the terrain does. With
// `autoUpdate` on, the road is built when the object starts (a road placed by a template).
// Builds without a window.
class RoadCreator final : public engine::ComponentT<RoadCreator> {
public:
    static constexpr float kMinSpacing = 0.05f;
    static constexpr float kMaxSpacing = 1.5f;
    // Texture repeats per unit of road length at a tiling of 1.
    static constexpr float kRepeatsPerUnit = 0.05f;

    float spacing = 1.0f;  // within kMinSpacing to kMaxSpacing
    float roadWidth = 1.0f;
    bool autoUpdate = false;
    float tiling = 1.0f;

    // Keeps `spacing` within its range.
    void SetSpacing(float value);
    [[nodiscard]] float Spacing() const { return spacing; }

    void Start() override;
    // Resamples the path, gives the object's mesh renderer the road and its own material the
    // texture scale (1, repeats). Nothing without a PathCreator on the object (logged).
    void UpdateRoad();
    // Two vertices per point, `roadWidth` / 2 to its left, then to its right (seen with the path
    // running along +x and +y up); two triangles between neighbouring points, and from the last
    // point back to the first when `isClosed`. Texture u is 0 on the left, 1 on the right; v is
    // 1 − |2c − 1| of the point's fraction c along the strip (0 at both ends, 1 halfway), so a
    // closed road meets itself without a seam.
    [[nodiscard]] std::shared_ptr<engine::Mesh> CreateRoadMesh(const std::vector<engine::Vector2>& points,
                                                               bool isClosed) const;
    // How often the texture repeats along a road of `pointCount` points: tiling × count × spacing
    // × kRepeatsPerUnit, to the nearest whole number, and at least once (a shorter road would
    // stretch one row of its picture over its whole length).
    [[nodiscard]] int TextureRepeats(std::size_t pointCount) const;
};
