/*
 * Tests PoolManager on objects in a small World: creating typed pools from a template, taking
 * nodes out and giving them back. The World owns every object, and the fixture only keeps raw
 * pointers into it. Created-object counts and queue sizes show whether a call made a new copy or
 * reused a waiting one. Returned nodes are checked for their parent, scale, position and place in
 * the queue.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "framework/services/PoolManager.h"

namespace {

using Zentrik::DataNode;
using Zentrik::PoolManager;

class PoolManagerTest : public ::testing::Test {
protected:
    PoolManagerTest() {
        pool = &world.CreateGameObject("PoolManager").AddComponent<PoolManager>();
        first = &world.CreateGameObject("Spark");
        second = &world.CreateGameObject("Smoke");
        first->SetActive(false);
        second->SetActive(false);
    }

    // Counts only the nodes waiting in the queue, not those handed out; a type without a pool
    // counts as 0.
    [[nodiscard]] std::size_t Ready(const std::string& type) const {
        const auto found = pool->MDipachDir().find(type);
        return found == pool->MDipachDir().end() ? 0 : found->second._tempOverallEntitys.size();
    }

    engine::World world;
    PoolManager* pool = nullptr;
    engine::GameObject* first = nullptr;
    engine::GameObject* second = nullptr;
};

TEST_F(PoolManagerTest, AnUnknownTypeGivesTheEmptyNodeCreatesNothingAndTakesNothingBack) {
    const auto created = world.createdObjectCount();
    EXPECT_TRUE(pool->DequeueInProducts("Nothing").empty());
    EXPECT_TRUE(pool->InstanceDataNodeInType("Nothing").empty());
    // The stray node points at a live object, so the refusal below is due to the unknown type and
    // not to an empty node.
    DataNode stray;
    stray._objTran = first->transform().WeakAs<engine::Transform>();
    pool->EnQueueProductToPool("Nothing", stray);
    EXPECT_EQ(world.createdObjectCount(), created);
    EXPECT_TRUE(pool->MDipachDir().empty());
    EXPECT_EQ(first->transform().parent(), nullptr) << "not taken under the pool";
}

TEST_F(PoolManagerTest, CreatingATypeAgainAddsCopiesAndKeepsTheFirstTemplateAndPlace) {
    pool->CreateNewTypePool("Effect", *first, 5, {1, 2, 3});
    pool->CreateNewTypePool("Effect", *second, 3, {7, 7, 7});
    // 5 copies from the first call plus 3 from the second. The second template and its place {7,
    // 7, 7} are ignored, so all eight nodes below are Spark copies at (1, 2, 3).
    EXPECT_EQ(Ready("Effect"), 8u);
    EXPECT_EQ(pool->PoolObjKeyName(), std::vector<std::string>{"Effect"});
    for (const DataNode& node : pool->MDipachDir().at("Effect")._tempOverallEntitys) {
        EXPECT_EQ(node._objTran->gameObject().name(), "Spark(Clone)");
        EXPECT_EQ(node._objTran->parent(), &pool->transform());
        EXPECT_EQ(node._objTran->position(), engine::Vector3(1, 2, 3));
        EXPECT_TRUE(node._cube.get() == nullptr) << "a plain object carries no cube";
    }
}

TEST_F(PoolManagerTest, AnEmptyPoolMakesACopyAndHoldsItOnceGivenBack) {
    // A count of 0 registers the type with its template and place but queues nothing, so the first
    // dequeue has to create a copy.
    pool->CreateNewTypePool("Effect", *first, 0, {0, -50, 0});
    const auto created = world.createdObjectCount();
    const DataNode taken = pool->DequeueInProducts("Effect");
    ASSERT_FALSE(taken.empty());
    EXPECT_EQ(world.createdObjectCount(), created + 1);
    EXPECT_EQ(Ready("Effect"), 0u) << "the pool does not count a copy it made when empty";

    engine::Transform& away = world.CreateGameObject("Elsewhere").transform();
    // Parent and scale are changed on purpose, so the checks below prove that giving the node back
    // resets them: under the pool again, scale 1, and at the local position the type was created
    // with.
    taken._objTran->SetParent(&away, false);
    taken._objTran->SetLocalScale({3, 3, 3});
    pool->EnQueueProductToPool("Effect", taken);
    EXPECT_EQ(Ready("Effect"), 1u);
    EXPECT_EQ(taken._objTran->parent(), &pool->transform());
    EXPECT_EQ(taken._objTran->localScale(), engine::Vector3::one());
    EXPECT_EQ(taken._objTran->localPosition(), engine::Vector3(0, -50, 0));
}

TEST_F(PoolManagerTest, NodesComeOutInTheOrderTheyWentIn) {
    pool->CreateNewTypePool("Effect", *first, 3, {});
    std::vector<engine::Transform*> order;
    // Raw pointers are enough, since the objects stay in the world while they are out of the pool.
    for (int i = 0; i < 3; ++i) order.push_back(pool->DequeueInProducts("Effect")._objTran.get());
    // Given back in another order, they come out in that order.
    for (const int i : {2, 0, 1}) {
        DataNode node;
        node._objTran = order[static_cast<std::size_t>(i)]->WeakAs<engine::Transform>();
        pool->EnQueueProductToPool("Effect", node);
    }
    // First in, first out: object 2 was returned first and must come out first, then 0, then 1.
    // The pool was drained before, so no other node is mixed in.
    for (const int i : {2, 0, 1})
        EXPECT_EQ(pool->DequeueInProducts("Effect")._objTran.get(), order[static_cast<std::size_t>(i)]);
}

TEST_F(PoolManagerTest, AnObjectDestroyedWhileItWaitedIsPassedOver) {
    pool->CreateNewTypePool("Effect", *first, 2, {});
    // These are copies of the nodes; the queue keeps its own. Destroying the front object
    // therefore leaves a dead node at the head, and the dequeue has to skip it and return the
    // second one.
    const DataNode front = pool->MDipachDir().at("Effect")._tempOverallEntitys.front();
    const DataNode back = pool->MDipachDir().at("Effect")._tempOverallEntitys.back();
    world.DestroyImmediate(front._objTran->gameObject());
    EXPECT_EQ(pool->DequeueInProducts("Effect")._objTran.get(), back._objTran.get());
}

}  // namespace
