/*
 * Pins down the object tree: how transforms combine from parent to child, how children are ordered
 * and found, and what copying, destroying and changing scenes do to a whole subtree. Each test
 * builds a small hierarchy in its own World and then reads it back through transforms, component
 * searches or the static GameObject::Find. Activity matters throughout, because an inactive parent
 * hides its children from searches by name and, unless asked otherwise, from component searches.
 * The last test covers waking, where several roots have to become active before the first Awake
 * runs.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "support/VectorAssertions.h"

namespace engine {
namespace {

// Compares through Near because rotations leave small rounding errors in the coordinates.
void ExpectNear(Vector3 actual, Vector3 expected) { EXPECT_TRUE(testsupport::Near(actual, expected)); }

class SceneGraphTest : public ::testing::Test {
protected:
    World world;
};

TEST_F(SceneGraphTest, WorldPlacementComposesDownTheHierarchy) {
    GameObject& shelf = world.CreateGameObject("shelf");
    shelf.transform().SetLocalPosition({10, 0, 0});
    shelf.transform().SetLocalEulerAngles({0, 90, 0});
    shelf.transform().SetLocalScale({2, 2, 2});
    GameObject& booth = world.CreateGameObject("booth", &shelf.transform());
    booth.transform().SetLocalPosition({0, 0, 1});

    // Turning 90 degrees about Y takes forward (+z) to right (+x); the scale doubles the offset.
    ExpectNear(booth.transform().position(), {12, 0, 0});
    ExpectNear(booth.transform().forward(), {1, 0, 0});
    ExpectNear(booth.transform().lossyScale(), {2, 2, 2});
    // The way back undoes each step in turn: (12, 0, 0) less the shelf's position is (2, 0, 0),
    // turned back it is (0, 0, 2), and halved it is (0, 0, 1).
    ExpectNear(shelf.transform().InverseTransformPoint(booth.transform().position()), {0, 0, 1});
    // A direction is turned but not scaled, so the result keeps length 1 although the shelf's
    // scale is 2.
    ExpectNear(shelf.transform().TransformDirection({0, 0, 1}), {1, 0, 0});

    // Setting a world position stores a local one: (10, 4, 0) is 4 above the shelf, the turn about
    // Y leaves that alone, and the scale of 2 makes it 2.
    booth.transform().SetPosition({10, 4, 0});
    ExpectNear(booth.transform().localPosition(), {0, 2, 0});
    shelf.transform().SetLocalPosition({0, 0, 0});  // moving the parent moves the child
    ExpectNear(booth.transform().position(), {0, 4, 0});
}

TEST_F(SceneGraphTest, ReparentingKeepsWorldOrLocalPlacementAsAsked) {
    GameObject& a = world.CreateGameObject("a");
    a.transform().SetLocalPosition({5, 0, 0});
    a.transform().SetLocalEulerAngles({0, 0, 90});
    GameObject& child = world.CreateGameObject("child");
    child.transform().SetLocalPosition({1, 2, 3});

    // With true the world position is kept and the local one is recomputed to fit the moved and
    // turned parent.
    child.transform().SetParent(&a.transform(), true);
    ExpectNear(child.transform().position(), {1, 2, 3});
    ExpectNear(a.transform().TransformPoint(child.transform().localPosition()), {1, 2, 3});

    // Without a parent, local and world positions are the same, so the local one must be (1, 2, 3)
    // again.
    child.transform().SetParent(nullptr, true);
    ExpectNear(child.transform().localPosition(), {1, 2, 3});

    // With false the local numbers stay as they are and are now read in a's space, so the object
    // moves in the world.
    child.transform().SetParent(&a.transform(), false);
    ExpectNear(child.transform().localPosition(), {1, 2, 3});
    ExpectNear(child.transform().position(), a.transform().TransformPoint({1, 2, 3}));

    // Accepting this would make a loop of parents, as child is under a at this point.
    a.transform().SetParent(&child.transform());  // into its own subtree: refused
    EXPECT_EQ(a.transform().parent(), nullptr);
}

TEST_F(SceneGraphTest, ChildrenKeepSiblingOrderAndAreFoundByPath) {
    GameObject& root = world.CreateGameObject("ShowToEarnMoney");
    GameObject& plane = world.CreateGameObject("AllPlane", &root.transform());
    GameObject& first = world.CreateGameObject("plane1", &plane.transform());
    GameObject& second = world.CreateGameObject("plane2", &plane.transform());
    GameObject& third = world.CreateGameObject("plane3", &plane.transform());

    EXPECT_EQ(root.transform().Find("AllPlane/plane2"), &second.transform());
    EXPECT_EQ(root.transform().Find("AllPlane/missing"), nullptr);
    EXPECT_EQ(root.transform().Find("plane1"), nullptr);  // only direct children by name

    // The order goes from plane1, plane2, plane3 to plane2, plane3, plane1.
    first.transform().SetAsLastSibling();
    EXPECT_EQ(plane.transform().GetChild(0), &second.transform());
    EXPECT_EQ(plane.transform().GetChild(2), &first.transform());
    // Moving plane3 to the front shifts the others back: plane3, plane2, plane1.
    third.transform().SetSiblingIndex(0);
    EXPECT_EQ(third.transform().GetSiblingIndex(), 0);
    EXPECT_EQ(first.transform().GetSiblingIndex(), 2);
}

TEST_F(SceneGraphTest, FindSeesOnlyActiveObjects) {
    GameObject& desk = world.CreateGameObject("desk");
    world.CreateGameObject("Money", &desk.transform());
    EXPECT_NE(GameObject::Find("Money"), nullptr);
    // Money itself is not switched off, but it counts as inactive because its parent is.
    desk.SetActive(false);
    EXPECT_EQ(GameObject::Find("Money"), nullptr);
    EXPECT_EQ(GameObject::Find("desk"), nullptr);
}

struct Price final : ComponentT<Price> {
    int value = 0;
};

TEST_F(SceneGraphTest, CopiesAreNamedCloneAndCarryComponentsAndChildren) {
    GameObject& ticket = world.CreateGameObject("ticket");
    ticket.SetLayer(12);
    ticket.SetTag("PlaneClick");
    ticket.AddComponent<Price>().value = 42;
    GameObject& text = world.CreateGameObject("price", &ticket.transform());
    text.transform().SetLocalPosition({0, 1, 0});
    GameObject& hidden = world.CreateGameObject("hidden", &ticket.transform());
    hidden.SetActive(false);
    GameObject& shelf = world.CreateGameObject("shelf");
    shelf.transform().SetLocalPosition({3, 0, 0});

    GameObject& copy = GameObject::Instantiate(ticket, &shelf.transform());
    EXPECT_EQ(copy.name(), "ticket(Clone)");
    EXPECT_EQ(copy.layer(), 12);
    EXPECT_TRUE(copy.CompareTag("PlaneClick"));
    ASSERT_NE(copy.GetComponent<Price>(), nullptr);
    EXPECT_EQ(copy.GetComponent<Price>()->value, 42);
    // The copy has a component of its own, so changing one price leaves the other alone.
    EXPECT_NE(copy.GetComponent<Price>(), ticket.GetComponent<Price>());
    ASSERT_NE(copy.transform().Find("price"), nullptr);
    // The copy sits at the shelf's origin (3, 0, 0), and the text keeps its local offset (0, 1, 0)
    // below it.
    ExpectNear(copy.transform().Find("price")->position(), {3, 1, 0});
    // A child's own inactive flag is copied too, and Transform::Find still reaches that child,
    // unlike GameObject::Find.
    EXPECT_FALSE(copy.transform().Find("hidden")->gameObject().activeSelf());
    EXPECT_EQ(copy.transform().parent(), &shelf.transform());
}

TEST_F(SceneGraphTest, ComponentsAreFoundInChildrenInHierarchyOrderAndInParents) {
    GameObject& root = world.CreateGameObject("root");
    GameObject& a = world.CreateGameObject("a", &root.transform());
    GameObject& b = world.CreateGameObject("b", &root.transform());
    GameObject& a1 = world.CreateGameObject("a1", &a.transform());
    a1.AddComponent<Price>().value = 1;
    b.AddComponent<Price>().value = 2;
    a.SetActive(false);

    // a1 is skipped because its parent a is inactive, which leaves b.
    EXPECT_EQ(root.GetComponentInChildren<Price>()->value, 2);
    // With inactive objects included, the search goes down through a to a1 before it reaches b,
    // although b is closer to the root.
    EXPECT_EQ(root.GetComponentInChildren<Price>(true)->value, 1);
    EXPECT_EQ(root.GetComponentsInChildren<Price>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<Price>(true).size(), 2u);
    // The search upwards begins at the object itself, so a1 finds its own Transform and not that
    // of a.
    EXPECT_EQ(a1.GetComponentInParent<Transform>(), &a1.transform());
    EXPECT_EQ(root.GetComponentInParent<Price>(), nullptr);
}

TEST_F(SceneGraphTest, DestructionWaitsForTheEndOfTheFrameAndTakesTheSubtree) {
    GameObject& parent = world.CreateGameObject("parent");
    GameObject& child = world.CreateGameObject("child", &parent.transform());
    // A weak reference can be asked about after the object is gone; the plain reference child must
    // not be used once the frame has run.
    auto childRef = child.Weak();
    GameObject::Destroy(parent);
    // Destroy marks the whole subtree at once, but the memory stays valid until the frame ends, so
    // code still running in that frame can touch it.
    EXPECT_TRUE(childRef.alive());
    EXPECT_TRUE(child.destroyed());
    world.RunFrame();
    EXPECT_FALSE(childRef.alive());
    EXPECT_TRUE(world.objects().empty());
}

TEST_F(SceneGraphTest, PersistentObjectsSurviveASceneChange) {
    GameObject& supervisor = world.CreateGameObject("SDKSupervisorDemo");
    world.CreateGameObject("child", &supervisor.transform());
    world.CreateGameObject("LoadingCanvas");
    GameObject::DontDestroyOnLoad(supervisor);
    world.DestroySceneObjects();
    // The two left are the supervisor and its child: keeping a root keeps everything below it. No
    // frame is run, so DestroySceneObjects takes effect at once.
    ASSERT_EQ(world.objects().size(), 2u);
    EXPECT_NE(GameObject::Find("SDKSupervisorDemo"), nullptr);
    EXPECT_EQ(GameObject::Find("LoadingCanvas"), nullptr);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Finds another object by name when it wakes.
struct Finder final : ComponentT<Finder> {
    std::string lookFor;
    GameObject* found = nullptr;
    void Awake() override { found = GameObject::Find(lookFor); }
};

TEST(SceneActivationTest, RootsActivatedTogetherSeeEachOtherInAwake) {
    World world;
    GameObject& first = world.CreateGameObject("PlaneManager");
    GameObject& second = world.CreateGameObject("ShowToEarnMoney");
    first.SetActive(false);
    second.SetActive(false);
    // first is inactive, so Awake has not run yet and lookFor can still be set in time for it.
    first.AddComponent<Finder>().lookFor = "ShowToEarnMoney";
    // first comes before second in the list and still finds it. Activated one after the other,
    // second would be inactive while first wakes, and Find would return null.
    world.SetActiveTogether({&first, &second}, true);
    EXPECT_EQ(first.GetComponent<Finder>()->found, &second);
}

}  // namespace
}  // namespace engine
