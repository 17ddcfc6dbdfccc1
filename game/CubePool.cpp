/*
 * Keeps a stack of parked cubes made from one template. CreateCube fills it, DePool hands out the
 * top and EnPool takes a cube back. The template must be set before CreateCube, or nothing is
 * made. A pooled cube is handed out still parked and hidden; its InitMesh turns the renderer on
 * again.
 */
#include "game/CubePool.h"

#include <algorithm>
#include <cassert>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "game/Cube.h"

void CubePool::Awake() { _instance = this; }

void CubePool::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void CubePool::SetCubePrePath(std::string resourcePath) {
    cubePre = engine::Resources::Load<engine::Template>(resourcePath);
    if (!cubePre) engine::Log::Error("cube pool: the cube template \"" + resourcePath + "\" is missing");
}

Cube* CubePool::MakeCube(engine::Transform* parent) {
    if (!cubePre) {
        engine::Log::Error("cube pool \"" + name() + "\" has no cube template; no cube made");
        return nullptr;
    }
    engine::GameObject& copy = cubePre->Instantiate(gameObject().world(), parent);
    if (Cube* cube = copy.GetComponent<Cube>()) return cube;
    engine::Log::Error("cube template \"" + cubePre->path() + "\" has no Cube component; one is added");
    return &copy.AddComponent<Cube>();
}

void CubePool::CreateCube(int PreLoadNum) {
    // A negative count is taken as 0 here; cast unclamped it would ask for a huge reserve.
    cubeStack.reserve(cubeStack.size() + static_cast<std::size_t>(std::max(PreLoadNum, 0)));
    for (int i = 0; i < PreLoadNum; ++i) {
        Cube* cube = MakeCube(&transform());
        if (cube == nullptr) return;
        cube->transform().SetPosition(Cube::kParkPosition);
        cube->HideInPark();
        cubeStack.push_back(cube->WeakAs<Cube>());
    }
}

Cube* CubePool::DePool() {
    // The stack holds weak references, so an entry can outlive its cube; dead ones are dropped
    // until a live one turns up.
    while (!cubeStack.empty()) {
        const engine::WeakRef<Cube> top = cubeStack.back();
        cubeStack.pop_back();
        if (Cube* cube = top.get()) return cube;
        engine::Log::Error("cube pool: a pooled cube was destroyed; the next one is taken");
    }
    return MakeCube(nullptr);
}

void CubePool::EnPool(Cube& cube) {
    const bool pooled = std::any_of(cubeStack.begin(), cubeStack.end(),
                                    [&cube](const engine::WeakRef<Cube>& entry) { return entry.get() == &cube; });
    assert(!pooled && "EnPool: the cube is in the pool already");
    // Still needed where asserts are compiled out: a cube stacked twice would be handed to two
    // users. The scan is linear in the size of the stack.
    if (pooled) return;
    cubeStack.push_back(cube.WeakAs<Cube>());
    cube.DePool();
    cube.transform().SetParent(&transform(), true);
}

void CubePool::RegisterComponent(engine::ComponentRegistry& registry) {
    registry.Register<CubePool>("CubePool", engine::Field<CubePool>("cubePre", &CubePool::SetCubePrePath));
}
