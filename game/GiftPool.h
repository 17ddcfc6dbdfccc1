#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Template;
class Transform;
class World;
}  // namespace engine

// The gift models' copies come from the object pool (Zentrik::PoolManager), one
// pool per model named after its template: the loading scene makes one ready copy
// of every model for the gift being cut, and one more for each gift of that model
// on the saved shelf; a new gift is taken from the pool and a gift that leaves the
// shelf is given back, so a game creates no gift objects while it plays (a model
// draws at most once in a cycle of every model; more copies are made only when more
// gifts of one model are out at once than that). Without a pool manager gifts are
// made and destroyed as before.
class GiftPool {
public:
    static constexpr int kReadyCopiesPerModel = 1;

    // The copies the pool of gift model `model` (its index in the loaded models) starts with.
    [[nodiscard]] static int ReadyCopiesOf(int model);
    // Makes the pool of every model, its copies hidden and parked.
    static void Fill(const std::vector<std::shared_ptr<const engine::Template>>& models);
    // A copy of `model` under `parent` at its local origin, shown as the template shows it,
    // named after the template.
    [[nodiscard]] static engine::GameObject& Take(const engine::Template& model, engine::World& world,
                                                  engine::Transform* parent);
    // Hides the gift and gives it back to its model's pool; destroyed when there is none.
    static void GiveBack(engine::GameObject& gift);
};
