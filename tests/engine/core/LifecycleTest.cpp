/*
 * Drives a World by hand and checks which hooks its components receive, and in what order. Each
 * Probe writes its hooks to the shared list gEvents, and Take hands that list over and empties it,
 * so a check sees only what happened since the last Take. Per-frame hooks come when a test calls
 * RunFrame, while Awake, OnEnable and OnDisable arrive inside the call that causes them. Later
 * tests count the components each frame walk visits, and check activeInHierarchy after an ancestor
 * has changed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/MeshRenderer.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {
namespace {

// Shared by the whole file, so that probes made by Instantiate or from inside an Update write to
// the same list.
std::vector<std::string> gEvents;  // what the probes saw, in order

// Writes every hook it receives as "<object>.<hook>".
struct Probe : ComponentT<Probe> {
    // Lets a test change the world in the middle of the update walk. It runs after "Update" has
    // been recorded, so whatever it causes is listed behind that entry.
    std::function<void(Probe&)> onUpdate;
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override {
        Record("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Record(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Record("Quit"); }
    // The name is read when the hook arrives, which is how copies show up as "gift(Clone)".
    void Record(const char* hook) { gEvents.push_back(gameObject().name() + "." + hook); }
};

class LifecycleTest : public ::testing::Test {
protected:
    // The list and Time outlive a single test, so both start over here.
    void SetUp() override {
        gEvents.clear();
        Time::Reset();
    }
    // Tests also call this just to drop the events of their setup.
    std::vector<std::string> Take() { return std::exchange(gEvents, {}); }
    World world;
};

using Events = std::vector<std::string>;

TEST_F(LifecycleTest, ActiveObjectAwakesAtOnceAndStartsBeforeItsFirstUpdate) {
    world.CreateGameObject("a").AddComponent<Probe>();
    // No frame has run yet: AddComponent itself delivers these two, while Start waits for the
    // first frame and is not repeated in the second.
    EXPECT_EQ(Take(), (Events{"a.Awake", "a.OnEnable"}));
    world.RunFrame();
    EXPECT_EQ(Take(), (Events{"a.Start", "a.Update", "a.LateUpdate"}));
    world.RunFrame();
    EXPECT_EQ(Take(), (Events{"a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnlyWhenActivated) {
    GameObject& parent = world.CreateGameObject("parent");
    // The parent has to be off before the child gets its Probe, or Awake would arrive at once.
    parent.SetActive(false);
    world.CreateGameObject("child", &parent.transform()).AddComponent<Probe>();
    world.RunFrame();
    EXPECT_TRUE(Take().empty());
    parent.SetActive(true);
    EXPECT_EQ(Take(), (Events{"child.Awake", "child.OnEnable"}));
    parent.SetActive(false);
    EXPECT_EQ(Take(), (Events{"child.OnDisable"}));
    world.RunFrame();
    EXPECT_TRUE(Take().empty()) << "no Start or Update while inactive";
    parent.SetActive(true);
    world.RunFrame();
    // Awake is not repeated on the second activation. Start was still owed, because no frame ran
    // while the child was active.
    EXPECT_EQ(Take(), (Events{"child.OnEnable", "child.Start", "child.Update", "child.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringAFrameStartsBeforeItsFirstUpdateNextFrame) {
    Probe& spawner = world.CreateGameObject("spawner").AddComponent<Probe>();
    world.RunFrame();
    Take();
    spawner.onUpdate = [](Probe& self) {
        self.gameObject().world().CreateGameObject("spawned").AddComponent<Probe>();
        // Clearing the hook makes it spawn a single object. It is the last statement because the
        // lambda being run is released by it.
        self.onUpdate = nullptr;
    };
    world.RunFrame();
    // The new object awakes inside its creator's Update but gets no LateUpdate in this frame,
    // since it has not started yet.
    EXPECT_EQ(Take(), (Events{"spawner.Update", "spawned.Awake", "spawned.OnEnable", "spawner.LateUpdate"}));
    world.RunFrame();
    // Starts run ahead of the updates: spawned starts before spawner updates, although spawner is
    // the earlier object.
    EXPECT_EQ(Take(), (Events{"spawned.Start", "spawner.Update", "spawned.Update", "spawner.LateUpdate",
                              "spawned.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdatesAndStartsWhenEnabled) {
    Probe& probe = world.CreateGameObject("a").AddComponent<Probe>();
    // Awake and OnEnable have already been delivered by AddComponent and are dropped by the Take
    // below. Start has not, so it is still due when the probe is enabled again.
    probe.SetEnabled(false);
    Take();
    world.RunFrame();
    EXPECT_TRUE(Take().empty());
    probe.SetEnabled(true);
    world.RunFrame();
    EXPECT_EQ(Take(), (Events{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyDisablesThenDestroysAtTheEndOfTheFrame) {
    Probe& probe = world.CreateGameObject("a").AddComponent<Probe>();
    world.RunFrame();
    Take();
    // The probe asks for its own destruction from inside its Update, so the object has to live on
    // until that call has returned.
    probe.onUpdate = [](Probe& self) { GameObject::Destroy(self.gameObject()); };
    world.RunFrame();
    EXPECT_EQ(Take(), (Events{"a.Update", "a.OnDisable", "a.OnDestroy"})) << "no LateUpdate once destroyed";
}

TEST_F(LifecycleTest, NeverAwokenComponentIsNotToldOfItsDestruction) {
    GameObject& object = world.CreateGameObject("a");
    // Switched off before the Probe is added, so Awake never comes. OnDisable and OnDestroy are
    // then left out as well, which means a component can count on Awake having run before either
    // of them.
    object.SetActive(false);
    object.AddComponent<Probe>();
    GameObject::Destroy(object);
    world.RunFrame();
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, ApplicationEventsReachActiveComponents) {
    world.CreateGameObject("a").AddComponent<Probe>();
    GameObject& off = world.CreateGameObject("off");
    off.AddComponent<Probe>();
    // This probe has been awake and enabled, so it is the inactive object alone that keeps the
    // application hooks from it.
    off.SetActive(false);
    Take();
    // Called on the world directly, these reach the components at once, without a frame in
    // between.
    world.SendApplicationPause(true);
    world.SendApplicationPause(false);
    world.SendApplicationQuit();
    EXPECT_EQ(Take(), (Events{"a.Pause", "a.Resume", "a.Quit"}));
    EXPECT_TRUE(world.quitRequested());
}

TEST_F(LifecycleTest, CopiesAwakeOnlyOnceTheWholeTreeExists) {
    GameObject& original = world.CreateGameObject("gift");
    // The child gets its Probe before the root does, so the order expected below follows the tree
    // and not the order of adding.
    world.CreateGameObject("box", &original.transform()).AddComponent<Probe>();
    original.AddComponent<Probe>();
    Take();
    GameObject& copy = GameObject::Instantiate(original);
    // Only the root of the copy gets the "(Clone)" suffix; its child keeps the plain name, which
    // the Find below relies on.
    EXPECT_EQ(Take(), (Events{"gift(Clone).Awake", "gift(Clone).OnEnable", "box.Awake", "box.OnEnable"}));
    EXPECT_NE(copy.transform().Find("box"), nullptr);
}

TEST_F(LifecycleTest, TimeAdvancesByTheFrameAndItsScale) {
    world.RunFrames(3);
    EXPECT_EQ(Time::frameCount(), 3);
    // A frame lasts a 60th of a second here, so three of them make 0.05 s.
    EXPECT_NEAR(Time::time(), 3.0 / 60.0, 1e-6);
    Time::SetTimeScale(0.5f);
    world.RunFrame();
    // A scale of 0.5 halves the step from a 60th to a 120th of a second, and the unscaled step
    // stays as it was.
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 120.0f, 1e-7f);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0f / 60.0f, 1e-7f);
    Time::SetTimeScale(1.0f);
}

// ---------------------------------------------------------------- frame walks

// A component with no per-frame work.
struct Idle : ComponentT<Idle> {
    // Awake is not a per-frame hook, so an Idle belongs in none of the frame walks. The tests
    // below add fifty of them to show that they are not counted.
    void Awake() override {}
};

TEST_F(LifecycleTest, UpdatesRunInObjectOrderThenComponentOrderWhateverOrderTheyWereEnabledIn) {
    GameObject& a = world.CreateGameObject("a");
    GameObject& b = world.CreateGameObject("b");
    auto& aFirst = a.AddComponent<Probe>();
    b.AddComponent<Probe>();
    world.RunFrame();
    // Switching the first component off and on again makes it the last one enabled. The order of
    // enabling is then b's, a's second, a's first, which is not the order the updates must run in.
    aFirst.SetEnabled(false);
    a.AddComponent<Probe>();  // after b's, yet on the earlier object
    aFirst.SetEnabled(true);
    Take();
    world.RunFrame();
    // The one Start belongs to the component just added. The one switched off and on had started
    // in the first frame and is not started again.
    EXPECT_EQ(Take(),
              (Events{"a.Start", "a.Update", "a.Update", "b.Update", "a.LateUpdate", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentEnabledDuringUpdatesRunsThisFrameWhenItComesLaterAndNextFrameWhenEarlier) {
    auto& early = world.CreateGameObject("early").AddComponent<Probe>();
    auto& middle = world.CreateGameObject("middle").AddComponent<Probe>();
    auto& late = world.CreateGameObject("late").AddComponent<Probe>();
    world.RunFrame();
    early.SetEnabled(false);
    late.SetEnabled(false);
    // Both are enabled while the walk stands at middle. The place of late is still ahead, so it
    // updates in this frame, while that of early has passed and it waits for the next.
    middle.onUpdate = [&](Probe&) {
        early.SetEnabled(true);
        late.SetEnabled(true);
        middle.onUpdate = nullptr;
    };
    Take();
    world.RunFrame();
    const Events frame = Take();
    // Only the update part is compared, and the LateUpdate entries behind it are left open. The
    // list must hold at least four events for this range to be valid.
    const Events updates(frame.begin(), frame.begin() + 4);
    EXPECT_EQ(updates, (Events{"middle.Update", "early.OnEnable", "late.OnEnable", "late.Update"}));
    world.RunFrame();
    EXPECT_EQ(Take(), (Events{"early.Update", "middle.Update", "late.Update", "early.LateUpdate", "middle.LateUpdate",
                              "late.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentDisabledOrDestroyedDuringUpdatesIsNotUpdatedAfterwards) {
    auto& first = world.CreateGameObject("first").AddComponent<Probe>();
    auto& second = world.CreateGameObject("second").AddComponent<Probe>();
    GameObject& third = world.CreateGameObject("third");
    third.AddComponent<Probe>();
    world.RunFrame();
    // The walk is at first when a component ahead of it is switched off and another is destroyed
    // outright, so it must skip both and not reach for one that is gone.
    first.onUpdate = [&](Probe&) {
        second.SetEnabled(false);
        // Unlike Destroy, this delivers OnDisable and OnDestroy inside the call, which puts them
        // ahead of first.LateUpdate.
        world.DestroyImmediate(third);
    };
    Take();
    world.RunFrame();
    EXPECT_EQ(Take(),
              (Events{"first.Update", "second.OnDisable", "third.OnDisable", "third.OnDestroy", "first.LateUpdate"}));
}

TEST_F(LifecycleTest, OnlyEnabledComponentsWithPerFrameWorkOnActiveObjectsAreWalked) {
    for (int i = 0; i < 50; ++i) world.CreateGameObject("idle").AddComponent<Idle>();
    GameObject& parked = world.CreateGameObject("parked");
    world.CreateGameObject("child", &parked.transform()).AddComponent<Probe>();
    world.RunFrame();
    // The one component is the child's Probe; the fifty idle objects add nothing.
    EXPECT_EQ(world.frameWalkSize(Component::kUpdateWork), 1u);
    EXPECT_EQ(world.frameWalkSize(Component::kLateUpdateWork), 1u);
    EXPECT_EQ(world.frameWalkSize(Component::kFixedUpdateWork), 0u) << "Probe has no FixedUpdate";

    // Switching off the parent takes the child's component out of the walk at once, with no frame
    // needed to notice it.
    parked.SetActive(false);
    EXPECT_EQ(world.frameWalkSize(Component::kUpdateWork), 0u);
    parked.SetActive(true);
    EXPECT_EQ(world.frameWalkSize(Component::kUpdateWork), 1u);
}

TEST_F(LifecycleTest, OnlyEnabledDrawingComponentsOnActiveObjectsAreGatheredForDrawing) {
    for (int i = 0; i < 50; ++i) world.CreateGameObject("idle").AddComponent<Idle>();
    GameObject& shelf = world.CreateGameObject("shelf");
    // The renderer sits on a child of shelf, so it can be switched off by itself or through its
    // parent.
    auto& renderer = world.CreateGameObject("box", &shelf.transform()).AddComponent<MeshRenderer>();
    world.CreateGameObject("sun").AddComponent<Light>();
    world.RunFrame();
    std::vector<const Component*> drawing;
    world.ForEachDrawingComponent([&](Component& component) { drawing.push_back(&component); });
    ASSERT_EQ(drawing.size(), 2u) << "the mesh renderer and the light, in the order the objects were made";
    EXPECT_EQ(drawing.front(), &renderer);

    renderer.SetEnabled(false);
    // The one left is the light.
    EXPECT_EQ(world.frameWalkSize(Component::kDrawWork), 1u) << "a renderer switched off is not gathered";
    renderer.SetEnabled(true);
    shelf.SetActive(false);
    EXPECT_EQ(world.frameWalkSize(Component::kDrawWork), 1u) << "nor one under an inactive object";
    shelf.SetActive(true);
    EXPECT_EQ(world.frameWalkSize(Component::kDrawWork), 2u);
    // Destroying shelf takes the box under it along, so only the light remains.
    world.DestroyImmediate(shelf);
    EXPECT_EQ(world.frameWalkSize(Component::kDrawWork), 1u);
}

struct ActiveCase {
    const char* what;
    // Gets the four objects in this order, all of them active, and changes their activation or
    // parents. childActive is what the child must report afterwards.
    std::function<void(GameObject& grandparent, GameObject& parent, GameObject& child, GameObject& other)> change;
    bool childActive;
};

// gtest names a failing case with this text.
std::ostream& operator<<(std::ostream& out, const ActiveCase& c) { return out << c.what; }

// Takes the world from LifecycleTest and the case from the parameter interface.
class ActiveInHierarchyTest : public LifecycleTest, public ::testing::WithParamInterface<ActiveCase> {};

TEST_P(ActiveInHierarchyTest, FollowsActivationAndParentingOfEveryAncestor) {
    GameObject& grandparent = world.CreateGameObject("grandparent");
    GameObject& parent = world.CreateGameObject("parent", &grandparent.transform());
    GameObject& child = world.CreateGameObject("child", &parent.transform());
    GameObject& other = world.CreateGameObject("other");
    ASSERT_TRUE(child.activeInHierarchy());  // asked once, so that a stale answer would show
    GetParam().change(grandparent, parent, child, other);
    EXPECT_EQ(child.activeInHierarchy(), GetParam().childActive);
}

INSTANTIATE_TEST_SUITE_P(Changes, ActiveInHierarchyTest,
                         ::testing::Values(ActiveCase{"grandparent off",
                                                      [](auto& g, auto&, auto&, auto&) { g.SetActive(false); }, false},
                                           ActiveCase{"grandparent off and on",
                                                      [](auto& g, auto&, auto& c, auto&) {
                                                          // The child is asked while the grandparent is off,
                                                          // so a remembered "inactive" has to be dropped when
                                                          // it comes on again.
                                                          g.SetActive(false);
                                                          (void)c.activeInHierarchy();
                                                          g.SetActive(true);
                                                      },
                                                      true},
                                           ActiveCase{"moved under an inactive object",
                                                      [](auto&, auto&, auto& c, auto& o) {
                                                          o.SetActive(false);
                                                          // The child's own switch stays on; its new parent
                                                          // alone makes it inactive.
                                                          c.transform().SetParent(&o.transform());
                                                      },
                                                      false},
                                           ActiveCase{"parent moved under an inactive object",
                                                      [](auto&, auto& p, auto&, auto& o) {
                                                          o.SetActive(false);
                                                          // The child's own parent does not change here, so
                                                          // the effect has to reach it from one level higher.
                                                          p.transform().SetParent(&o.transform());
                                                      },
                                                      false},
                                           ActiveCase{"taken out from under an inactive grandparent",
                                                      [](auto& g, auto&, auto& c, auto&) {
                                                          g.SetActive(false);
                                                          (void)c.activeInHierarchy();
                                                          // Without a parent the child is a root, and since it
                                                          // was never switched off itself it counts as active
                                                          // again.
                                                          c.transform().SetParent(nullptr);
                                                      },
                                                      true},
                                           ActiveCase{"an unrelated object off",
                                                      [](auto&, auto&, auto&, auto& o) { o.SetActive(false); }, true}));

}  // namespace
}  // namespace engine
