/*
 * Lists the enabled cameras of each world and converts points between world, viewport and screen
 * space. OnEnable enters a camera in its world's list, OnDisable or the destructor removes it, and
 * main and allCameras read the list of the current world. World and screen points meet in viewport
 * space, where 0 to 1 spans the camera's rectangle and z is the depth along the view. Sizes come
 * from the Screen frame at the time of each call, so results change with it.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace engine {
namespace {

constexpr const char* kMainCameraTag = "MainCamera";

}  // namespace

Camera::CameraLists& Camera::EnabledCameras() {
    // Never deleted, so a camera destroyed while the program exits can still unregister.
    static auto* lists = new CameraLists;
    return *lists;
}

const std::vector<Camera*>* Camera::CamerasOfCurrentWorld() {
    const World* world = World::Current();
    if (world == nullptr) return nullptr;
    const auto found = EnabledCameras().find(world);
    return found == EnabledCameras().end() ? nullptr : &found->second;
}

// Copies the settings but not registeredIn_, so the copy is listed only once its own OnEnable
// runs.
Camera::Camera(const Camera& other) : ComponentT<Camera>(other), settings_(other.settings_) {}

Camera::~Camera() { Unregister(); }

void Camera::OnEnable() {
    assert(registeredIn_ == nullptr && "camera enabled twice without being disabled");
    // Remembered so that Unregister can find the list from the destructor without asking the game
    // object.
    registeredIn_ = &gameObject().world();
    EnabledCameras()[registeredIn_].push_back(this);
}

void Camera::OnDisable() { Unregister(); }

void Camera::Unregister() {
    // Makes a second call harmless, as when the destructor follows OnDisable.
    if (registeredIn_ == nullptr) return;
    auto& lists = EnabledCameras();
    const auto found = lists.find(registeredIn_);
    if (found != lists.end()) {
        std::erase(found->second, this);
        // Dropping the empty list keeps the address of a world without cameras from staying behind
        // as a key.
        if (found->second.empty()) lists.erase(found);
    }
    registeredIn_ = nullptr;
}

// Picks the first tagged camera in the order they were enabled; depth plays no part.
Camera* Camera::main() {
    const std::vector<Camera*>* cameras = CamerasOfCurrentWorld();
    if (cameras == nullptr) return nullptr;
    for (Camera* camera : *cameras) {
        if (camera->gameObject().CompareTag(kMainCameraTag)) return camera;
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    const std::vector<Camera*>* cameras = CamerasOfCurrentWorld();
    if (cameras == nullptr) return {};
    // Sorts a copy, because main relies on the enabling order of the list itself. Cameras of equal
    // depth keep that order.
    std::vector<Camera*> sorted = *cameras;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    return sorted;
}

bool Camera::DrawsLayer(int layer) const {
    assert(layer >= 0 && layer < 32 && "layers are numbered 0 to 31");
    // A mask of 5, binary 101, draws layers 0 and 2 but not 1.
    return ((settings_.cullingMask >> layer) & 1u) != 0;
}

Rect Camera::pixelRect() const {
    const Rect frame = Screen::frame();
    const Rect& r = settings_.rect;
    // rect holds fractions of the frame: x 0.5 and width 0.5 in a frame 800 wide starting at 0
    // give x 400 and width 400.
    return {frame.x + r.x * frame.width, frame.y + r.y * frame.height, r.width * frame.width, r.height * frame.height};
}

float Camera::aspect() const {
    const Rect pixels = pixelRect();
    // An empty rectangle counts as square, which avoids a division by zero.
    return pixels.width > 0.0f && pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Quaternion inverseRotation = Quaternion::Inverse(transform().rotation());
    // Undoes the camera's rotation and position: R⁻¹(p - c) equals R⁻¹p - R⁻¹c, hence the negated,
    // rotated position. The transform's scale is left out here and in cameraToWorldMatrix, so the
    // two stay inverses.
    return Matrix4x4::TRS(-(inverseRotation * transform().position()), inverseRotation, Vector3::one());
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    return Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one());
}

Matrix4x4 Camera::projectionMatrix() const {
    const Settings& s = settings_;
    if (!s.orthographic) return Matrix4x4::Perspective(s.fieldOfView, aspect(), s.nearClipPlane, s.farClipPlane);
    const Vector2 half = HalfExtent();
    return Matrix4x4::Ortho(-half.x, half.x, -half.y, half.y, s.nearClipPlane, s.farClipPlane);
}

// Half the view's width and height, for perspective measured at depth 1. A field of view of 90
// gives a half height of tan 45° = 1 and, at aspect 2, a half width of 2.
Vector2 Camera::HalfExtent() const {
    const float halfHeight =
        settings_.orthographic ? settings_.orthographicSize : std::tan(settings_.fieldOfView * Mathf::Deg2Rad * 0.5f);
    return {halfHeight * aspect(), halfHeight};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector3 clip = projectionMatrix().MultiplyPoint(view);
    // Maps -1..1 to 0..1. z is the camera-space depth rather than the projected one, which is what
    // ViewportToWorldPoint needs to go back.
    return {(clip.x + 1.0f) * 0.5f, (clip.y + 1.0f) * 0.5f, view.z};
}

Vector3 Camera::ViewportToCameraPoint(Vector3 viewport) const {
    const Vector2 half = HalfExtent();
    // The perspective frustum widens with depth; the orthographic box does not.
    const float spread = settings_.orthographic ? 1.0f : viewport.z;
    return {(viewport.x * 2.0f - 1.0f) * half.x * spread, (viewport.y * 2.0f - 1.0f) * half.y * spread, viewport.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    return cameraToWorldMatrix().MultiplyPoint3x4(ViewportToCameraPoint(viewport));
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const Rect pixels = pixelRect();
    // An empty rectangle gives 0 instead of dividing by zero.
    const float x = pixels.width > 0.0f ? (screen.x - pixels.x) / pixels.width : 0.0f;
    const float y = pixels.height > 0.0f ? (screen.y - pixels.y) / pixels.height : 0.0f;
    return {x, y, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    const Rect pixels = pixelRect();
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    const Vector3 viewport = ScreenToViewportPoint(screen);
    // The ray starts on the near plane, not at the camera's position.
    const Vector3 origin = ViewportToWorldPoint({viewport.x, viewport.y, settings_.nearClipPlane});
    // In camera space the perspective ray runs through the point at depth 1; the orthographic one straight ahead.
    const Vector3 throughDepthOne = ViewportToCameraPoint({viewport.x, viewport.y, 1.0f});
    const Vector3 local = settings_.orthographic ? Vector3::forward() : throughDepthOne;
    // Only the rotation is applied, since a direction must not pick up the camera's position.
    return {origin, transform().rotation() * local};
}

}  // namespace engine
