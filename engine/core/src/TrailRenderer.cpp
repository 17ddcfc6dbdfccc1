/*
 * Draws a fading ribbon behind a moving object. Sample records where the object has been and drops
 * points older than time_, and CollectDrawItems turns the remaining points into a strip of quads
 * that face the given camera. Both use the scaled clock, so a trail stops ageing while the time
 * scale is zero. Nothing is drawn until the strip has two points.
 */
#include "engine/TrailRenderer.h"

#include <algorithm>

#include "PictureAsset.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {

void TrailRenderer::SetTexturePath(std::string resourcePath) {
    texture_ = resourcePath.empty() ? nullptr : LoadPictureAsset(resourcePath, "trail renderer");
}

// Points are stored oldest first, so expiry can stop at the first one still young enough. Expiry
// comes before the emitting_ test, so a trail that no longer emits still runs out.
void TrailRenderer::Sample() {
    const double now = Time::time();
    while (!points_.empty() && now - points_.front().time >= time_) points_.pop_front();
    if (!emitting_) return;
    const Vector3 here = transform().position();
    if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance_) {
        points_.push_back({here, now});
    }
}

float TrailRenderer::AgeFraction(double pointTime, double now) const {
    // Without a lifetime there is nothing to divide by; such a point counts as fully aged.
    if (time_ <= 0.0f) return 1.0f;
    return std::clamp(static_cast<float>((now - pointTime) / time_), 0.0f, 1.0f);
}

void TrailRenderer::CollectDrawItems(const Camera& camera, std::vector<WorldDrawItem>& out) {
    const int layer = gameObject().layer();
    if (!camera.DrawsLayer(layer)) return;
    const double now = Time::time();
    std::vector<Point> strip(points_.begin(), points_.end());
    const Vector3 here = transform().position();
    // The strip reaches the object itself, not only its last point.
    if (emitting_ && (strip.empty() || strip.back().position != here)) strip.push_back({here, now});
    if (strip.size() < 2) return;

    const Transform& view = camera.transform();
    const Vector3 eye = view.position();
    WorldDrawItem item;
    item.image = texture_;
    item.shaderName = shaderName_;
    item.layer = layer;
    item.sortingOrder = sortingOrder_;
    Vector3 side = view.up();
    const std::size_t last = strip.size() - 1;
    for (std::size_t i = 0; i <= last; ++i) {
        // The direction runs from the previous point to the next one, which smooths corners; at
        // both ends the point itself stands in for the missing neighbour.
        const Vector3 along = strip[std::min(i + 1, last)].position - strip[i == 0 ? 0 : i - 1].position;
        const Vector3 looking = camera.orthographic() ? view.forward() : strip[i].position - eye;
        // Across the trail and across the line of sight: the strip shows its face to the camera.
        // Where the two line up the previous point's direction is kept.
        const Vector3 across = Vector3::Cross(looking, along);
        if (across.magnitude() > 1e-6f) side = across.normalized();
        const float age = AgeFraction(strip[i].time, now);
        const float halfWidth = Mathf::Lerp(startWidth_, endWidth_, age) * 0.5f;
        const Color color = Color::Lerp(startColor_, endColor_, age);
        // u is 0 at the newest point and 1 at the oldest: three points get 1, 0.5 and 0. last is
        // at least 1 after the size check above.
        const float u = static_cast<float>(last - i) / static_cast<float>(last);
        item.positions.push_back(strip[i].position - side * halfWidth);
        item.positions.push_back(strip[i].position + side * halfWidth);
        item.uvs.emplace_back(u, 0.0f);
        item.uvs.emplace_back(u, 1.0f);
        item.colors.push_back(color);
        item.colors.push_back(color);
    }
    // Quads between neighbouring points, wound like every other quad (bottom left, top left, top right, bottom right).
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(last); ++i) {
        // Point i owns vertices 2i and 2i + 1, so quad 1 uses 2, 3, 4 and 5 and adds the triangles
        // 2, 3, 5 and 2, 5, 4.
        const std::uint32_t bottom = 2 * i, top = 2 * i + 1, nextBottom = 2 * i + 2, nextTop = 2 * i + 3;
        for (std::uint32_t index : {bottom, top, nextTop, bottom, nextTop, nextBottom}) item.indices.push_back(index);
    }
    out.push_back(std::move(item));
}

}  // namespace engine
