/*
 * Owns the game objects of one world and drives their lifecycle, routines and physics frame by
 * frame. RunFrame sets the order: hooks, starts, updates, waiting routines, late updates, physics
 * steps, render hooks, end-of-frame routines, then the sweep. Activation changes pass through
 * ActivateComponent and DeactivateComponent, which keep the hook flags and the per-frame work
 * lists in step. Destroy merely marks, and SweepDestroyed removes later; DestroyNow does both at
 * once. Hooks can call back into the world almost anywhere, which is why many loops use indexes,
 * copies or repeated checks.
 */
#include "engine/World.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Time.h"

namespace engine {
namespace {

// Bounds the work of one frame, so that slow physics cannot ask for ever more steps in the frames
// that follow.
constexpr int kMaxPhysicsStepsPerFrame = 5;

}  // namespace

// owner is a plain address, good for comparing; ownerRef tells whether that address may still be
// followed.
struct World::RoutineEntry {
    Routine::Handle handle;
    const Component* owner = nullptr;
    WeakRef<Component> ownerRef;
    std::shared_ptr<RoutineState> state;
    int suspendedFrame = 0;
};

World::World(Role role) : role_(role) {
    // The first scene world becomes the current one by itself; later ones need Use or RunFrame.
    if (role_ == Role::Scene && current_ == nullptr) current_ = this;
}

// Objects go first, whole trees at a time, while routines and physics still exist for the hooks
// that run. The loop repeats until the list is empty, so objects created by those hooks are
// destroyed too.
World::~World() {
    while (!objects_.empty()) DestroyNow(objects_.back()->transform().root().gameObject());
    for (auto& entry : routines_) {
        if (entry && entry->handle) entry->handle.destroy();
    }
    routines_.clear();
    physics_.reset();
    if (current_ == this) current_ = nullptr;
}

World* World::Current() { return current_; }

void World::Use(World* world) { current_ = world; }

Physics& World::physics() {
    // Made on first request; a world that never asks has no physics, and RunPhysicsSteps skips the
    // step.
    if (!physics_) physics_ = std::make_unique<Physics>(*this);
    return *physics_;
}

// ---------------------------------------------------------------- objects

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> object(new GameObject(*this, std::move(name)));
    auto transform = std::make_unique<Transform>();
    transform->gameObject_ = object.get();
    // The transform is built in here and not added like other components, so its Awake and Start
    // are marked as done.
    transform->awoken_ = true;
    transform->started_ = true;
    object->transform_ = transform.get();
    object->components_.push_back(std::move(transform));
    object->sceneIndex_ = loadingSceneIndex_;
    // Creation order is half of the key that sorts components in the frame work lists; see
    // SetEnabledHookCalled.
    object->order_ = nextObjectOrder_++;
    ++createdObjectCount_;
    // The reference outlives the move below, since the object stays in place on the heap and just
    // its owner changes.
    GameObject& created = *object;
    objects_.push_back(std::move(object));
    if (parent != nullptr) created.transform().SetParent(parent, false);
    return created;
}

