#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Vector3.h"
#include "engine/WorldDrawItem.h"

namespace engine {

// A ribbon behind a moving object: it remembers where the object was over the
// last `time` seconds of game time and draws a strip through those points that
// turns its face to the camera. Width and colour run from the start values at
// the object to the end values at points `time` seconds old.
class TrailRenderer final : public ComponentT<TrailRenderer>, public Renderable {
public:
    struct Point {
        Vector3 position;
        double time;  // game time it was left
    };

    TrailRenderer() = default;

    // Seconds a point lasts.
    [[nodiscard]] float time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds; }
    [[nodiscard]] float startWidth() const { return startWidth_; }
    void SetStartWidth(float width) { startWidth_ = width; }
    [[nodiscard]] float endWidth() const { return endWidth_; }
    void SetEndWidth(float width) { endWidth_ = width; }
    [[nodiscard]] Color startColor() const { return startColor_; }
    void SetStartColor(Color color) { startColor_ = color; }
    [[nodiscard]] Color endColor() const { return endColor_; }
    void SetEndColor(Color color) { endColor_ = color; }
    // A new point is left once the object is this far from the last one.
    [[nodiscard]] float minVertexDistance() const { return minVertexDistance_; }
    void SetMinVertexDistance(float distance) { minVertexDistance_ = distance; }
    // While off, no points are left; the old ones still expire.
    [[nodiscard]] bool emitting() const { return emitting_; }
    void SetEmitting(bool emitting) { emitting_ = emitting; }
    [[nodiscard]] int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // Runs along the trail, from the object (u = 0) to the oldest point (u = 1); none draws plain colour.
    [[nodiscard]] const std::shared_ptr<const Image>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<const Image> texture) { texture_ = std::move(texture); }
    void SetTexturePath(std::string resourcePath);
    [[nodiscard]] const std::string& shaderName() const { return shaderName_; }
    void SetShaderName(std::string shaderName) { shaderName_ = std::move(shaderName); }

    // Forgets every point (after a jump, so no streak is drawn across it).
    void Clear() { points_.clear(); }
    // The points left behind, oldest first.
    [[nodiscard]] int positionCount() const { return static_cast<int>(points_.size()); }
    [[nodiscard]] const std::deque<Point>& points() const { return points_; }

    // Drops expired points and leaves a new one where the object is now.
    void Sample();

    // The strip through the points and the object's current position; nothing with fewer than two.
    void CollectDrawItems(const Camera& camera, std::vector<WorldDrawItem>& out) override;

    // Sampled after Update, once the object has moved for the frame.
    void LateUpdate() override { Sample(); }
    // A trail that comes back does not draw a streak from where it last was.
    void OnEnable() override { Clear(); }

private:
    [[nodiscard]] float AgeFraction(double pointTime, double now) const;

    float time_ = 5.0f;
    float startWidth_ = 1.0f;
    float endWidth_ = 0.0f;
    Color startColor_ = Color::white();
    Color endColor_ = Color(1.0f, 1.0f, 1.0f, 0.0f);
    float minVertexDistance_ = 0.1f;
    bool emitting_ = true;
    int sortingOrder_ = 0;
    std::shared_ptr<const Image> texture_;
    std::string shaderName_ = "Unlit/Transparent";
    std::deque<Point> points_;
};

}  // namespace engine
