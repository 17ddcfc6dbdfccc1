/*
 * Creates tweens for a world and advances them once per frame. Of attaches one manager to a world
 * through a BeginFrame hook, and that hook owns the manager, while perWorld_ holds a weak
 * reference for lookup. New tweens wait in added_ until the next Update moves them to tweens_, so
 * that callbacks can create tweens while the list is being walked. Queries and kills therefore
 * look at both lists.
 */
#include "engine/TweenManager.h"

#include <algorithm>
#include <cassert>

#include "TweenCore.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {

TweenManager& TweenManager::Of(World& world) {
    if (TweenManager* existing = Find(world)) return *existing;
    auto manager = std::make_shared<TweenManager>();
    manager->world_ = &world;
    // Must be registered before anything calls Of again for this world, or a second manager would
    // be made.
    perWorld_[&world] = manager;
    world.AddFrameHook(FramePhase::BeginFrame, [manager] {
        // A hook added while this one runs may move the hook list: hold our own reference.
        const std::shared_ptr<TweenManager> self = manager;
        self->Update(Time::deltaTime(), Time::unscaledDeltaTime());
    });
    return *manager;
}

TweenManager* TweenManager::Find(const World& world) {
    const auto found = perWorld_.find(&world);
    if (found == perWorld_.end()) return nullptr;
    return found->second.lock().get();  // the world's hook still holds it
}

TweenManager::TweenManager() = default;

TweenManager::~TweenManager() {
    if (world_ == nullptr) return;
    const auto found = perWorld_.find(world_);
    // An entry that has not expired belongs to another manager, for example of a new world at the
    // same address, and must stay.
    if (found != perWorld_.end() && found->second.expired()) perWorld_.erase(found);
}

Tween TweenManager::Add(std::shared_ptr<TweenCore> core, float duration) {
    assert(duration >= 0.0f && "a tween duration cannot be negative");
    // Where asserts are compiled out, a negative duration becomes 0, which completes the tween on
    // its first advance after the delay unless it is endless.
    core->duration = duration > 0.0f ? duration : 0.0f;
    Tween handle(core);
    added_.push_back(std::move(core));
    return handle;
}

Tween TweenManager::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    return Add(std::make_shared<ValueTween<float>>(std::move(getter), std::move(setter), end), duration);
}

Tween TweenManager::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                       float duration) {
    return Add(std::make_shared<ValueTween<Vector3>>(std::move(getter), std::move(setter), end), duration);
}

Tween TweenManager::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
    return Add(std::make_shared<ValueTween<Color>>(std::move(getter), std::move(setter), end), duration);
}

Tween TweenManager::To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Quaternion end,
                       float duration) {
    return Add(std::make_shared<ValueTween<Quaternion>>(std::move(getter), std::move(setter), end), duration);
}

Tween TweenManager::Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                          const ShakeSettings& settings) {
    // Vibrato is raised to at least 1 and randomness kept within 0 to 180 degrees, so ShakeTween
    // gets values in range.
    const ShakeTween::Settings shake{settings.strength, std::max(settings.vibrato, 1),
                                     std::clamp(settings.randomness, 0.0f, 180.0f), settings.fadeOut};
    auto core = std::make_shared<ShakeTween>(std::move(getter), std::move(setter), shake,
                                             static_cast<std::uint32_t>(random_()));
    // The shake path has its own fade, so the default ease would distort its timing. Callers can
    // still change it on the returned handle.
    core->ease = Ease::Linear;
    return Add(std::move(core), settings.duration);
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    tweens_.insert(tweens_.end(), std::make_move_iterator(added_.begin()), std::make_move_iterator(added_.end()));
    added_.clear();
    // Callbacks may make tweens (they go to added_) or kill any tween (a flag), never resize tweens_.
    for (std::size_t i = 0; i < tweens_.size(); ++i) tweens_[i]->Advance(deltaTime, unscaledDeltaTime);
    // Finished tweens are removed after the walk, because erasing during it would shift the
    // indexes.
    std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& core) { return core->finished(); });
}

int TweenManager::KillAll(const void* target, bool complete) {
    if (target == nullptr) return 0;  // untargeted tweens are only reached through their handles
    // Collected first: completion callbacks may add tweens while these are killed.
    std::vector<std::shared_ptr<TweenCore>> matching;
    for (const auto* list : {&tweens_, &added_}) {
        for (const auto& core : *list) {
            if (core->target == target && !core->finished()) matching.push_back(core);
        }
    }
    int killed = 0;
    for (const auto& core : matching) {
        // The completion callback of an earlier match may have ended this one already; it is then
        // not counted.
        if (core->finished()) continue;
        core->Kill(complete);
        ++killed;
    }
    return killed;
}

void TweenManager::KillAllTweens(bool complete) {
    // The copy holds shared references, so completion callbacks can change the lists meanwhile.
    // Tweens they create are not in the copy and survive.
    std::vector<std::shared_ptr<TweenCore>> all = tweens_;
    all.insert(all.end(), added_.begin(), added_.end());
    for (const auto& core : all) core->Kill(complete);
}

bool TweenManager::IsTweening(const void* target) const {
    // Null is compared like any other target here, so it matches live tweens without a target,
    // whereas KillAll ignores null.
    const auto matches = [target](const std::shared_ptr<TweenCore>& core) {
        return core->target == target && !core->finished();
    };
    return std::any_of(tweens_.begin(), tweens_.end(), matches) || std::any_of(added_.begin(), added_.end(), matches);
}

int TweenManager::activeCount() const {
    const auto live = [](const std::shared_ptr<TweenCore>& core) { return !core->finished(); };
    // Tweens still waiting in added_ count as active.
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), live) +
                            std::count_if(added_.begin(), added_.end(), live));
}

}  // namespace engine