GameObject& World::Instantiate(const GameObject& original, Transform* parent) {
    // Build the whole copy inactive first, so that every Awake sees the complete tree.
    struct Copier {
        World& world;
        GameObject& Copy(const GameObject& source, Transform* parent, std::string name) {
            // Created without a parent and linked later through AttachChild, because SetParent
            // would report an activation change in the middle of copying.
            GameObject& copy = world.CreateGameObject(std::move(name), nullptr);
            copy.activeSelf_ = false;
            world.HierarchyChanged();
            copy.layer_ = source.layer_;
            copy.tag_ = source.tag_;
            Transform& to = copy.transform();
            const Transform& from = source.transform();
            to.localPosition_ = from.localPosition_;
            to.localRotation_ = from.localRotation_;
            to.localScale_ = from.localScale_;
            if (parent != nullptr) parent->AttachChild(to, parent->childCount());
            for (const auto& component : source.components_) {
                // The copy already has its own transform, whose values were set above; components
                // marked for destruction are left out.
                if (component.get() == source.transform_ || component->destroyed()) continue;
                auto clone = component->Clone();
                clone->gameObject_ = &copy;
                clone->addedOrder_ = world.NextComponentOrder();
                copy.components_.push_back(std::move(clone));
            }
            // Children are appended in source order. RestoreActive depends on this, as it pairs
            // source and copy by child index.
            for (const Transform* child : from.children()) Copy(child->gameObject(), &to, child->gameObject().name_);
            return copy;
        }
        void RestoreActive(const GameObject& source, GameObject& copy) {
            copy.activeSelf_ = source.activeSelf_;
            world.HierarchyChanged();
            for (std::size_t i = 0; i < source.transform_->children().size(); ++i) {
                RestoreActive(source.transform_->children()[i]->gameObject(),
                              copy.transform_->children()[i]->gameObject());
            }
        }
    };
    Copier copier{*this};
    GameObject& root = copier.Copy(original, nullptr, original.name_ + "(Clone)");
    copier.RestoreActive(original, root);
    // The root is held inactive while it is attached, so the saved state is applied by SetActive
    // as one change for the finished tree. A copy of an inactive original stays inactive and its
    // components do not wake yet.
    const bool rootActive = root.activeSelf_;
    root.activeSelf_ = false;
    HierarchyChanged();
    if (parent != nullptr) {
        parent->AttachChild(root.transform(), parent->childCount());
        // AttachChild does not touch the cached matrices, so they are invalidated here for the new
        // parent.
        root.transform().MarkDirty();
    }
    root.SetActive(rootActive);
    return root;
}

// Switches several objects so that hooks of the first already see the others in their new state.
// Old states are collected first, then the flags are set, and hooks run last. If the list holds
// both a parent and its child, the child is visited twice, but the component flags keep its hooks
// from running twice.
void World::SetActiveTogether(const std::vector<GameObject*>& objects, bool active) {
    std::vector<std::pair<GameObject*, bool>> changed;
    for (GameObject* object : objects) {
        if (object->activeSelf_ != active) changed.emplace_back(object, object->activeInHierarchy());
    }
    for (auto& [object, wasActive] : changed) object->activeSelf_ = active;
    HierarchyChanged();
    for (auto& [object, wasActive] : changed) {
        // A hook of an earlier object may have asked for this one to be destroyed.
        if (!object->destroyRequested_) OnActivationChanged(*object, wasActive);
    }
}

GameObject* World::Find(std::string_view name) const {
    // Searches the list from the front, so the earliest match wins. Inactive objects and those
    // marked for destruction are not found.
    for (const auto& object : objects_) {
        if (object->name_ == name && !object->destroyRequested_ && object->activeInHierarchy()) return object.get();
    }
    return nullptr;
}

Transform* World::FindByPath(std::string_view path) const {
    const std::size_t slash = path.find('/');
    // The first step can match an active object at any depth, not just a root. The rest goes
    // through Transform::Find, which accepts inactive children.
    GameObject* first = Find(path.substr(0, slash));
    if (first == nullptr) return nullptr;
    if (slash == std::string_view::npos) return &first->transform();
    return first->transform().Find(path.substr(slash + 1));
}

std::vector<GameObject*> World::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects_) {
        if (object->transform().parent() == nullptr) roots.push_back(object.get());
    }
    return roots;
}

void World::CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    // Parents come before their children, and destruction hooks run in this order.
    out.push_back(&object);
    for (Transform* child : object.transform().children()) CollectSubtree(child->gameObject(), out);
}

// Marks the whole subtree but removes nothing, so references stay valid for the rest of the frame.
// Find, the update walks and RunStarts skip marked objects from now on.
void World::Destroy(GameObject& object) {
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* member : subtree) {
        member->destroyRequested_ = true;
        for (auto& component : member->components_) component->destroyRequested_ = true;
    }
    pendingDestroy_ = true;
}

void World::Destroy(Component& component) {
    // Other code follows transform_ without a check, so a living object must keep its transform.
    if (&component == component.gameObject().transform_) {
        Log::Error("a Transform cannot be destroyed; destroy its game object instead");
        return;
    }
    component.destroyRequested_ = true;
    pendingDestroy_ = true;
}

