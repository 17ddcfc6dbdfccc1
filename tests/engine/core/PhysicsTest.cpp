/*
 * Exercises the physics of a World as a game meets it: objects get colliders and rigid bodies,
 * frames are run, and the tests read back positions, velocities, sleep states, ray hits and logged
 * trigger events. PhysicsTest holds the World and the helpers that fill it, and a TriggerLog on
 * what those helpers build records whom the object met. The parameterised suites derive from that
 * fixture and run one test body over a table of cases. Changes to transforms, layers or components
 * show in the results of the frames that follow, while ray casts have to see them at once. The
 * expected numbers rest on one physics step of 1/60 s per frame, with velocity updated before
 * position.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/RaycastHit.h"
#include "engine/Rigidbody.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {
namespace {

using Names = std::vector<std::string>;

// Writes down the object of every collider it is told about; may act on it.
class TriggerLog final : public ComponentT<TriggerLog> {
public:
    Names entered;
    // Optional; left empty, the log only records. Tests set it to change the world in the middle
    // of event delivery.
    std::function<void(Collider&)> onEnter;

    void OnTriggerEnter(Collider& other) override {
        // The name is taken before onEnter runs, because the handler may destroy the other object
        // and leave the reference dangling.
        entered.push_back(other.gameObject().name());
        if (onEnter) onEnter(other);
    }
};

// GoogleTest builds a new fixture for each test, so every test starts with an empty World, and a
// layer pair ignored through world.physics() in one test does not carry over to the next.
class PhysicsTest : public ::testing::Test {
protected:
    // Time is reached through static calls and so outlives a single World; resetting it here keeps
    // one test's frames from shifting the clock of the next.
    void SetUp() override { Time::Reset(); }
    // The bounds source is static, shared by the whole process. Without this reset, a source set
    // by one test would go on shaping the BoxColliders that later tests add.
    void TearDown() override { BoxCollider::SetMeshBoundsSource({}); }

    // Gives the object a collider and a log but no Rigidbody, so it stands still, whatever gravity
    // does, until Body() is called on it. The size is the full edge length: a size of 1 at x = 0
    // spans -0.5 to 0.5.
    GameObject& Box(const std::string& name, Vector3 position, Vector3 size = Vector3::one(), int layer = 0) {
        GameObject& object = world.CreateGameObject(name);
        object.SetLayer(layer);
        object.transform().SetPosition(position);
        object.AddComponent<BoxCollider>().SetSize(size);
        object.AddComponent<TriggerLog>();
        return object;
    }
    // A Box switched to trigger afterwards, before any frame has run, so the physics never steps
    // it as a solid.
    GameObject& Trigger(const std::string& name, Vector3 position, Vector3 size = Vector3::one(), int layer = 0) {
        GameObject& object = Box(name, position, size, layer);
        object.GetComponent<BoxCollider>()->SetIsTrigger(true);
        return object;
    }
    // Call it once per object: it adds a new Rigidbody each time. The tests rely on gravity being
    // on by default, so anything meant to hover has to pass false.
    Rigidbody& Body(GameObject& object, float mass = 1.0f, bool gravity = true) {
        auto& body = object.AddComponent<Rigidbody>();
        body.SetMass(mass);
        body.SetUseGravity(gravity);
        return body;
    }
    // The floor's top is at y = 0.
    GameObject& Floor(int layer = 0) { return Box("floor", {0, -0.5f, 0}, {10, 1, 10}, layer); }

    // The object must carry a TriggerLog, since the pointer is not checked. Objects made straight
    // through world.CreateGameObject have none.
    static Names& Log(GameObject& object) { return object.GetComponent<TriggerLog>()->entered; }

    World world;
};

// ---------------------------------------------------------------- triggers

struct MeetCase {
    // Also becomes part of the test's name, so it has to be unique in its table and made of
    // letters, digits and underscores.
    const char* what;
    // Turns the plain Box "other" into the variant under test; it runs before the first frame.
    std::function<void(PhysicsTest&, GameObject&)> makeOther;
};
// GoogleTest finds this by argument-dependent lookup and prints the case by its label rather than
// as raw bytes.
void PrintTo(const MeetCase& c, std::ostream* out) { *out << c.what; }

class TriggerMeetsTest : public PhysicsTest, public ::testing::WithParamInterface<MeetCase> {};

// Neither object has a Rigidbody unless the case adds one, so the table also pins that two
// colliders without bodies report to each other. Both are unit boxes, so they overlap while their
// centres are less than 1 apart on x: -3 and 3 are clear, -0.2 and 0.2 touch.
TEST_P(TriggerMeetsTest, ReportsEachNewContactOnceToBothSides) {
    GameObject& knife = Trigger("knife", {-3, 0, 0});
    GameObject& other = Box("other", {0, 0, 0});
    GetParam().makeOther(*this, other);

    world.RunFrames(3);
    knife.transform().SetPosition({-0.2f, 0, 0});  // moved by the game, like the knife
    world.RunFrames(10);                           // staying in contact reports nothing more
    EXPECT_EQ(Log(knife), Names{"other"});
    EXPECT_EQ(Log(other), Names{"knife"});

    knife.transform().SetPosition({3, 0, 0});
    // Frames must run while the two are apart. If the knife jumped from one overlapping place to
    // the other without a step between, the contact would simply go on and no second event would
    // be due.
    world.RunFrames(3);
    knife.transform().SetPosition({0.2f, 0, 0});
    world.RunFrames(3);
    EXPECT_EQ(Log(knife), (Names{"other", "other"})) << "a pair that separated and touches again reports again";
    EXPECT_EQ(Log(other), (Names{"knife", "knife"}));
}

INSTANTIATE_TEST_SUITE_P(
    Physics, TriggerMeetsTest,
    ::testing::Values(
        MeetCase{"StandingCollider", [](PhysicsTest&, GameObject&) {}},
        MeetCase{"FrozenRigidbody",
                 [](PhysicsTest&, GameObject& other) {
                     auto& body = other.AddComponent<Rigidbody>();
                     body.SetMass(10000);
                     body.SetUseGravity(false);
                     body.SetConstraints(RigidbodyConstraints::FreezeAll);
                 }},
        MeetCase{"FloatingRigidbody",
                 [](PhysicsTest&, GameObject& other) { other.AddComponent<Rigidbody>().SetUseGravity(false); }},
        MeetCase{"KinematicRigidbody",
                 [](PhysicsTest&, GameObject& other) { other.AddComponent<Rigidbody>().SetIsKinematic(true); }},
        MeetCase{"AnotherTrigger",
                 [](PhysicsTest&, GameObject& other) { other.GetComponent<BoxCollider>()->SetIsTrigger(true); }}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(PhysicsTest, FallingBodyEntersATriggerOnceOnItsWayThrough) {
    GameObject& zone = Trigger("zone", {0, 0, 0}, {4, 1, 4});
    GameObject& cube = Box("cube", {0, 2, 0}, {0.1f, 0.1f, 0.1f});
    Body(cube);
    world.RunFrames(90);
    EXPECT_LT(cube.transform().position().y, -2.0f) << "a trigger does not hold anything up";
    EXPECT_EQ(Log(zone), Names{"cube"});
    EXPECT_EQ(Log(cube), Names{"zone"});
}

// Nothing moves here. The contact ends and begins again purely because one side leaves the
// simulation and returns: first the cube through its active flag, then the zone through its
// collider's enabled flag. Each return counts as a new contact.
TEST_F(PhysicsTest, TriggerEnabledOverAColliderReportsItAndAgainAfterReactivation) {
    GameObject& zone = Trigger("zone", {0, 0, 0});
    GameObject& cube = Box("cube", {0.5f, 0, 0});
    world.RunFrames(5);
    EXPECT_EQ(Log(zone), Names{"cube"});

    cube.SetActive(false);
    // The frame between off and on lets the physics notice the absence.
    world.RunFrame();
    cube.SetActive(true);
    world.RunFrame();
    EXPECT_EQ(Log(zone), (Names{"cube", "cube"}));

    zone.GetComponent<BoxCollider>()->SetEnabled(false);
    world.RunFrame();
    zone.GetComponent<BoxCollider>()->SetEnabled(true);
    world.RunFrame();
    EXPECT_EQ(Log(zone), (Names{"cube", "cube", "cube"}));
}

// Both sides have been still for 120 frames when the cube is moved by its transform alone. The
// overlap has to be found although no force or velocity has woken anything.
TEST_F(PhysicsTest, StandingColliderPutIntoAStillTriggerIsReported) {
    GameObject& zone = Trigger("zone", {0, 0, 0});
    GameObject& cube = Box("cube", {5, 0, 0}, {0.1f, 0.1f, 0.1f});
    auto& body = Body(cube, 10000, false);
    body.SetConstraints(RigidbodyConstraints::FreezeAll);
    world.RunFrames(120);  // long enough for anything still to fall asleep
    cube.transform().SetPosition({0.2f, 0, 0});
    world.RunFrames(2);
    EXPECT_EQ(Log(zone), Names{"cube"});
}

// A World with the Assets role holds prefabs as data: its colliders must be missing from its own
// physics as well as from the world that instantiates them. Only the copy, in the ordinary world,
// can be hit.
TEST_F(PhysicsTest, CollidersOfAnAssetWorldStayOutOfEveryPhysics) {
    World assets(World::Role::Assets);
    GameObject& prefab = assets.CreateGameObject("prefab");
    prefab.AddComponent<BoxCollider>();
    GameObject& copy = world.Instantiate(prefab);
    copy.transform().SetPosition({0, 0, 5});
    RaycastHit hit;
    ASSERT_TRUE(world.physics().Raycast(Ray({0, 0, 0}, {0, 0, 1}), 100, hit));
    EXPECT_EQ(hit.gameObject(), &copy);
    EXPECT_FALSE(assets.physics().Raycast(Ray({0, 0, 0}, {0, 0, 1}), 100, hit));
    // The prefab stands at the origin, so the ray before this one starts inside its box and would
    // pass over it in any case. Starting at z = -5 rules that reason out: a registered box would
    // be hit here.
    EXPECT_FALSE(assets.physics().Raycast(Ray({0, 0, -5}, {0, 0, 1}), 100, hit));
}

struct DeliveryCase {
    const char* what;
    // Takes the object out of play in one particular way, called from inside the zone's event
    // handler.
    std::function<void(World&, GameObject&)> act;
};
void PrintTo(const DeliveryCase& c, std::ostream* out) { *out << c.what; }

class TriggerDeliveryTest : public PhysicsTest, public ::testing::WithParamInterface<DeliveryCase> {};

// Two cubes enter the zone in the same step; the zone's handler takes each away at once.
TEST_P(TriggerDeliveryTest, ObjectTakenAwayDuringDeliveryGetsNoMoreEvents) {
    GameObject& zone = Trigger("zone", {0, 0, 0}, {2, 1, 2});
    // The handler runs while events of the same step are still being handed out, so delivery has
    // to check that a receiver is still there and active before each call.
    zone.GetComponent<TriggerLog>()->onEnter = [this](Collider& other) { GetParam().act(world, other.gameObject()); };
    Box("a", {-0.5f, 0, 0}, {0.2f, 0.2f, 0.2f});
    Box("b", {0.5f, 0, 0}, {0.2f, 0.2f, 0.2f});
    world.RunFrames(3);
    // Removing "a" must not cost the zone its event for "b". With the empty logs checked below,
    // this also pins the order: the zone hears of each pair before the cube does, otherwise the
    // cube would have logged the zone.
    EXPECT_EQ(Log(zone), (Names{"a", "b"}));
    for (const char* name : {"a", "b"}) {
        // The cubes are looked up by name in the live list because two of the cases destroy them,
        // and a reference kept from Box() would dangle. A cube no longer in the list is passed
        // over.
        for (const auto& object : world.objects()) {
            if (object->name() == name) {
                EXPECT_TRUE(Log(*object).empty()) << name;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Physics, TriggerDeliveryTest,
    ::testing::Values(
        DeliveryCase{"Deactivated", [](World&, GameObject& object) { object.SetActive(false); }},
        DeliveryCase{"ColliderDisabled",
                     [](World&, GameObject& object) { object.GetComponent<BoxCollider>()->SetEnabled(false); }},
        DeliveryCase{"Destroyed", [](World& world, GameObject& object) { world.Destroy(object); }},
        DeliveryCase{"DestroyedImmediately", [](World& world, GameObject& object) { world.DestroyImmediate(object); }}),
    [](const auto& info) { return std::string(info.param.what); });

// The cube carries two logs, and the handler of one destroys the whole cube while its contact is
// being delivered. Delivery must cope with the other receiver vanishing with it, and the zone must
// still get its one event.
TEST_F(PhysicsTest, ReceiverDestroyingItselfStopsItsOwnDelivery) {
    GameObject& zone = Trigger("zone", {0, 0, 0});
    GameObject& cube = Box("cube", {0.5f, 0, 0});
    auto& second = cube.AddComponent<TriggerLog>();
    cube.GetComponent<TriggerLog>()->onEnter = [this, &cube](Collider&) { world.DestroyImmediate(cube); };
    (void)second;
    world.RunFrames(2);
    EXPECT_EQ(Log(zone), Names{"cube"});
    // Only the zone is left. The cube's logs went with it, so they cannot be read here.
    EXPECT_EQ(world.objects().size(), 1u);
}

// ---------------------------------------------------------------- layers

TEST_F(PhysicsTest, LayerMatrixStartsFullAndIsSymmetric) {
    Physics& physics = world.physics();
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(10, 12));
    physics.IgnoreLayerCollision(12, 10);
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(10, 12));
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(12, 10));
    // Ignoring 10 against 12 leaves each of the two layers colliding with itself.
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(10, 10));
    physics.IgnoreLayerCollision(10, 12, false);
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(12, 10));
}

// Covers both effects of an ignored pair. The brick would come to rest at y = 0.05 if the floor
// held it, but falls about 5 units in 60 frames. The knife and the cube share one centre, so only
// the layer matrix can keep their logs empty.
TEST_F(PhysicsTest, IgnoredLayerPairNeitherTouchesNorTriggers) {
    world.physics().IgnoreLayerCollision(11, 14);
    world.physics().IgnoreLayerCollision(12, 10);
    Floor(14);
    GameObject& brick = Box("brick", {0, 1, 0}, {0.1f, 0.1f, 0.1f}, 11);
    Body(brick);
    GameObject& knife = Trigger("knife", {0, 5, 0}, Vector3::one(), 12);
    GameObject& cube = Box("cube", {0, 5, 0}, {0.1f, 0.1f, 0.1f}, 10);
    world.RunFrames(60);
    EXPECT_LT(brick.transform().position().y, -1.0f) << "the brick falls through the floor";
    EXPECT_TRUE(Log(knife).empty());
    EXPECT_TRUE(Log(cube).empty());
}

// The same cube first rests on the floor, its centre at half its edge, 0.05, and then drops
// through it. The only thing that changes between the two runs is its layer, so the new layer has
// to reach a body that already exists and is in contact.
TEST_F(PhysicsTest, LayerChangeOfAnObjectIsPickedUp) {
    world.physics().IgnoreLayerCollision(11, 14);
    Floor(14);
    GameObject& cube = Box("cube", {0, 0.2f, 0}, {0.1f, 0.1f, 0.1f}, 10);
    Body(cube);
    world.RunFrames(60);
    EXPECT_NEAR(cube.transform().position().y, 0.05f, 0.01f);

    cube.SetLayer(11);
    world.RunFrames(60);
    EXPECT_LT(cube.transform().position().y, -1.0f);
}

// Layers 10 and 11 both meet layer 14, so the overlap is never broken. Passing the new layer on to
// the physics must not look like a separation followed by a new contact.
TEST_F(PhysicsTest, LayerChangeDoesNotReportAContactThatGoesOn) {
    GameObject& zone = Trigger("zone", {0, 0, 0}, Vector3::one(), 14);
    GameObject& cube = Box("cube", {0.2f, 0, 0}, {0.1f, 0.1f, 0.1f}, 10);
    world.RunFrames(3);
    cube.SetLayer(11);
    world.RunFrames(3);
    EXPECT_EQ(Log(zone), Names{"cube"});
}

// ---------------------------------------------------------------- ray casts

struct RayCase {
    const char* what;
    Ray ray;
    float maxDistance;
    int layerMask;
    QueryTriggerInteraction triggers;
    // Null stands for an expected miss; the distance and normal are then not looked at.
    const char* expectedObject;  // none for a miss
    float expectedDistance;
    Vector3 expectedNormal;
};
void PrintTo(const RayCase& c, std::ostream* out) { *out << c.what; }

class RaycastTest : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastTest, FindsTheClosestColliderWithinReach) {
    // Along +z: a trigger at 2, a box at 5 and a box on layer 5 at 10, all 1 unit deep.
    Trigger("trigger", {0, 0, 2}, Vector3::one(), 3);
    // With a depth of 1, the faces towards the origin lie half a unit before the centres: 1.5 for
    // the trigger, 4.5 for this box and 9.5 for the far one. The expected distances in the table
    // come from these.
    Box("near", {0, 0, 5});
    Box("far", {0, 0, 10}, Vector3::one(), 5);
    world.RunFrame();

    const RayCase& c = GetParam();
    RaycastHit hit;
    const bool found = world.physics().Raycast(c.ray, c.maxDistance, hit, c.layerMask, c.triggers);
    if (c.expectedObject == nullptr) {
        EXPECT_FALSE(found);
        EXPECT_EQ(hit.collider, nullptr) << "a miss leaves the hit alone";
        return;
    }
    ASSERT_TRUE(found);
    ASSERT_NE(hit.gameObject(), nullptr);
    EXPECT_EQ(hit.gameObject()->name(), c.expectedObject);
    // The hit must name the very collider of the object, not just something belonging to it.
    EXPECT_EQ(hit.collider, hit.gameObject()->GetComponent<BoxCollider>());
    EXPECT_NEAR(hit.distance, c.expectedDistance, 1e-3f);
    // The point is worked out from the expected distance along the ray, so it checks hit.point
    // separately from hit.distance.
    const Vector3 point = c.ray.GetPoint(c.expectedDistance);
    EXPECT_NEAR(hit.point.x, point.x, 1e-3f);
    EXPECT_NEAR(hit.point.y, point.y, 1e-3f);
    EXPECT_NEAR(hit.point.z, point.z, 1e-3f);
    EXPECT_NEAR(hit.normal.x, c.expectedNormal.x, 1e-3f);
    EXPECT_NEAR(hit.normal.y, c.expectedNormal.y, 1e-3f);
    EXPECT_NEAR(hit.normal.z, c.expectedNormal.z, 1e-3f);
}

constexpr auto kCollide = QueryTriggerInteraction::Collide;
constexpr auto kIgnore = QueryTriggerInteraction::Ignore;
// Normal of the box face that a ray travelling along +z meets first.
const Vector3 kFacingBack{0, 0, -1};

// The two reach cases bracket the face of "near" at 4.5: 4.51 finds it and 4.4 does not. The ray
// from inside starts at z = 5, skips "near" (4.5 to 5.5) and meets "far" at 9.5, a distance of
// 4.5. The one from the side goes from x = 3 to the face at x = 0.5, hence 2.5 and a normal along
// +x.
INSTANTIATE_TEST_SUITE_P(
    Physics, RaycastTest,
    ::testing::Values(
        RayCase{"TriggersAreHitByDefault", Ray({0, 0, 0}, {0, 0, 1}), 1000, LayerMask::kEverything, kCollide, "trigger",
                1.5f, kFacingBack},
        RayCase{"TriggersCanBeSkipped", Ray({0, 0, 0}, {0, 0, 1}), 1000, LayerMask::kEverything, kIgnore, "near", 4.5f,
                kFacingBack},
        RayCase{"HitJustWithinReach", Ray({0, 0, 0}, {0, 0, 1}), 4.51f, LayerMask::kEverything, kIgnore, "near", 4.5f,
                kFacingBack},
        RayCase{
            "HitBeyondReachIsAMiss", Ray({0, 0, 0}, {0, 0, 1}), 4.4f, LayerMask::kEverything, kIgnore, nullptr, 0, {}},
        RayCase{"LayerMaskChoosesTheLayers", Ray({0, 0, 0}, {0, 0, 1}), 1000, LayerMask::Of(5), kCollide, "far", 9.5f,
                kFacingBack},
        RayCase{"EmptyMaskHitsNothing", Ray({0, 0, 0}, {0, 0, 1}), 1000, LayerMask::kNothing, kCollide, nullptr, 0, {}},
        RayCase{"EndlessRay", Ray({0, 0, 0}, {0, 0, 1}), std::numeric_limits<float>::infinity(), LayerMask::Of(5),
                kCollide, "far", 9.5f, kFacingBack},
        RayCase{"RayFromInsideSkipsThatCollider", Ray({0, 0, 5}, {0, 0, 1}), 1000, LayerMask::kEverything, kIgnore,
                "far", 4.5f, kFacingBack},
        RayCase{"RayFromTheSide",
                Ray({3, 0, 5}, {-1, 0, 0}),
                1000,
                LayerMask::kEverything,
                kCollide,
                "near",
                2.5f,
                {1, 0, 0}},
        RayCase{"RayAwayFromEverything",
                Ray({0, 0, 0}, {0, 0, -1}),
                1000,
                LayerMask::kEverything,
                kCollide,
                nullptr,
                0,
                {}},
        RayCase{"ZeroReach", Ray({0, 0, 0}, {0, 0, 1}), 0, LayerMask::kEverything, kCollide, nullptr, 0, {}}),
    [](const auto& info) { return std::string(info.param.what); });

// No frame is run in this test. Adding, moving and deactivating a collider must each show in the
// very next Raycast, so a query cannot rely on the state left by the last step.
TEST_F(PhysicsTest, RaycastSeesCollidersAddedAndMovedSinceTheLastStep) {
    GameObject& booth = Box("booth", {0, 0, 5});
    RaycastHit hit;
    ASSERT_TRUE(world.physics().Raycast(Ray({0, 0, 0}, {0, 0, 1}), 100, hit));
    EXPECT_EQ(hit.gameObject(), &booth);

    booth.transform().SetPosition({2, 0, 5});
    EXPECT_FALSE(world.physics().Raycast(Ray({0, 0, 0}, {0, 0, 1}), 100, hit));
    ASSERT_TRUE(world.physics().Raycast(Ray({2, 0, 0}, {0, 0, 1}), 100, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

    booth.SetActive(false);
    EXPECT_FALSE(world.physics().Raycast(Ray({2, 0, 0}, {0, 0, 1}), 100, hit));
}

// ---------------------------------------------------------------- rigid bodies

TEST_F(PhysicsTest, GravityPullsOnlyBodiesThatUseIt) {
    GameObject& falling = Box("falling", {0, 10, 0});
    Body(falling);
    GameObject& drifting = Box("drifting", {5, 10, 0});
    Body(drifting, 1.0f, false).SetVelocity({1, 0, 0});
    world.RunFrames(60);

    // Velocity is updated before position, so 60 steps fall 9.81 / 3600 * (60 * 61 / 2) = 4.99,
    // not the 4.905 of the continuous formula. The tolerance of 0.05 is tight enough to tell the
    // two apart.
    EXPECT_NEAR(falling.transform().position().y, 10.0f - 4.99f, 0.05f);
    EXPECT_NEAR(falling.GetComponent<Rigidbody>()->velocity().y, -9.81f, 0.01f);
    EXPECT_NEAR(drifting.transform().position().x, 6.0f, 1e-3f);
    EXPECT_FLOAT_EQ(drifting.transform().position().y, 10.0f);
    EXPECT_NEAR(drifting.GetComponent<Rigidbody>()->velocity().x, 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, GravityCanBeSwitchedOffAndOnInFlight) {
    GameObject& cube = Box("cube", {0, 10, 0});
    Rigidbody& body = Body(cube, 1.0f, false);
    body.SetVelocity({0, 2, 0});
    world.RunFrames(30);
    EXPECT_NEAR(body.velocity().y, 2.0f, 1e-4f);
    body.SetUseGravity(true);
    world.RunFrames(30);
    // 30 frames are half a second, so the speed goes from 2 to 2 - 4.905 = -2.905. Time spent with
    // gravity off must not be made up for.
    EXPECT_NEAR(body.velocity().y, 2.0f - 9.81f * 0.5f, 0.01f);
}

struct FreezeCase {
    const char* what;
    RigidbodyConstraints constraints;
    Vector3 velocity;
    Vector3 angularVelocity;
    // Also 0 where the case gives no velocity, as in the rotation cases: the body is then expected
    // to stay at the origin.
    Vector3 moves;  // 1 on the axes the body may travel
    bool turns;
};
void PrintTo(const FreezeCase& c, std::ostream* out) { *out << c.what; }

class FreezeTest : public PhysicsTest, public ::testing::WithParamInterface<FreezeCase> {};

// The velocities are set after the constraints, so a frozen axis has to swallow a velocity given
// to it: it must read back as 0, and not merely fail to move the body.
TEST_P(FreezeTest, FrozenAxesStayPut) {
    const FreezeCase& c = GetParam();
    GameObject& cube = Box("cube", {0, 0, 0});
    Rigidbody& body = Body(cube, 1.0f, false);
    body.SetConstraints(c.constraints);
    body.SetVelocity(c.velocity);
    body.SetAngularVelocity(c.angularVelocity);
    world.RunFrames(30);

    const Vector3 at = cube.transform().position();
    for (int axis = 0; axis < 3; ++axis) {
        if (c.moves[axis] == 0.0f) {
            EXPECT_FLOAT_EQ(at[axis], 0.0f) << "axis " << axis;
            EXPECT_FLOAT_EQ(body.velocity()[axis], 0.0f) << "axis " << axis;
        } else {
            // Half a second of travel: a velocity of 1 gives 0.5 on a free axis.
            EXPECT_NEAR(at[axis], c.velocity[axis] * 0.5f, 1e-3f) << "axis " << axis;
        }
    }
    // The angle is in degrees. Spinning at 2 rad/s for half a second turns the cube by about 57,
    // far above the threshold of 10, while a frozen rotation has to stay below 0.01.
    const float turned = Quaternion::Angle(Quaternion::identity(), cube.transform().rotation());
    if (c.turns) {
        EXPECT_GT(turned, 10.0f);
    } else {
        EXPECT_LT(turned, 0.01f);
    }
}

using RC = RigidbodyConstraints;
INSTANTIATE_TEST_SUITE_P(
    Physics, FreezeTest,
    ::testing::Values(FreezeCase{"Free", RC::None, {1, 1, 1}, {0, 2, 0}, {1, 1, 1}, true},
                      FreezeCase{"PositionX", RC::FreezePositionX, {1, 1, 1}, {}, {0, 1, 1}, false},
                      FreezeCase{
                          "PositionYZ", RC::FreezePositionY | RC::FreezePositionZ, {1, 1, 1}, {}, {1, 0, 0}, false},
                      FreezeCase{"Rotation", RC::FreezeRotation, {}, {1, 2, 3}, {0, 0, 0}, false},
                      FreezeCase{"RotationYSpunAboutY", RC::FreezeRotationY, {}, {0, 2, 0}, {0, 0, 0}, false},
                      FreezeCase{"RotationYSpunAboutX", RC::FreezeRotationY, {}, {2, 0, 0}, {0, 0, 0}, true}),
    [](const auto& info) { return std::string(info.param.what); });

struct ForceCase {
    const char* what;
    ForceMode mode;
    float mass;
    Vector3 force;
    Vector3 expectedVelocity;  // after one step
};
void PrintTo(const ForceCase& c, std::ostream* out) { *out << c.what; }

class ForceTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

// Gravity is off, so the velocity after one frame comes from the force alone. The second frame
// shows that the force was used up by the first step and is not applied again.
TEST_P(ForceTest, ChangesTheVelocityByModeAndMass) {
    const ForceCase& c = GetParam();
    GameObject& cube = Box("cube", {0, 0, 0});
    Rigidbody& body = Body(cube, c.mass, false);
    body.AddForce(c.force, c.mode);
    world.RunFrame();
    EXPECT_NEAR(body.velocity().x, c.expectedVelocity.x, 1e-4f);
    EXPECT_NEAR(body.velocity().y, c.expectedVelocity.y, 1e-4f);
    EXPECT_NEAR(body.velocity().z, c.expectedVelocity.z, 1e-4f);
    world.RunFrame();
    EXPECT_NEAR(body.velocity().y, c.expectedVelocity.y, 1e-4f) << "applied once";
}

// VelocityChange ignores the mass; Impulse divides by it, so 2 / 0.5 = 4 and 2 / 10000 = 0.0002.
// Force also divides by the mass and lasts one step: 120 / 2 / 60 = 1. Acceleration leaves the
// mass out: 120 / 60 = 2.
INSTANTIATE_TEST_SUITE_P(
    Physics, ForceTest,
    ::testing::Values(
        ForceCase{"VelocityChangeLight", ForceMode::VelocityChange, 0.5f, {0.05f, 2, 0.25f}, {0.05f, 2, 0.25f}},
        ForceCase{"VelocityChangeHeavy", ForceMode::VelocityChange, 10000, {0.05f, 2, 0.25f}, {0.05f, 2, 0.25f}},
        ForceCase{"ImpulseLight", ForceMode::Impulse, 0.5f, {0, 2, 0}, {0, 4, 0}},
        ForceCase{"ImpulseHeavy", ForceMode::Impulse, 10000, {0, 2, 0}, {0, 0.0002f, 0}},
        ForceCase{"ForceOverOneStep", ForceMode::Force, 2, {0, 120, 0}, {0, 1, 0}},
        ForceCase{"AccelerationOverOneStep", ForceMode::Acceleration, 2, {0, 120, 0}, {0, 2, 0}}),
    [](const auto& info) { return std::string(info.param.what); });

// The cut of a cube: it stands frozen in the model, gets its jump and its freedom in one go.
TEST_F(PhysicsTest, FrozenCubeReleasedWithAJumpFliesOff) {
    GameObject& cube = Box("cube", {0, 1, 0}, {0.1f, 0.1f, 0.1f});
    Rigidbody& body = Body(cube, 10000, false);
    body.SetConstraints(RigidbodyConstraints::FreezeAll);
    world.RunFrames(10);
    EXPECT_EQ(cube.transform().position(), Vector3(0, 1, 0));
    EXPECT_TRUE(body.IsSleeping());

    // The push comes while the body is still frozen and asleep, and the freeze is lifted only
    // afterwards. The velocity must survive that order and wake the body: one step at speed 2
    // lifts it by 2 / 60, from 1 to about 1.033.
    body.AddForce({0.05f, 2, 0.25f}, ForceMode::VelocityChange);
    body.SetConstraints(RigidbodyConstraints::None);
    world.RunFrame();
    EXPECT_NEAR(body.velocity().y, 2.0f, 1e-4f);
    EXPECT_GT(cube.transform().position().y, 1.03f);

    body.SetConstraints(RigidbodyConstraints::FreezeAll);
    world.RunFrame();
    // Taken one frame after freezing again; from here on the position must not change by even one
    // bit, and the velocity is dropped rather than kept for a later release.
    const Vector3 parked = cube.transform().position();
    world.RunFrames(10);
    EXPECT_EQ(cube.transform().position(), parked);
    EXPECT_EQ(body.velocity(), Vector3::zero());
}

// The cube starts tilted, so it has to tumble onto a face before it can rest. A centre at 0.05,
// half its edge, is only reached lying flat; propped on an edge or corner it would be higher.
TEST_F(PhysicsTest, DynamicCubeComesToRestOnAStandingFloor) {
    Floor();
    GameObject& cube = Box("cube", {0, 1, 0}, {0.1f, 0.1f, 0.1f});
    cube.transform().SetEulerAngles({10, 20, 30});
    Rigidbody& body = Body(cube, 10);
    world.RunFrames(300);
    EXPECT_NEAR(cube.transform().position().y, 0.05f, 0.005f);
    EXPECT_TRUE(body.IsSleeping());
    EXPECT_LT(body.velocity().magnitude(), 1e-3f);
}

// The support has no Rigidbody, and the cube is asleep when it disappears. Taking the collider
// away must wake what rested on it, or the cube would hang in the air.
TEST_F(PhysicsTest, SleepingCubeFallsWhenItsSupportGoesAway) {
    GameObject& support = Box("support", {0, 0, 0}, {0.1f, 0.1f, 0.1f});
    GameObject& cube = Box("cube", {0, 0.1f, 0}, {0.1f, 0.1f, 0.1f});
    Rigidbody& body = Body(cube);
    world.RunFrames(200);
    ASSERT_TRUE(body.IsSleeping());
    const float restingY = cube.transform().position().y;

    support.SetActive(false);
    world.RunFrames(30);
    EXPECT_LT(cube.transform().position().y, restingY - 0.5f);
}

// ---------------------------------------------------------------- voxel blocks

// A block of standing cubes of 0.1 a little apart, as a voxel model stands: `side` x `side`
// cubes per layer, `layers` layers, the top at y = 0.1 * layers. What rests on it meets the
// block's merged boxes; each cube still meets triggers itself.
class VoxelBlockTest : public PhysicsTest {
protected:
    static constexpr float kCube = 0.1f;
    static constexpr float kSpacing = 0.102f;

    // Pushes the cubes in x, then z, then y order, so a cube's index in block is (y * side + z) *
    // side + x. Tests pick cubes by that index: with side 3, block[4] is the middle of the lowest
    // layer and block[3] its neighbour on the -x side.
    void BuildBlock(int side, int layers, int layer = 0) {
        for (int y = 0; y < layers; ++y) {
            for (int z = 0; z < side; ++z) {
                for (int x = 0; x < side; ++x) {
                    const std::string name =
                        "cube " + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z);
                    GameObject& cube = Box(name, Place(x, y, z, side), {kCube, kCube, kCube}, layer);
                    Body(cube, 10000, false).SetConstraints(RigidbodyConstraints::FreezeAll);
                    block.push_back(&cube);
                }
            }
        }
    }
    // Centres the block on the y axis. With side 3 the columns stand at -0.102, 0 and 0.102, which
    // leaves 0.002 between neighbours. Layers are stacked without a gap, their centres at 0.05,
    // 0.15 and so on, with the bottom at y = 0.
    [[nodiscard]] static Vector3 Place(int x, int y, int z, int side) {
        const float middle = static_cast<float>(side - 1) * 0.5f;
        return {(static_cast<float>(x) - middle) * kSpacing, kCube * (static_cast<float>(y) + 0.5f),
                (static_cast<float>(z) - middle) * kSpacing};
    }
    // A loose, falling body, in contrast to the frozen cubes of the block, and not added to block.
    GameObject& Dropped(const std::string& name, Vector3 position, float size, int layer = 0) {
        GameObject& cube = Box(name, position, {size, size, size}, layer);
        Body(cube, 10);
        return cube;
    }

    std::vector<GameObject*> block;
};

struct RestCase {
    // Contains spaces, which a test name may not, so this suite is instantiated without a name
    // generator and its cases are numbered.
    const char* what;
    Vector3 dropAt;  // above a block of 4 x 4 cubes in 2 layers
};

std::ostream& operator<<(std::ostream& out, const RestCase& c) { return out << c.what; }

class VoxelBlockRestTest : public VoxelBlockTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(VoxelBlockRestTest, CubeDroppedOnTheBlockComesToRestOnItsTop) {
    BuildBlock(4, 2);
    GameObject& cube = Dropped("dropped", GetParam().dropAt, 0.08f);
    world.RunFrames(240);
    // The top of two layers at 0.2 plus half of the dropped cube's edge of 0.08.
    EXPECT_NEAR(cube.transform().position().y, 0.2f + 0.04f, 0.01f);
    EXPECT_TRUE(cube.GetComponent<Rigidbody>()->IsSleeping());
    EXPECT_TRUE(Log(cube).empty()) << "solid contacts are no trigger events";
}

INSTANTIATE_TEST_SUITE_P(Places, VoxelBlockRestTest,
                         ::testing::Values(RestCase{"on one cube", {0.153f, 0.5f, 0.153f}},
                                           RestCase{"over the gap between two cubes of a row", {0.051f, 0.5f, 0.153f}},
                                           RestCase{"over the corner of four cubes", {0.051f, 0.5f, 0.051f}}));

// The dropped cube first sleeps on the block, at 0.1 + 0.03 = 0.13. Freeing the middle cube must
// both take it out of the merged boxes and wake the sleeper above. There is no floor, so both then
// fall, and the hole of about 0.104 between the neighbours is wide enough for them.
TEST_F(VoxelBlockTest, CubeFallsThroughTheHoleLeftByACutCube) {
    BuildBlock(3, 1);
    GameObject& middle = *block[4];
    GameObject& cube = Dropped("dropped", {0, 0.3f, 0}, 0.06f);
    world.RunFrames(200);
    ASSERT_TRUE(cube.GetComponent<Rigidbody>()->IsSleeping());
    ASSERT_NEAR(cube.transform().position().y, 0.13f, 0.01f);

    // Both calls are needed: BuildBlock makes its cubes with gravity off, so a cube that is merely
    // unfrozen would stay where it is.
    middle.GetComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::None);
    middle.GetComponent<Rigidbody>()->SetUseGravity(true);
    world.RunFrames(30);
    EXPECT_LT(cube.transform().position().y, -0.5f) << "the merged boxes were made again without the cut cube";
    EXPECT_LT(middle.transform().position().y, -0.5f);
    EXPECT_NEAR(block[3]->transform().position().y, 0.05f, 1e-5f) << "its neighbours stand";
}

// Trigger events have to name the single cubes, not the merged boxes. At z = 0 the small knife
// only reaches the row with z index 1, and it crosses that row in +x direction, which fixes the
// order of the names.
TEST_F(VoxelBlockTest, KnifeTriggerMeetsEachCubeOfTheRowItCrosses) {
    BuildBlock(3, 1);
    GameObject& knife = Trigger("knife", {-1, 0.05f, 0}, {0.02f, 0.02f, 0.02f});
    Body(knife).SetIsKinematic(true);
    world.RunFrame();
    // Goes from x = -0.2 to 0.2 in steps of 0.02. That is far less than a cube's edge of 0.1, so
    // no cube can be jumped over between two frames.
    for (int i = 0; i <= 20; ++i) {
        knife.transform().SetPosition({-0.2f + 0.02f * static_cast<float>(i), 0.05f, 0});
        world.RunFrame();
    }
    EXPECT_EQ(Log(knife), (Names{"cube 0,0,1", "cube 1,0,1", "cube 2,0,1"}));
    EXPECT_EQ(Log(*block[4]), Names{"knife"});
}

// The ray comes straight down on the column at x = 0.102, z = 0, the cube with indices 2,0,1,
// whose top is at 0.1. A query must answer with that cube's own collider, although falling bodies
// meet the merged boxes.
TEST_F(VoxelBlockTest, RayHitsTheStandingCubeNotTheMergedBox) {
    BuildBlock(3, 1);
    world.RunFrame();
    RaycastHit hit;
    ASSERT_TRUE(world.physics().Raycast(Ray({0.102f, 1, 0}, {0, -1, 0}), 5.0f, hit));
    ASSERT_NE(hit.collider, nullptr);
    EXPECT_EQ(hit.collider->gameObject().name(), "cube 2,0,1");
    EXPECT_NEAR(hit.point.y, 0.1f, 0.01f);
}

TEST_F(VoxelBlockTest, LayerIgnoredAfterTheBlockStandsLetsCubesOfThatLayerThrough) {
    constexpr int kBlockLayer = 10;
    constexpr int kFallingLayer = 11;
    BuildBlock(3, 1, kBlockLayer);
    // This frame lets the block stand in the physics before the pair is ignored, so the new rule
    // has to reach merged boxes that already exist.
    world.RunFrame();
    world.physics().IgnoreLayerCollision(kBlockLayer, kFallingLayer);
    GameObject& cube = Dropped("dropped", {0, 0.3f, 0}, 0.06f, kFallingLayer);
    world.RunFrames(40);
    EXPECT_LT(cube.transform().position().y, -0.5f);
}

TEST_F(PhysicsTest, CubeLandingOnTheEndOfASleepingRowWakesOnlyTheCubeItHits) {
    Floor();
    // Cubes side by side, touching: once still, the whole row sleeps.
    std::vector<Rigidbody*> row;
    // A spacing equal to the edge length makes neighbours touch, so a wake-up could spread from
    // cube to cube along the row. At y = 0.05 they start flat on the floor.
    for (int i = 0; i < 4; ++i) {
        GameObject& cube =
            Box("cube " + std::to_string(i), {0.1f * static_cast<float>(i), 0.05f, 0}, {0.1f, 0.1f, 0.1f});
        row.push_back(&Body(cube, 10));
    }
    world.RunFrames(120);
    for (Rigidbody* still : row) ASSERT_TRUE(still->IsSleeping()) << still->name();

    // Right above row[3]. It lands after about 14 frames, having fallen 0.25, which leaves the
    // rest of the 40 frames to settle.
    GameObject& dropped = Box("dropped", {0.3f, 0.4f, 0}, {0.1f, 0.1f, 0.1f});
    Body(dropped, 10);
    bool hitWoke = false;
    for (int frame = 0; frame < 40; ++frame) {
        world.RunFrame();
        // Collected over all frames, because the cube that was hit may fall asleep again before
        // the loop ends.
        hitWoke = hitWoke || !row[3]->IsSleeping();
        EXPECT_TRUE(row[0]->IsSleeping()) << "frame " << frame << ": the far end of the row was woken";
    }
    EXPECT_TRUE(hitWoke) << "the cube landed on was woken";
    EXPECT_NEAR(dropped.transform().position().y, 0.15f, 0.01f) << "it rests on the cube it hit";
}

// Sleep overrides gravity: a body put to sleep in mid-air stays there until something wakes it.
// After WakeUp it falls about 1.27 in 30 frames, from 5 to below 4. AddForce has to wake a sleeper
// by itself, with no call to WakeUp.
TEST_F(PhysicsTest, SleepingBodyHangsUntilWokenOrPushed) {
    GameObject& cube = Box("cube", {0, 5, 0});
    Rigidbody& body = Body(cube);
    body.Sleep();
    world.RunFrames(30);
    EXPECT_TRUE(body.IsSleeping());
    EXPECT_FLOAT_EQ(cube.transform().position().y, 5.0f);

    body.WakeUp();
    world.RunFrames(30);
    EXPECT_FALSE(body.IsSleeping());
    EXPECT_LT(cube.transform().position().y, 4.0f);

    body.Sleep();
    world.RunFrame();
    body.AddForce({1, 0, 0}, ForceMode::VelocityChange);
    world.RunFrame();
    EXPECT_FALSE(body.IsSleeping());
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-4f);
}

// Writing the transform replaces the position but not the velocity. The ten frames before the move
// leave no trace in x: the body restarts from 0 and travels one step, 1 / 60.
TEST_F(PhysicsTest, MovingTheTransformTeleportsTheBody) {
    GameObject& cube = Box("cube", {0, 0, 0});
    Rigidbody& body = Body(cube, 1.0f, false);
    body.SetVelocity({1, 0, 0});
    world.RunFrames(10);
    cube.transform().SetPosition({0, 5, 0});
    world.RunFrame();
    EXPECT_NEAR(cube.transform().position().x, 1.0f / 60.0f, 1e-4f);
    EXPECT_FLOAT_EQ(cube.transform().position().y, 5.0f);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-4f) << "a teleport keeps the motion";
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndPushesBodies) {
    Floor();
    GameObject& pusher = Box("pusher", {-1, 0.5f, 0});
    Body(pusher).SetIsKinematic(true);
    GameObject& cube = Box("cube", {0.5f, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
    Body(cube);
    // Moves the pusher by 0.02 a frame, from -1 to 0.2. Its front face meets the cube after about
    // 38 frames and ends at 0.7, so a cube pushed flush would have its centre at 0.95; the check
    // for more than 0.8 allows for it lagging behind.
    for (int frame = 0; frame < 60; ++frame) {
        pusher.transform().Translate({0.02f, 0, 0});
        world.RunFrame();
    }
    EXPECT_NEAR(pusher.transform().position().x, 0.2f, 1e-4f);
    EXPECT_FLOAT_EQ(pusher.transform().position().y, 0.5f) << "no gravity on a kinematic body";
    // A move of the transform is a teleport: the cube is pushed out of the way, a little behind.
    EXPECT_GT(cube.transform().position().x, 0.8f) << "pushed along";
}

// The collider has already been in the physics as a standing one when the Rigidbody arrives, so
// its kind must change in place: to a falling body, then back to one that stands still.
TEST_F(PhysicsTest, RigidbodyAddedOrRemovedLaterChangesTheBody) {
    GameObject& cube = Box("cube", {0, 0, 0});
    world.RunFrames(5);
    Rigidbody& body = cube.AddComponent<Rigidbody>();
    world.RunFrames(30);
    EXPECT_LT(cube.transform().position().y, -1.0f);

    world.Destroy(body);
    // The position is read only after this frame, so that the removal has taken effect; the
    // reference to the body is not used again after Destroy.
    world.RunFrame();
    const Vector3 at = cube.transform().position();
    world.RunFrames(10);
    EXPECT_EQ(cube.transform().position(), at);
}

// The cube spans 1.95 to 2.05 on x, out of reach of the unit zone. Scaled by 5 the zone reaches
// 2.5. Neither position changes, so the scale alone has to be noticed.
TEST_F(PhysicsTest, ScaleChangeOfTheTransformIsPickedUp) {
    GameObject& zone = Trigger("zone", {0, 0, 0});
    Box("cube", {2, 0, 0}, {0.1f, 0.1f, 0.1f});
    world.RunFrames(3);
    EXPECT_TRUE(Log(zone).empty());
    zone.transform().SetLocalScale({5, 1, 1});
    world.RunFrames(3);
    EXPECT_EQ(Log(zone), Names{"cube"});
}

// Only the parent is moved, and it has no collider of its own. The blade's local position stays
// the same, so its world position has to be followed through the hierarchy.
TEST_F(PhysicsTest, ChildColliderFollowsAMovingParent) {
    GameObject& knife = world.CreateGameObject("knife");
    GameObject& blade = Trigger("blade", {0, 0, 0}, {0.2f, 0.2f, 0.2f});
    blade.transform().SetParent(&knife.transform(), false);
    Box("cube", {0, 0, 3}, {0.1f, 0.1f, 0.1f});
    world.RunFrames(3);
    knife.transform().SetPosition({0, 0, 3});
    world.RunFrames(2);
    EXPECT_EQ(Log(blade), Names{"cube"});
}

// ---------------------------------------------------------------- box collider

TEST_F(PhysicsTest, BoxColliderFitsTheMeshWhenOneIsKnown) {
    GameObject& plain = world.CreateGameObject("plain");
    EXPECT_EQ(plain.AddComponent<BoxCollider>().size(), Vector3::one());

    BoxCollider::SetMeshBoundsSource([](const GameObject& object) -> std::optional<Bounds> {
        if (object.name() != "meshed") return std::nullopt;
        return Bounds({0, 0.5f, 0}, {2, 1, 0.5f});
    });
    GameObject& meshed = world.CreateGameObject("meshed");
    const BoxCollider& fitted = meshed.AddComponent<BoxCollider>();
    EXPECT_EQ(fitted.center(), Vector3(0, 0.5f, 0));
    EXPECT_EQ(fitted.size(), Vector3(2, 1, 0.5f));

    // Set to something other than the mesh bounds, so the copy below can show that it took over
    // this size and was not fitted to the mesh again.
    meshed.GetComponent<BoxCollider>()->SetSize({3, 3, 3});
    GameObject& copy = world.Instantiate(meshed);
    EXPECT_EQ(copy.GetComponent<BoxCollider>()->size(), Vector3(3, 3, 3)) << "a copy keeps its box";
    EXPECT_EQ(world.CreateGameObject("other").AddComponent<BoxCollider>().size(), Vector3::one());
}

// The scale applies to the centre offset as well as the size: the box's middle lands at 2 * 2 = 4
// and its depth becomes 2, so the face towards the ray is at 4 - 1 = 3.
TEST_F(PhysicsTest, BoxCenterAndWorldScaleShapeTheBody) {
    GameObject& wall = Box("wall", {0, 0, 0});
    wall.GetComponent<BoxCollider>()->SetCenter({0, 0, 2});
    wall.transform().SetLocalScale({1, 1, 2});
    RaycastHit hit;
    ASSERT_TRUE(world.physics().Raycast(Ray({0, 0, -10}, {0, 0, 1}), 100, hit));
    EXPECT_NEAR(hit.point.z, 3.0f, 1e-3f) << "centre 2 and depth 1, both doubled";
}

}  // namespace
}  // namespace engine
