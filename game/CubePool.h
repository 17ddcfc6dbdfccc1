#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/LifeToken.h"

namespace engine {
class ComponentRegistry;
class Template;
class Transform;
}  // namespace engine

class Cube;

// Creates cubes in advance, during loading, so that building a model creates
// none. Cubes in the pool are children of the pool's object, parked out of sight.
class CubePool final : public engine::ComponentT<CubePool> {
public:
    static inline CubePool* _instance = nullptr;  // the single pool, set when it is created

    CubePool() = default;
    // A copy shares the template and starts with an empty stack.
    CubePool(const CubePool& other) : ComponentT(other), cubePre(other.cubePre) {}

    // The cubes ready for use; the top is the back.
    std::vector<engine::WeakRef<Cube>> cubeStack;
    std::shared_ptr<const engine::Template> cubePre;  // carries a rigid body, a mesh renderer and a Cube

    void Awake() override;
    void OnDestroy() override;

    // Creates `PreLoadNum` cubes, parked under the pool.
    void CreateCube(int PreLoadNum);
    // A cube for a model: the top of the stack, or a new copy of the template
    // (not parented, not moved) when the stack is empty; none without a template.
    [[nodiscard]] Cube* DePool();
    // Puts a cube back: it is pushed, parked like a recycled cube and parented to the pool.
    void EnPool(Cube& cube);

    [[nodiscard]] int pooledCount() const { return static_cast<int>(cubeStack.size()); }

    // The template by resource path (scenes set it this way); a missing one is logged.
    void SetCubePrePath(std::string resourcePath);

    // Makes "CubePool" (field "cubePre": a template path) known to templates and scenes.
    static void RegisterComponent(engine::ComponentRegistry& registry);

private:
    Cube* MakeCube(engine::Transform* parent);
};