void World::DestroyImmediate(GameObject& object) { DestroyNow(object); }

// Runs the hooks of the whole subtree first, then unlinks it, then frees it. Hooks can therefore
// still reach the other members of the tree. Called directly through DestroyImmediate it leaves no
// grace period: references into the subtree are invalid afterwards.
void World::DestroyNow(GameObject& object) {
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* member : subtree) {
        member->destroyRequested_ = true;
        for (auto& component : member->components_) {
            component->destroyRequested_ = true;
            StopRoutinesOf(*component);
            // A component gets OnDisable only if it had OnEnable, and leaves the work lists before
            // the hook runs.
            if (component->enabledHookCalled_) {
                SetEnabledHookCalled(*component, false);
                component->OnDisable();
            }
            // A component that never woke, such as one on an object that was never active, gets no
            // OnDestroy.
            if (component->awoken_) component->OnDestroy();
        }
    }
    // Just the top link is cut; the links inside the subtree disappear together with it.
    if (Transform* parent = object.transform().parent()) parent->DetachChild(object.transform());
    // pendingStarts_ holds plain pointers, so these must go before the components are freed below.
    pendingStarts_.erase(
        std::remove_if(pendingStarts_.begin(), pendingStarts_.end(), [](Component* c) { return c->destroyRequested_; }),
        pendingStarts_.end());
    // Selects by membership in this subtree, not by the destroy mark: other marked objects still
    // have to get their hooks.
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [&](const std::unique_ptr<GameObject>& o) {
                                      return std::find(subtree.begin(), subtree.end(), o.get()) != subtree.end();
                                  }),
                   objects_.end());
}

void World::DestroySceneObjects() {
    for (GameObject* root : RootObjects()) {
        // Looks at roots alone, so a persistent root keeps its whole tree.
        if (!root->persistent_) DestroyNow(*root);
    }
}

// Takes over the objects of an asset world without running a hook. They get fresh order numbers
// and so come after those already here. The hierarchy version is set above both worlds' versions,
// for example 5 and 9 give 10, so that no cached active state passes as current.
void World::MoveObjectsFrom(World& staging) {
    assert(&staging != this && staging.role_ == Role::Assets && "objects are staged in an asset world");
    objects_.reserve(objects_.size() + staging.objects_.size());
    for (auto& object : staging.objects_) {
        // Components that had woken could sit in the staging world's work lists, under keys built
        // from the order numbers replaced below.
        assert(std::none_of(object->components_.begin(), object->components_.end(),
                            [&](const auto& c) { return c.get() != object->transform_ && c->awoken_; }) &&
               "a staged object has not woken");
        object->world_ = this;
        object->order_ = nextObjectOrder_++;
        for (auto& component : object->components_) component->addedOrder_ = NextComponentOrder();
        objects_.push_back(std::move(object));
    }
    staging.objects_.clear();
    // Their cached activeInHierarchy belongs to the staging world's versions.
    hierarchyVersion_ = std::max(hierarchyVersion_, staging.hierarchyVersion_) + 1;
    staging.HierarchyChanged();
}

