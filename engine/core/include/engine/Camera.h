#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Matrix4x4.h"
#include "engine/Ray.h"
#include "engine/Rect.h"
#include "engine/Vector3.h"

namespace engine {

class World;

// A view into the world. Camera space has the camera at the origin looking
// along +z with y up (left-handed, like world space); the object's scale does
// not affect the view.
//
// Screen points are pixels with the origin at the bottom left of the screen and
// z the depth in world units along the camera's forward. Viewport points are
// 0..1 across the camera's own rectangle, with the same z.
class Camera final : public ComponentT<Camera> {
public:
    enum class ClearFlags {
        SolidColor,  // clear colour and depth (backgroundColor)
        DepthOnly,   // keep the colour of the cameras drawn before
    };

    Camera() = default;
    // Copies the settings; the copy registers in its own world when enabled.
    Camera(const Camera& other);
    ~Camera() override;

    // The first enabled camera tagged "MainCamera" of the current world, in the
    // order they were enabled; none when there is none.
    [[nodiscard]] static Camera* main();
    // The enabled cameras of the current world, lowest depth first (the drawing order).
    [[nodiscard]] static std::vector<Camera*> allCameras();

    // ---- projection ----
    [[nodiscard]] bool orthographic() const { return settings_.orthographic; }
    void SetOrthographic(bool orthographic) { settings_.orthographic = orthographic; }
    // Vertical field of view in degrees (perspective).
    [[nodiscard]] float fieldOfView() const { return settings_.fieldOfView; }
    void SetFieldOfView(float degrees) { settings_.fieldOfView = degrees; }
    // Half the view's height in world units (orthographic).
    [[nodiscard]] float orthographicSize() const { return settings_.orthographicSize; }
    void SetOrthographicSize(float halfHeight) { settings_.orthographicSize = halfHeight; }
    [[nodiscard]] float nearClipPlane() const { return settings_.nearClipPlane; }
    void SetNearClipPlane(float distance) { settings_.nearClipPlane = distance; }
    [[nodiscard]] float farClipPlane() const { return settings_.farClipPlane; }
    void SetFarClipPlane(float distance) { settings_.farClipPlane = distance; }

    // ---- drawing ----
    // Cameras draw in increasing depth; a later camera draws over an earlier one.
    [[nodiscard]] float depth() const { return settings_.depth; }
    void SetDepth(float depth) { settings_.depth = depth; }
    // Bit n set: objects on layer n are drawn.
    [[nodiscard]] std::uint32_t cullingMask() const { return settings_.cullingMask; }
    void SetCullingMask(std::uint32_t mask) { settings_.cullingMask = mask; }
    [[nodiscard]] bool DrawsLayer(int layer) const;
    [[nodiscard]] ClearFlags clearFlags() const { return settings_.clearFlags; }
    void SetClearFlags(ClearFlags flags) { settings_.clearFlags = flags; }
    [[nodiscard]] Color backgroundColor() const { return settings_.backgroundColor; }
    void SetBackgroundColor(Color color) { settings_.backgroundColor = color; }

    // ---- where on the screen ----
    // The part of the screen the camera draws to, in 0..1 of the width and height of the screen's frame.
    [[nodiscard]] Rect rect() const { return settings_.rect; }
    void SetRect(Rect normalized) { settings_.rect = normalized; }
    // rect() in pixels of the current screen's frame (Screen::frame()).
    [[nodiscard]] Rect pixelRect() const;
    // Width over height of pixelRect(); 1 for an empty rectangle.
    [[nodiscard]] float aspect() const;

    // ---- matrices ----
    // World to camera space: the inverse of the object's position and rotation.
    [[nodiscard]] Matrix4x4 worldToCameraMatrix() const;
    [[nodiscard]] Matrix4x4 cameraToWorldMatrix() const;
    // Camera space to clip space, depth -1 at the near plane and +1 at the far plane.
    [[nodiscard]] Matrix4x4 projectionMatrix() const;

    // ---- conversions ----
    [[nodiscard]] Vector3 WorldToScreenPoint(Vector3 world) const;
    // The world point at depth `screen.z` under the pixel (screen.x, screen.y).
    [[nodiscard]] Vector3 ScreenToWorldPoint(Vector3 screen) const;
    [[nodiscard]] Vector3 WorldToViewportPoint(Vector3 world) const;
    [[nodiscard]] Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    [[nodiscard]] Vector3 ScreenToViewportPoint(Vector3 screen) const;
    [[nodiscard]] Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // The ray from the near plane through the pixel (screen.x, screen.y); z is ignored.
    [[nodiscard]] Ray ScreenPointToRay(Vector3 screen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Settings {
        bool orthographic = false;
        float fieldOfView = 60.0f;
        float orthographicSize = 5.0f;
        float nearClipPlane = 0.3f;
        float farClipPlane = 1000.0f;
        float depth = 0.0f;
        std::uint32_t cullingMask = 0xFFFFFFFFu;
        ClearFlags clearFlags = ClearFlags::SolidColor;
        Color backgroundColor = Color::black();
        Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
    };

    void Unregister();

    // The enabled cameras of each world, in the order they were enabled. Only live
    // cameras are listed: a camera leaves its list on OnDisable, at the latest in
    // its destructor, and a world's entry goes with its last camera, so a world
    // that dies (and its cameras with it) leaves nothing behind. The World pointer
    // is only a key and never followed. Made on first use and never destroyed: a
    // world that outlives static destruction still unregisters its cameras safely.
    using CameraLists = std::unordered_map<const World*, std::vector<Camera*>>;
    [[nodiscard]] static CameraLists& EnabledCameras();
    [[nodiscard]] static const std::vector<Camera*>* CamerasOfCurrentWorld();
    // Half the view's width and height at depth 1 (perspective) or at any depth (orthographic).
    [[nodiscard]] Vector2 HalfExtent() const;
    [[nodiscard]] Vector3 ViewportToCameraPoint(Vector3 viewport) const;

    Settings settings_;
    World* registeredIn_ = nullptr;  // the world whose camera list holds this camera
};

}  // namespace engine
