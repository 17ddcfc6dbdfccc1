/*
 * Keeps gift objects in per-model pools keyed by template name. Fill makes the pools, Take hands
 * out a copy or instantiates one when the pool yields none, and GiveBack finds the pool again from
 * the object's name alone. A gift must therefore keep its template's name while it is out.
 */
#include "game/GiftPool.h"

#include <string>

#include "data/GameDataUtils.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/TransformTweens.h"
#include "engine/World.h"
#include "framework/services/PoolManager.h"
#include "game/Cube.h"

namespace {

// A copy's name is cut at the first "(" so that it can be looked up by the template's name.
std::string ModelName(const std::string& copyName) { return copyName.substr(0, copyName.find('(')); }

}  // namespace

int GiftPool::ReadyCopiesOf(int model) {
    int onShelf = 0;
    // With models 2, 2 and 5 on the shelf, model 2 starts with 1 + 2 = 3 copies and model 4 with
    // 1.
    for (const auto& [booth, gift] : GameDataUtils::planeAndAwardDic) onShelf += gift.ID == model ? 1 : 0;
    return kReadyCopiesPerModel + onShelf;
}

void GiftPool::Fill(const std::vector<std::shared_ptr<const engine::Template>>& models) {
    Zentrik::PoolManager* pool = Zentrik::PoolManager::_ins;
    if (pool == nullptr) return;
    for (std::size_t index = 0; index < models.size(); ++index) {
        const auto& model = models[index];
        // A missing template is skipped but keeps its index, so later models still match their
        // gift IDs.
        if (model == nullptr) continue;
        pool->CreateNewTypePool(model->name(), model, ReadyCopiesOf(static_cast<int>(index)), Cube::kParkPosition);
        const auto queue = pool->MDipachDir().find(model->name());
        for (const Zentrik::DataNode& node : queue->second._tempOverallEntitys) {
            if (engine::Transform* copy = node._objTran.get()) {
                copy->gameObject().SetActive(false);
                copy->gameObject().SetName(model->name());
            }
        }
    }
}

engine::GameObject& GiftPool::Take(const engine::Template& model, engine::World& world, engine::Transform* parent) {
    Zentrik::PoolManager* pool = Zentrik::PoolManager::_ins;
    const Zentrik::DataNode node = pool != nullptr ? pool->DequeueInProducts(model.name()) : Zentrik::DataNode{};
    engine::Transform* pooled = node._objTran.get();
    if (pooled == nullptr) return model.Instantiate(world, parent);
    pooled->SetParent(parent, false);
    // Clears the parking position the copy was given in Fill.
    pooled->SetLocalPosition(engine::Vector3());
    engine::GameObject& gift = pooled->gameObject();
    gift.SetName(model.name());
    gift.SetActive(model.activeSelf());
    return gift;
}

void GiftPool::GiveBack(engine::GameObject& gift) {
    Zentrik::PoolManager* pool = Zentrik::PoolManager::_ins;
    const std::string model = ModelName(gift.name());
    // No pool under that name means nothing could hand the object out again, so it is destroyed.
    if (pool == nullptr || pool->MDipachDir().count(model) == 0) {
        engine::GameObject::Destroy(gift);
        return;
    }
    // A tween left running would go on changing the copy after it is back in the pool.
    engine::Tweens::Kill(gift.transform());
    gift.SetActive(false);
    Zentrik::DataNode node;
    // The node holds a weak handle, which is why Take checks the pointer before using it.
    node._objTran = gift.transform().WeakAs<engine::Transform>();
    pool->EnQueueProductToPool(model, node);
}