void World::SweepDestroyed() {
    if (!pendingDestroy_) return;
    // Cleared before the hooks run, so that a Destroy made by one of them sets it again and is not
    // lost.
    pendingDestroy_ = false;
    for (GameObject* root : RootObjects()) {
        std::vector<GameObject*> subtree;
        CollectSubtree(*root, subtree);
        for (GameObject* member : subtree) {
            // Picks a marked member whose parent is not marked, the top of a doomed subtree;
            // DestroyNow takes everything below it along.
            if (member->destroyRequested_ && (member->transform().parent() == nullptr ||
                                              !member->transform().parent()->gameObject().destroyRequested_)) {
                DestroyNow(*member);
                break;  // the subtree vector is stale now; the rest of this root is checked below
            }
        }
    }
    // Destroyed components of surviving objects (their hooks may add or remove objects).
    for (std::size_t o = 0; o < objects_.size(); ++o) {
        auto& components = objects_[o]->components_;
        for (std::size_t i = 0; i < components.size();) {
            Component& component = *components[i];
            if (!component.destroyRequested_) {
                ++i;
                continue;
            }
            StopRoutinesOf(component);
            if (component.enabledHookCalled_) {
                SetEnabledHookCalled(component, false);
                component.OnDisable();
            }
            if (component.awoken_) component.OnDestroy();
            pendingStarts_.erase(std::remove(pendingStarts_.begin(), pendingStarts_.end(), &component),
                                 pendingStarts_.end());
            components.erase(components.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // A root whose deeper members were destroyed may hold more: sweep again until clean.
    for (const auto& object : objects_) {
        if (object->destroyRequested_) {
            pendingDestroy_ = true;
            SweepDestroyed();
            return;
        }
    }
}

// ---------------------------------------------------------------- lifecycle

void World::OnComponentAdded(Component& component) {
    // On an inactive object nothing happens yet; the component wakes when the object is first
    // activated.
    if (component.gameObject().activeInHierarchy()) ActivateComponent(component);
}

// Brings a component as far as its state allows: Awake once, OnEnable if enabled, then a place in
// the queue for Start. The flags make repeated calls harmless, and callers rely on that.
void World::ActivateComponent(Component& component) {
    if (component.destroyRequested_) return;
    if (!component.awoken_) {
        // Set before the call, so that an Awake that leads back here does not run a second time.
        component.awoken_ = true;
        component.Awake();
    }
    // Checked after Awake, which may have disabled or destroyed the component, deactivated the
    // object, or already caused OnEnable.
    if (component.enabled_ && !component.enabledHookCalled_ && !component.destroyRequested_ &&
        component.gameObject().activeInHierarchy()) {
        SetEnabledHookCalled(component, true);
        component.OnEnable();
    }
    if (component.enabled_ && !component.started_ && !component.startQueued_) {
        component.startQueued_ = true;
        pendingStarts_.push_back(&component);
    }
}

void World::DeactivateComponent(Component& component) {
    // Pairs each OnDisable with an earlier OnEnable; a component that was disabled all along hears
    // nothing.
    if (!component.enabledHookCalled_) return;
    SetEnabledHookCalled(component, false);
    component.OnDisable();
}

void World::OnActivationChanged(GameObject& object, bool wasActiveInHierarchy) {
    const bool active = object.activeInHierarchy();
    // Compares the effective state: switching an object under an inactive parent changes its own
    // flag but runs no hooks.
    if (active == wasActiveInHierarchy) return;
    struct Walker {
        World& world;
        bool active;
        void Visit(GameObject& at, bool isRoot) {
            if (!isRoot && !at.activeSelf_) return;  // stays inactive either way
            // The size is read again each time round, as a hook may add components to this object.
            for (std::size_t i = 0; i < at.components_.size(); ++i) {
                Component& component = *at.components_[i];
                if (&component == at.transform_) continue;
                if (active) {
                    world.ActivateComponent(component);
                } else {
                    world.DeactivateComponent(component);
                }
            }
            const auto children = at.transform().children();  // hooks may re-parent
            for (Transform* child : children) Visit(child->gameObject(), false);
        }
    };
    Walker{*this, active}.Visit(object, true);
}

void World::OnComponentEnabledChanged(Component& component) {
    // Before Awake the flag is just stored; ActivateComponent reads it when the object first
    // becomes active.
    if (!component.awoken_ || !component.gameObject().activeInHierarchy()) return;
    if (component.enabled_) {
        ActivateComponent(component);
    } else {
        DeactivateComponent(component);
    }
}

template <typename Hook>
void World::ForEachLiveComponent(Hook&& hook) {
    // Objects created by the hooks are not visited in this pass; the second bound covers a list
    // that became shorter.
    const std::size_t count = objects_.size();
    for (std::size_t i = 0; i < count && i < objects_.size(); ++i) {
        GameObject* object = objects_[i].get();
        if (object->destroyRequested_ || !object->activeInHierarchy()) continue;
        for (std::size_t c = 0; c < object->components_.size(); ++c) {
            Component& component = *object->components_[c];
            if (&component == object->transform_ || !component.enabledHookCalled_ || component.destroyRequested_) {
                continue;
            }
            hook(component);
        }
    }
}

// The flag and the work lists change together here and must not be set apart, or a component would
// miss its updates or be called while disabled.
void World::SetEnabledHookCalled(Component& component, bool called) {
    component.enabledHookCalled_ = called;
    // A bit set of the per-frame hooks this component wants; with none set it is in no list, which
    // keeps the frame walks short.
    const std::uint8_t work = component.frameWork();
    if (work == 0) return;
    // Object order and component order together give the position in the walk. Remove needs the
    // same key as Add, so neither number may change while the component is enabled.
    const std::uint64_t key = FrameWorkList::KeyOf(component.gameObject().order_, component.addedOrder_);
    const auto keep = [&](FrameWorkList& list, std::uint8_t hook) {
        if ((work & hook) == 0) return;
        if (called) {
            list.Add(component, key);
        } else {
            list.Remove(component, key);
        }
    };
    keep(updateWalk_, Component::kUpdateWork);
    keep(lateUpdateWalk_, Component::kLateUpdateWork);
    keep(fixedUpdateWalk_, Component::kFixedUpdateWork);
    keep(drawList_, Component::kDrawWork);
}

std::size_t World::frameWalkSize(Component::FrameWork hook) const {
    switch (hook) {
        case Component::kUpdateWork:
            return updateWalk_.size();
        case Component::kLateUpdateWork:
            return lateUpdateWalk_.size();
        case Component::kFixedUpdateWork:
            return fixedUpdateWalk_.size();
        case Component::kDrawWork:
            return drawList_.size();
        default:
            return 0;
    }
}

// Components join a list at OnEnable, but Start waits for RunStarts; the started_ test keeps a
// first update from coming before Start.
template <typename Hook>
void World::WalkFrameWork(FrameWorkList& list, Hook&& hook) {
    list.Walk([&hook](Component& component) {
        // Enabled and on an active object, as the list holds only those; destroyed ones wait for the sweep.
        if (!component.started_ || component.destroyRequested_ || component.gameObject().destroyRequested_) return;
        hook(component);
    });
}

void World::RunStarts() {
    // Starts may create more components; those wait for the next frame's starts.
    std::vector<Component*> starting;
    starting.swap(pendingStarts_);
    for (Component* component : starting) {
        // Cleared before the checks, so that a component skipped for being inactive can be queued
        // again later.
        component->startQueued_ = false;
        if (component->destroyRequested_ || component->started_) continue;
        if (!component->isActiveAndEnabled()) continue;  // queued again when it is enabled
        component->started_ = true;
        component->Start();
    }
}

void World::RunUpdates() {
    WalkFrameWork(updateWalk_, [](Component& component) { component.Update(); });
}

void World::RunLateUpdates() {
    WalkFrameWork(lateUpdateWalk_, [](Component& component) { component.LateUpdate(); });
}

// Turns variable frame time into fixed steps and keeps the rest for the next frame. With a step of
// 1/60, a frame of 0.04 seconds runs two steps and carries over about 0.0067.
void World::RunPhysicsSteps(float scaledSeconds) {
    const float step = Time::fixedDeltaTime();
    physicsAccumulator_ += scaledSeconds;
    int steps = 0;
    // The small tolerance keeps rounding from delaying a step that is due, as when the sum falls
    // just short of 1/60.
    while (physicsAccumulator_ + 1e-7 >= step && steps < kMaxPhysicsStepsPerFrame) {
        physicsAccumulator_ -= step;
        ++steps;
        // Within a step, FixedUpdate runs before the simulation, so forces set there count at
        // once, and routines resume after it and see the result.
        WalkFrameWork(fixedUpdateWalk_, [](Component& component) { component.FixedUpdate(); });
        if (physics_) physics_->Step(step);
        ResumeRoutines(RoutineWait::PhysicsStep);
    }
    // A frame of 0.5 seconds at 1/60 runs five steps and drops the remaining 0.417 seconds.
    if (steps == kMaxPhysicsStepsPerFrame) physicsAccumulator_ = 0.0;  // a long stall is not caught up
}

// ---------------------------------------------------------------- frame loop

void World::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    (phase == FramePhase::BeginFrame ? beginFrameHooks_ : renderHooks_).push_back(std::move(hook));
}

// The size is read on each pass, so a hook added during the run gets its first call in the same
// run.
void World::RunHooks(const std::vector<std::function<void()>>& hooks) {
    // A hook may add hooks (the first tween made from an input event): run a copy of each.
    for (std::size_t i = 0; i < hooks.size(); ++i) {
        const std::function<void()> hook = hooks[i];
        hook();
    }
}

void World::RunFrame(float unscaledSeconds) {
    assert(!insideFrame_ && "RunFrame called from inside a frame");
    World* previous = current_;
    current_ = this;
    insideFrame_ = true;
    // The clock moves first, because the hooks, updates and routines below read their times from
    // it.
    Time::BeginFrame(unscaledSeconds);
    RunHooks(beginFrameHooks_);
    RunStarts();
    RunUpdates();
    ResumeRoutines(RoutineWait::NextFrame);
    RunLateUpdates();
    RunPhysicsSteps(Time::deltaTime());
    RunHooks(renderHooks_);
    ResumeRoutines(RoutineWait::EndOfFrame);
    // Destroyed objects are removed last, so what was marked during the frame could still be
    // referenced until here.
    SweepDestroyed();
    insideFrame_ = false;
    // A scene world stays current after its frame, while another kind of world gives the place
    // back to the one before it.
    if (previous != nullptr && previous != this && role_ != Role::Scene) current_ = previous;
}

void World::RunFrames(int count, float unscaledSeconds) {
    // A quit request stops the loop between frames; the frame in which it was made runs to its
    // end.
    for (int i = 0; i < count && !quitRequested_; ++i) RunFrame(unscaledSeconds);
}

void World::SendApplicationFocus(bool hasFocus) {
    ForEachLiveComponent([hasFocus](Component& component) { component.OnApplicationFocus(hasFocus); });
}

void World::SendApplicationPause(bool paused) {
    ForEachLiveComponent([paused](Component& component) { component.OnApplicationPause(paused); });
}

void World::SendApplicationQuit() {
    // Set before the hooks, so they already run with the quit request in place.
    quitRequested_ = true;
    ForEachLiveComponent([](Component& component) { component.OnApplicationQuit(); });
}

// ---------------------------------------------------------------- routines

RoutineHandle World::StartRoutine(Component& owner, Routine routine) {
    // The state is shared by the entry and the returned handle, so the handle can still tell that
    // the routine is done after the entry is gone.
    auto state = std::make_shared<RoutineState>();
    if (!routine.valid() || owner.destroyRequested_) {
        state->done = true;
        return RoutineHandle(state);
    }
    auto entry = std::make_unique<RoutineEntry>();
    // Release hands the coroutine over to the entry, and whoever clears the entry must destroy it.
    entry->handle = routine.Release();
    entry->owner = &owner;
    entry->ownerRef = owner.Weak();
    entry->state = state;
    // The address stays valid even if the routine starts others and routines_ grows, as the vector
    // holds pointers to the entries.
    RoutineEntry* started = entry.get();
    routines_.push_back(std::move(entry));
    // The routine runs at once up to its first wait.
    started->handle.resume();
    // Records the current frame, so a wait for the next frame is not met by the routine phase
    // later in this same frame.
    started->suspendedFrame = Time::frameCount();
    auto& promise = started->handle.promise();
    if (promise.error || started->handle.done()) {
        if (promise.error) {
            try {
                std::rethrow_exception(promise.error);
            } catch (const std::exception& error) {
                Log::Error("routine of \"" + owner.name() + "\" failed: " + error.what());
            } catch (...) {
                Log::Error("routine of \"" + owner.name() + "\" failed");
            }
        }
        StopRoutine(RoutineHandle(state));
    }
    return RoutineHandle(state);
}

void World::StopRoutine(const RoutineHandle& handle) {
    // An empty handle is ignored, and one whose routine has already ended finds no entry, so
    // stopping twice does nothing.
    if (!handle.state()) return;
    for (auto& entry : routines_) {
        if (entry && entry->state == handle.state()) {
            entry->handle.destroy();
            entry->state->done = true;
            entry.reset();  // the slot is compacted after the running phase
            return;
        }
    }
}

void World::StopRoutinesOf(const Component& owner) {
    for (auto& entry : routines_) {
        if (entry && entry->owner == &owner) {
            entry->handle.destroy();
            entry->state->done = true;
            // The slot becomes null but is not erased, because ResumeRoutines may be walking the
            // list by index.
            entry.reset();
        }
    }
}

std::size_t World::runningRoutineCount() const {
    // Stopped routines can leave null slots until the next compaction, so the vector's size would
    // count too many.
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const auto& e) { return e != nullptr; }));
}

