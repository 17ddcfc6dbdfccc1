#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Vector3.h"
#include "framework/services/DataNode.h"
#include "framework/services/DispatchQueue.h"

namespace engine {
class GameObject;
class Template;
class Transform;
}  // namespace engine

namespace Zentrik {

// The framework's general object pool (a scene component and a singleton): per
// type name a template, a spawn position and a first-in first-out queue of ready
// copies, so that objects are taken and given back instead of being created and
// destroyed while the game plays. Every pooled object is a child of the pool's
// own object while it waits. The pool moves and scales its objects and nothing
// else: callers show, hide and place what they take. Main thread only.
class PoolManager final : public engine::ComponentT<PoolManager> {
public:
    // The component a node carries beside its transform, by its registered type name.
    static constexpr std::string_view kCarriedComponentType = "Cube";

    static inline PoolManager* _ins = nullptr;

    PoolManager() = default;
    // A copy is a pool of its own, empty.
    PoolManager(const PoolManager& other);
    ~PoolManager() override;

    // Creates the pool of `typeID` with copies of `_obj` waiting at `_vecPos`, and makes
    // `PreLoadNum` copies. A pool that exists only gets the copies (its template and place stay).
    void CreateNewTypePool(const std::string& typeID, const engine::GameObject& _obj, int PreLoadNum,
                           engine::Vector3 _vecPos);
    // The same with a template resource as the pool's template.
    void CreateNewTypePool(const std::string& typeID, std::shared_ptr<const engine::Template> _obj, int PreLoadNum,
                           engine::Vector3 _vecPos);
    // Adds `PreLoadNum` new copies to the queue of `type` (nothing for an unknown type).
    void PerLoadInCreate(const std::string& type, int PreLoadNum);
    // A new copy of the template of `type`, at its place under the pool, not queued; empty for an unknown type.
    [[nodiscard]] DataNode InstanceDataNodeInType(const std::string& type);
    // Gives a node back: under the pool, at its type's place, scale 1, at the end of the queue.
    // A node of an unknown type is not taken back.
    void EnQueueProductToPool(const std::string& type, const DataNode& _node);
    // The node at the front of the queue; a new copy (not counted by the pool) when the queue is
    // empty; the empty node for an unknown type.
    [[nodiscard]] DataNode DequeueInProducts(const std::string& type);

    [[nodiscard]] const std::map<std::string, DispatchQueue<DataNode>, std::less<>>& MDipachDir() const {
        return _mDipachDir;
    }
    // The type names in the order their pools were created.
    [[nodiscard]] const std::vector<std::string>& PoolObjKeyName() const { return _poolObjKeyName; }

    void Awake() override;
    void OnDestroy() override;

private:
    using MakeCopy = std::function<engine::GameObject&(engine::Transform& parent)>;

    void AddPool(const std::string& typeID, MakeCopy make, int PreLoadNum, engine::Vector3 _vecPos);
    [[nodiscard]] static DataNode NodeOf(engine::GameObject& object);

    std::map<std::string, DispatchQueue<DataNode>, std::less<>> _mDipachDir;
    std::map<std::string, MakeCopy, std::less<>> _mNodeTemplates;
    std::vector<std::string> _poolObjKeyName;
    DataNode _mEmplyNode;
    engine::Transform* _worldTranParent = nullptr;
};

}  // namespace Zentrik
