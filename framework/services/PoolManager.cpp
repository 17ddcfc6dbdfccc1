/*
 * Pools scene objects by type name, making copies on demand and queueing those that are given
 * back. AddPool stores a queue and a copy-making function under the same name, whichever kind of
 * template the pool has. InstanceDataNodeInType calls that function for preloading and for a take
 * from an empty queue; EnQueueProductToPool puts nodes back. Awake has to run before any of this,
 * as it sets the parent without which no copy is made or taken back.
 */
#include "framework/services/PoolManager.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "engine/World.h"

namespace Zentrik {

// Passes on the base part alone. The copy-making functions capture the other pool's this, so they
// must not be carried over along with its queues.
PoolManager::PoolManager(const PoolManager& other) : engine::ComponentT<PoolManager>(other) {}

PoolManager::~PoolManager() {
    // Checked here and in OnDestroy, so _ins is cleared whichever runs first, and a pool that has
    // since replaced this one keeps its place.
    if (_ins == this) _ins = nullptr;
}

void PoolManager::Awake() {
    _ins = this;
    _worldTranParent = &transform();
}

void PoolManager::OnDestroy() {
    if (_ins == this) _ins = nullptr;
}

void PoolManager::CreateNewTypePool(const std::string& typeID, const engine::GameObject& _obj, int PreLoadNum,
                                    engine::Vector3 _vecPos) {
    // The weak reference doesn't keep the template alive; it lets the copy function below notice
    // that the object has been destroyed.
    const engine::WeakRef<engine::GameObject> original = const_cast<engine::GameObject&>(_obj).Weak();
    AddPool(
        typeID,
        [this, original](engine::Transform& parent) -> engine::GameObject& {
            // Runs for each copy, not when the pool is created, so the template must still exist
            // whenever the queue runs dry. Capturing this is sound because the function is stored
            // in a member of this pool.
            if (engine::GameObject* source = original.get()) return gameObject().world().Instantiate(*source, &parent);
            engine::Log::Error("PoolManager: the template object of a pool is gone; an empty object stands in");
            return gameObject().world().CreateGameObject("GameObject", &parent);
        },
        PreLoadNum, _vecPos);
}

void PoolManager::CreateNewTypePool(const std::string& typeID, std::shared_ptr<const engine::Template> _obj,
                                    int PreLoadNum, engine::Vector3 _vecPos) {
    if (_obj == nullptr) {
        engine::Log::Error("PoolManager: the pool \"" + typeID + "\" has no template; it is not made");
        return;
    }
    AddPool(
        typeID,
        [this, source = std::move(_obj)](engine::Transform& parent) -> engine::GameObject& {
            // The captured shared pointer keeps the template resource alive as long as the pool
            // holds this function.
            return source->Instantiate(gameObject().world(), &parent);
        },
        PreLoadNum, _vecPos);
}

void PoolManager::AddPool(const std::string& typeID, MakeCopy make, int PreLoadNum, engine::Vector3 _vecPos) {
    // The queue, the copy function and the name are added together, so a type has all three or
    // none, and the name list gets no duplicates.
    if (_mDipachDir.find(typeID) == _mDipachDir.end()) {
        DispatchQueue<DataNode> queue;
        queue._vecPos = _vecPos;
        _mDipachDir.emplace(typeID, std::move(queue));
        _mNodeTemplates.emplace(typeID, std::move(make));
        _poolObjKeyName.push_back(typeID);
    }
    // Also reached for an existing pool: creating one with 5 copies and calling again with 3
    // leaves 8 waiting if none were taken. A count of zero or less adds nothing.
    PerLoadInCreate(typeID, PreLoadNum);
}

void PoolManager::PerLoadInCreate(const std::string& type, int PreLoadNum) {
    const auto pool = _mDipachDir.find(type);
    if (pool == _mDipachDir.end()) return;
    for (int i = 0; i < PreLoadNum; ++i) pool->second._tempOverallEntitys.push_back(InstanceDataNodeInType(type));
}

DataNode PoolManager::InstanceDataNodeInType(const std::string& type) {
    const auto make = _mNodeTemplates.find(type);
    const auto pool = _mDipachDir.find(type);
    if (make == _mNodeTemplates.end() || pool == _mDipachDir.end() || _worldTranParent == nullptr) return _mEmplyNode;
    engine::GameObject& copy = make->second(*_worldTranParent);
    copy.transform().SetLocalScale(engine::Vector3::one());
    copy.transform().SetPosition(pool->second._vecPos);
    return NodeOf(copy);
}

void PoolManager::EnQueueProductToPool(const std::string& type, const DataNode& _node) {
    const auto pool = _mDipachDir.find(type);
    engine::Transform* object = _node._objTran.get();
    if (pool == _mDipachDir.end() || object == nullptr || _worldTranParent == nullptr) return;
    // The parent is changed before the scale and position are set, because both are relative to
    // it.
    if (object->parent() != _worldTranParent) object->SetParent(_worldTranParent, false);
    object->SetLocalScale(engine::Vector3::one());
    object->SetLocalPosition(pool->second._vecPos);
    // Give a node back once for each time it is taken: two entries for one object would hand it to
    // two callers.
    pool->second._tempOverallEntitys.push_back(_node);
}

DataNode PoolManager::DequeueInProducts(const std::string& type) {
    const auto pool = _mDipachDir.find(type);
    if (pool == _mDipachDir.end()) return _mEmplyNode;
    auto& queue = pool->second._tempOverallEntitys;
    // With two destroyed objects ahead of a live one, three nodes are popped and the third is
    // returned. If none is live, the loop drains the queue and a new copy is made below.
    while (!queue.empty()) {
        DataNode node = queue.front();
        queue.pop_front();
        if (!node.empty()) return node;  // an object destroyed while it waited is passed over
    }
    // The new copy joins the queue when it is given back, so the pool grows to the largest number
    // in use at once.
    return InstanceDataNodeInType(type);
}

DataNode PoolManager::NodeOf(engine::GameObject& object) {
    DataNode node;
    node._objTran = object.transform().WeakAs<engine::Transform>();
    const engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    for (const auto& component : object.components()) {
        const engine::ComponentRegistry::Entry* entry = registry.EntryOf(*component);
        // A component type without a registry entry gives null and is skipped. The first match is
        // taken; without one, _cube keeps its default.
        if (entry != nullptr && entry->typeName == kCarriedComponentType) {
            node._cube = component->Weak();
            break;
        }
    }
    return node;
}

}  // namespace Zentrik
