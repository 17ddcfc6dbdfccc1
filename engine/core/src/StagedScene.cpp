/*
 * Builds a scene's root objects from JSON in a private world and later hands them to the real one.
 * next_ is the position in roots_, and built_ gets one entry per root, even when a tree has no
 * root object. BuildUntil can be called repeatedly; MoveInto finishes whatever it left.
 */
#include "StagedScene.h"

#include <cassert>
#include <utility>

#include "engine/Collider.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

// The builder refers to *stage_, so stage_ has to be declared before builder_ in the class.
StagedScene::StagedScene(Scene scene, Json roots, std::string source)
    : scene_(std::move(scene)),
      roots_(std::move(roots)),
      stage_(std::make_unique<World>(World::Role::Assets)),
      builder_(*stage_, ComponentRegistry::Instance(), std::move(source)) {
    assert(roots_.is_array() && "a scene file is a list of root objects");
    stage_->SetLoadingSceneIndex(scene_.buildIndex);
    built_.reserve(roots_.size());
}

StagedScene::~StagedScene() = default;

bool StagedScene::built() const { return next_ >= roots_.size(); }

bool StagedScene::BuildUntil(std::chrono::steady_clock::time_point deadline) {
    while (!built()) {
        BuildNext();
        // Checked after building, so a deadline already past still lets each call advance by one
        // root.
        if (std::chrono::steady_clock::now() >= deadline) break;
    }
    return built();
}

void StagedScene::BuildNext() {
    const ObjectTreeBuilder::Built tree = builder_.Build(roots_[next_++], nullptr, "GameObject");
    if (tree.root != nullptr && !hasColliders_) {
        hasColliders_ = !tree.root->GetComponentsInChildren<Collider>(true).empty();
    }
    built_.push_back(tree);
}

std::vector<GameObject*> StagedScene::MoveInto(World& world) {
    assert(!moved_ && "a staged scene moves into its world once");
    moved_ = true;
    while (!built()) BuildNext();
    world.MoveObjectsFrom(*stage_);
    std::vector<GameObject*> waking;
    // The root pointers were taken before the move and are used after it, so moving must keep the
    // objects' addresses.
    for (const auto& tree : built_) {
        if (tree.root != nullptr && tree.rootActive) waking.push_back(tree.root);
    }
    return waking;
}

}  // namespace engine