// Runs once per phase and resumes the routines whose wait ends in it. Timed, conditional and
// next-frame waits are all checked in the NextFrame phase.
void World::ResumeRoutines(RoutineWait phase) {
    // Routines started during this pass already ran up to their first wait, so they are left for a
    // later phase.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry* entry = routines_[i].get();
        if (entry == nullptr) continue;
        // The weak reference is tested first; following the plain pointer of a dead owner would
        // read freed memory.
        if (!entry->ownerRef.alive() || entry->owner->destroyRequested_) {
            StopRoutine(RoutineHandle(entry->state));
            continue;
        }
        auto& promise = entry->handle.promise();
        bool due = false;
        switch (promise.wait) {
            case RoutineWait::NextFrame:
                // A routine that suspends in the Update of frame 7 is passed over in the phase
                // that follows and resumes in frame 8.
                due = phase == RoutineWait::NextFrame && Time::frameCount() > entry->suspendedFrame;
                break;
            case RoutineWait::Condition:
                // A missing condition counts as met. Others are asked once per frame until they
                // return true.
                due = phase == RoutineWait::NextFrame && (!promise.condition || promise.condition());
                break;
            case RoutineWait::Seconds: {
                // The clock is chosen per wait: with a time scale of zero, a scaled wait stands
                // still while an unscaled one goes on.
                const double now = promise.unscaledTime ? Time::unscaledTime() : Time::time();
                due = phase == RoutineWait::NextFrame && now >= promise.resumeAt;
                break;
            }
            case RoutineWait::EndOfFrame:
                due = phase == RoutineWait::EndOfFrame;
                break;
            case RoutineWait::PhysicsStep:
                due = phase == RoutineWait::PhysicsStep;
                break;
            case RoutineWait::None:
                due = phase == RoutineWait::NextFrame;
                break;
        }
        if (!due) continue;
        // Cleared before resuming, since the routine writes its next wait while it runs and
        // clearing afterwards would erase it.
        promise.wait = RoutineWait::None;
        promise.condition = nullptr;
        entry->handle.resume();
        // The routine may have stopped itself or been stopped by what it called.
        entry = routines_[i].get();
        if (entry == nullptr) continue;
        entry->suspendedFrame = Time::frameCount();
        if (entry->handle.promise().error) {
            try {
                std::rethrow_exception(entry->handle.promise().error);
            } catch (const std::exception& error) {
                Log::Error("routine of \"" + entry->owner->name() + "\" failed: " + error.what());
            } catch (...) {
                Log::Error("routine of \"" + entry->owner->name() + "\" failed");
            }
            StopRoutine(RoutineHandle(entry->state));
        } else if (entry->handle.done()) {
            StopRoutine(RoutineHandle(entry->state));
        }
    }
    // Null slots are removed only after the loop, when no index into the list is in use.
    routines_.erase(std::remove(routines_.begin(), routines_.end(), nullptr), routines_.end());
}

}  // namespace engine
