#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FrameWorkList.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {

class Physics;

// Where a frame hook runs.
enum class FramePhase {
    BeginFrame,  // after time and input are updated, before any Update
    Render,      // after the physics steps, before the end-of-frame routines
};

// All live objects of a run and the frame loop that drives them. One world is
// the current one (the scene); asset worlds hold templates and never run.
//
// Frame order: time, input, Start of new components, Update, routines
// (next frame, conditions, seconds), LateUpdate, physics steps (FixedUpdate,
// step, trigger events, physics-step routines), render hooks, end-of-frame
// routines, deferred destruction.
class World {
public:
    enum class Role { Scene, Assets };

    // A scene world becomes the current one when none is.
    explicit World(Role role = Role::Scene);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    [[nodiscard]] static World* Current();
    static void Use(World* world);
    [[nodiscard]] Role role() const { return role_; }

    // ---- objects ----
    GameObject& CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
    // A copy of `original` (from any world) and its subtree, named "<name>(Clone)".
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    // The first active object with that name, in creation order.
    [[nodiscard]] GameObject* Find(std::string_view name) const;
    // A path of object names, "a/b/c": the first `a` Find gives, then b/c below it.
    [[nodiscard]] Transform* FindByPath(std::string_view path) const;
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Sets every object's own active flag first and only then runs the
    // activation hooks, so each Awake sees all of them active (a scene's roots).
    void SetActiveTogether(const std::vector<GameObject*>& objects, bool active);
    // Destroys at once (end of frame is not waited for); for teardown and scene changes.
    void DestroyImmediate(GameObject& object);
    [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // Objects ever created in this world (copies count each object of their subtree); what a
    // pool saves shows here.
    [[nodiscard]] std::uint64_t createdObjectCount() const { return createdObjectCount_; }
    [[nodiscard]] std::vector<GameObject*> RootObjects() const;
    // Destroys every object not kept with DontDestroyOnLoad (a scene change).
    void DestroySceneObjects();
    // Moves every object of `staging`, an asset world in which nothing has woken
    // (objects built ahead, inactive), to the end of this world's objects in
    // their order; they are this world's from now on and wake when activated here.
    void MoveObjectsFrom(World& staging);
    // The scene objects created from now on belong to.
    void SetLoadingSceneIndex(int sceneIndex) { loadingSceneIndex_ = sceneIndex; }
    [[nodiscard]] int loadingSceneIndex() const { return loadingSceneIndex_; }

    // ---- frame loop ----
    // One frame of `unscaledSeconds` (headless: a fixed 1/60 s).
    void RunFrame(float unscaledSeconds = 1.0f / 60.0f);
    void RunFrames(int count, float unscaledSeconds = 1.0f / 60.0f);
    void AddFrameHook(FramePhase phase, std::function<void()> hook);
    [[nodiscard]] bool insideFrame() const { return insideFrame_; }

    // ---- application events (from the window back end, or injected) ----
    void SendApplicationFocus(bool hasFocus);
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();
    [[nodiscard]] bool quitRequested() const { return quitRequested_; }

    // ---- routines ----
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopRoutinesOf(const Component& owner);
    [[nodiscard]] std::size_t runningRoutineCount() const;

    // The world's physics, made on first use (by the first collider, or ahead of
    // a background-loaded scene that has colliders).
    [[nodiscard]] Physics& physics();
    [[nodiscard]] bool hasPhysics() const { return physics_ != nullptr; }

    // ---- called by GameObject, Transform and Component ----
    // Changes with every activation and parenting: what an object's cached activeInHierarchy is checked against.
    [[nodiscard]] std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    void HierarchyChanged() { ++hierarchyVersion_; }
    [[nodiscard]] std::uint32_t NextComponentOrder() { return nextComponentOrder_++; }
    // The components walked in Update, LateUpdate and FixedUpdate (for tests and benchmarks).
    [[nodiscard]] std::size_t frameWalkSize(Component::FrameWork hook) const;
    // Calls `visit` with every enabled component of an active object that draws
    // (DrawsInTheWorld), in the objects' order and then the order they were added.
    template <typename Visit>
    void ForEachDrawingComponent(Visit&& visit) const {
        drawList_.ForEach(visit);
    }
    void OnComponentAdded(Component& component);
    void OnActivationChanged(GameObject& object, bool wasActiveInHierarchy);
    void OnComponentEnabledChanged(Component& component);

private:
    struct RoutineEntry;
    void RunHooks(const std::vector<std::function<void()>>& hooks);
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void RunPhysicsSteps(float scaledSeconds);
    void ResumeRoutines(RoutineWait phase);
    void SweepDestroyed();
    void ActivateComponent(Component& component);
    void DeactivateComponent(Component& component);
    void DestroyNow(GameObject& object);
    void CollectSubtree(GameObject& object, std::vector<GameObject*>& out);
    template <typename Hook>
    void ForEachLiveComponent(Hook&& hook);
    // OnEnable ran (true) or OnDisable (false): the component joins or leaves the walks of its hooks.
    void SetEnabledHookCalled(Component& component, bool called);
    template <typename Hook>
    void WalkFrameWork(FrameWorkList& list, Hook&& hook);

    // The one declared current world of the run (Current(), Use()); none before the first scene world.
    static inline World* current_ = nullptr;

    Role role_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> pendingStarts_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<std::function<void()>> beginFrameHooks_;
    std::vector<std::function<void()>> renderHooks_;
    FrameWorkList updateWalk_;
    FrameWorkList lateUpdateWalk_;
    FrameWorkList fixedUpdateWalk_;
    FrameWorkList drawList_;
    std::uint64_t hierarchyVersion_ = 1;  // objects start with version 0: nothing is cached
    std::uint32_t nextObjectOrder_ = 0;
    std::uint32_t nextComponentOrder_ = 0;
    std::unique_ptr<Physics> physics_;
    double physicsAccumulator_ = 0.0;
    bool insideFrame_ = false;
    bool pendingDestroy_ = false;
    bool quitRequested_ = false;
    int loadingSceneIndex_ = -1;
    std::uint64_t createdObjectCount_ = 0;
};

}  // namespace engine
